#pragma once

#include <string>
#include <utility>

namespace tincture {

// One integer preference, named by its key.
class SavedInt {
public:
    explicit SavedInt(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    // Stores 0 first when the key is absent.
    int Value() const;
    void SetValue(int value) const;
    // Removes the key.
    void Delete() const;
    // Stores value + n and yields the same key.
    SavedInt& Add(int n);
    SavedInt& operator+=(int n) { return Add(n); }
    SavedInt& operator++() { return Add(1); }

private:
    std::string _key;
};

}  // namespace tincture
