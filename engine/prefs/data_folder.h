#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace engine {

// The data folder cannot be used: its message is the one line the app prints before it exits.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of everything the game keeps between runs (prefs.db, photographs, analytics.jsonl). Holding
// one takes the folder's lock, so a second running instance is refused instead of sharing the files.
class DataFolder {
public:
    // $XDG_DATA_HOME/tincture, else ~/.local/share/tincture.
    static std::filesystem::path DefaultPath();

    // Creates the folder and its parents, checks that it can be written and takes the lock. Files that an
    // instance killed mid-write left (named "*.part") are removed: with the lock taken, nobody is writing them.
    // Throws DataFolderError when the folder is unwritable or in use by another running instance.
    explicit DataFolder(std::filesystem::path path);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }

    static constexpr std::string_view kLockName = "lock";

private:
    void CheckWritable() const;
    void TakeLock();
    void RemoveUnfinishedWrites() const;

    std::filesystem::path _path;
    int _lockFd = -1;
};

}  // namespace engine
