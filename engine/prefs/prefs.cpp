#include "engine/prefs/prefs.h"

#include <ctime>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Nothing else should write the file (the data folder is locked), so a short wait is plenty.
constexpr int kBusyTimeoutMs = 100;
constexpr std::string_view kLogSuffixes[] = {"-wal", "-shm"};

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kKeys = "SELECT key FROM prefs ORDER BY key";

// Runs a statement that yields one text, such as a pragma; empty on failure.
std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (text) result = text;
    }
    sqlite3_finalize(statement);
    return result;
}

// Resets a statement whatever way its user leaves, so that it holds no read lock between calls.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

int SqlType(int kind) {
    constexpr int kTypes[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT};
    return kTypes[kind];
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    auto base = file.string() + ".broken-" + stamp;
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++n)
        aside = fmt::format("{}-{}", base, n);
    return aside;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) {
    std::string error;
    if (TryOpen(error)) return;
    Close();
    MoveAside(error);
    if (!TryOpen(error)) {
        Close();
        throw PrefsError(fmt::format("The preferences {} cannot be made: {}", _file.string(), error));
    }
}

Prefs::~Prefs() {
    Checkpoint();
    Close();
}

bool Prefs::TryOpen(std::string& error) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(_file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    auto fail = [&] {
        error = sqlite3_errmsg(_db);
        return false;
    };
    // A file that is not a database fails here, at its first read.
    if (QueryText(_db, "PRAGMA journal_mode=WAL") != "wal") return fail();
    if (sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    // A damaged page would otherwise surface later as a lost value, one key at a time.
    if (std::string check = QueryText(_db, "PRAGMA quick_check"); check != "ok") {
        // The check lists every fault it finds; the first one says enough for the log's one line.
        if (check.starts_with("*** ")) check.erase(0, check.find('\n') + 1);
        error = check.empty() ? sqlite3_errmsg(_db) : check.substr(0, check.find('\n'));
        return false;
    }
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    // A table of another shape (no "value" column) fails here.
    for (auto [sql, statement] : {std::pair{kGet, &_get}, {kSet, &_set}, {kDelete, &_delete}, {kKeys, &_keys}})
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) return fail();
    return true;
}

void Prefs::Close() {
    for (auto statement : {&_get, &_set, &_delete, &_keys}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

// The old file is kept for whoever wants to look into it; its log files go along so that they are never
// replayed into the fresh store.
void Prefs::MoveAside(const std::string& reason) {
    auto aside = AsideName(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error && std::filesystem::exists(std::filesystem::symlink_status(_file)))
        throw PrefsError(fmt::format("The preferences {} are unreadable ({}) and cannot be moved aside: {}",
                                     _file.string(), reason, error.message()));
    for (auto suffix : kLogSuffixes) {
        std::filesystem::path log = _file.string() + std::string(suffix);
        std::error_code ignored;
        if (std::filesystem::exists(log, ignored))
            std::filesystem::rename(log, aside.string() + std::string(suffix), ignored);
    }
    _movedAside = aside;
    LogError("The preferences {} were unreadable ({}): moved them to {} and started afresh", _file.string(), reason,
             aside.string());
}

sqlite3_stmt* Prefs::Find(std::string_view key, Kind kind) const {
    BindKey(_get, key);
    if (sqlite3_step(_get) != SQLITE_ROW) return nullptr;
    return sqlite3_column_type(_get, 0) == SqlType(int(kind)) ? _get : nullptr;
}

bool Prefs::HasKey(std::string_view key) const {
    ResetOnExit reset{_get};
    BindKey(_get, key);
    return sqlite3_step(_get) == SQLITE_ROW;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    ResetOnExit reset{_get};
    auto row = Find(key, Kind::Text);
    if (!row) return std::string(fallback);
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return std::string(text, sqlite3_column_bytes(row, 0));
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    ResetOnExit reset{_get};
    auto row = Find(key, Kind::Integer);
    return row ? int(sqlite3_column_int64(row, 0)) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    ResetOnExit reset{_get};
    auto row = Find(key, Kind::Real);
    return row ? float(sqlite3_column_double(row, 0)) : fallback;
}

std::vector<std::string> Prefs::Keys() const {
    ResetOnExit reset{_keys};
    std::vector<std::string> keys;
    while (sqlite3_step(_keys) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(_keys, 0)));
    return keys;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    BindKey(_set, key);
    sqlite3_bind_text(_set, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return Finish(_set, "save", key);
}

bool Prefs::SetInt(std::string_view key, int value) {
    BindKey(_set, key);
    sqlite3_bind_int(_set, 2, value);
    return Finish(_set, "save", key);
}

// A float widens to a double exactly, so it reads back bit for bit. SQLite keeps NaN as NULL, which then
// reads as the default.
bool Prefs::SetFloat(std::string_view key, float value) {
    BindKey(_set, key);
    sqlite3_bind_double(_set, 2, value);
    return Finish(_set, "save", key);
}

bool Prefs::Delete(std::string_view key) {
    BindKey(_delete, key);
    return Finish(_delete, "delete", key);
}

// Each statement commits on its own: a failed one rolls back whole, so the earlier value stays.
bool Prefs::Finish(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
    ResetOnExit reset{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    LogError("Could not {} the preference \"{}\" in {}: {}", action, key, _file.string(), sqlite3_errmsg(_db));
    return false;
}

void Prefs::Checkpoint() {
    if (!_db) return;
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        LogWarning("Could not checkpoint the preferences {}: {}", _file.string(), sqlite3_errmsg(_db));
}

}  // namespace engine
