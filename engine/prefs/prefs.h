#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Not even a fresh store could be made: the data folder is unusable, which ends the app.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The preference store: texts as keys; 32-bit integers, 32-bit floats or texts as values, in the table
// prefs(key, value) of an SQLite file, each value in its own SQL type (INTEGER, REAL, TEXT).
//
// Every write is committed before it returns, so a value that was set survives the process being killed
// right after (WAL with synchronous=NORMAL: only a power cut may take the last writes). Checkpoint() folds
// the log into the file; the app calls it on pause and quit, and the destructor calls it too.
//
// A getter reads only its own type: a key that holds another type reads as the caller's default (an int
// is never made from a float or a text), though HasKey() sees it. Main thread only.
class Prefs {
public:
    // Opens the store, or makes one. A file that cannot be opened or is corrupt is renamed aside (its name
    // gets the suffix ".broken-<time>") and a fresh store takes its place, with one error line.
    explicit Prefs(std::filesystem::path file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::vector<std::string> Keys() const;

    // A write that fails (a full disk, a read-only file) is logged, returns false and leaves the earlier
    // value whole.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool Delete(std::string_view key);

    void Checkpoint();

    const std::filesystem::path& File() const { return _file; }
    // Where the last broken file was moved, or empty.
    const std::filesystem::path& MovedAside() const { return _movedAside; }

private:
    enum class Kind { Integer, Real, Text };

    bool TryOpen(std::string& error);
    void Close();
    void MoveAside(const std::string& reason);
    sqlite3_stmt* Find(std::string_view key, Kind kind) const;
    bool Finish(sqlite3_stmt* statement, std::string_view action, std::string_view key);

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
};

}  // namespace engine
