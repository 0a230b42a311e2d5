/*
 * Exercises a key-value store on real SQLite files: types and values across reopening, survival of
 * SIGKILL, checkpoints, recovery from a broken file and writes that fail. The fixture gives each
 * test a folder of its own. Where the store's own answers would prove too little, the tests look
 * from outside, through a raw SQLite connection, a copy of the file or a forked process. A log
 * listener counts the errors that a failure reports.
 */
#include "engine/prefs/prefs.h"

#include <climits>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Collects the log's lines while it lives.
class LogCapture {
public:
    // The listener captures this, so the object must stay at its address until the destructor has
    // removed the listener.
    LogCapture()
        : _id(AddLogListener([this](LogType type, std::string_view text) {
              Lines.push_back({type, std::string(text)});
          })) {}
    ~LogCapture() { RemoveLogListener(_id); }
    int Count(LogType type) const {
        int n = 0;
        for (auto& line : Lines) n += line.first == type;
        return n;
    }
    std::vector<std::pair<LogType, std::string>> Lines;

private:
    int _id;
};

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        _folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path File() const { return _folder / "prefs.db"; }

    // Runs body in a child process and returns its exit status; the parent may act on it while it waits.
    static int InChild(const std::function<int()>& body) {
        pid_t pid = fork();
        // _exit ends the child without returning into the test runner and without running exit
        // handlers or the destructors of objects copied from the parent. Only the low eight bits
        // of body's result reach the parent.
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        // No exit status is negative, so a child ended by a signal cannot pass for one that
        // returned.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path _folder;
};

// Asks SQLite itself for the storage class of a key's value, over a separate connection, so the
// answer does not depend on how the store reads it. A key without a row gives an empty string.
std::string Typeof(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    // The column's text belongs to the statement, so it is copied before sqlite3_finalize frees
    // it.
    std::string type = sqlite3_step(statement) == SQLITE_ROW ? (const char*)sqlite3_column_text(statement, 0) : "";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return type;
}

TEST_F(PrefsTest, KeepsEachValueInItsOwnTypeAcrossReopening) {
    // The explicit length carries the text past its zero byte, where a C string would end, so the
    // store must write and read by length.
    const std::string text("Gallery \xE2\x9C\x93 with a \0 inside", 26);
    {
        Prefs prefs(File());
        EXPECT_TRUE(prefs.SetInt("low", INT_MIN));
        EXPECT_TRUE(prefs.SetInt("high", INT_MAX));
        EXPECT_TRUE(prefs.SetFloat("volume", 0.1f));
        EXPECT_TRUE(prefs.SetString("name", text));
        EXPECT_TRUE(prefs.SetInt("level", 3));
        // Setting a key again replaces its value: 4 is read back, and level is listed once.
        EXPECT_TRUE(prefs.SetInt("level", 4));
    }
    Prefs prefs(File());
    EXPECT_EQ(prefs.GetInt("low"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("high"), INT_MAX);
    // A float widened to SQLite's 8-byte real and narrowed again is unchanged, so exact comparison
    // holds.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("name"), text);
    EXPECT_EQ(prefs.GetInt("level"), 4);
    // The keys come back sorted, not in the order they were set.
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"high", "level", "low", "name", "volume"}));

    EXPECT_EQ(Typeof(File(), "level"), "integer");
    EXPECT_EQ(Typeof(File(), "volume"), "real");
    EXPECT_EQ(Typeof(File(), "name"), "text");
}

TEST_F(PrefsTest, ReadsAnotherTypeOrAnAbsentKeyAsTheDefault) {
    Prefs prefs(File());
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 2.5f);
    // The text looks like a number, so a lenient conversion would give 12; the default must come
    // back instead.
    prefs.SetString("text", "12");
    // Each key is read as every type but its own.
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(prefs.GetFloat("text", -1.5f), -1.5f);
    EXPECT_EQ(prefs.GetString("int", "none"), "none");
    EXPECT_EQ(prefs.GetString("float", "none"), "none");
    for (auto key : {"int", "float", "text"}) EXPECT_TRUE(prefs.HasKey(key)) << key;
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent", -1), -1);
    EXPECT_TRUE(prefs.Delete("int"));
    EXPECT_FALSE(prefs.HasKey("int"));
    EXPECT_EQ(prefs.GetInt("int", 9), 9);
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(prefs.Delete("absent"));
}

// The app may be killed at any moment once a value is set; nothing on the way out may be needed.
TEST_F(PrefsTest, ValueSetJustBeforeSigkillIsThereAtTheNextStart) {
    {
        Prefs prefs(File());
        prefs.SetInt("level", 1);
        prefs.Checkpoint();
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        Prefs prefs(File());
        prefs.SetInt("level", 2);
        prefs.SetString("photo", "cat.png");
        // Both setters have returned by now, and the child then pauses until it is killed. SIGKILL
        // lets no destructor or last checkpoint run, so the values must already be out of the
        // process's own memory.
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Confirms that the signal ended the child, not the _exit(1) after a failed write.
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    Prefs prefs(File());
    EXPECT_EQ(prefs.GetInt("level"), 2);
    EXPECT_EQ(prefs.GetString("photo"), "cat.png");
}

TEST_F(PrefsTest, CheckpointLeavesEverythingInTheFileItself) {
    {
        Prefs prefs(File());
        prefs.SetString("GameConfig", "{}");
        prefs.Checkpoint();
        fs::path wal = File().string() + "-wal";
        // A checkpoint may remove the write-ahead log or cut it to nothing; in both cases no value
        // is left outside the main file.
        EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
        // Copied alone, as a phone's backup would, while the store is still open.
        fs::create_directory(_folder / "copy");
        fs::copy_file(File(), _folder / "copy" / "prefs.db");
    }
    Prefs copy(_folder / "copy" / "prefs.db");
    EXPECT_EQ(copy.GetString("GameConfig"), "{}");
}

TEST_F(PrefsTest, BrokenFileIsMovedAsideAndAFreshStoreMade) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    auto writeText = [](const fs::path& file) { std::ofstream(file) << "not a database, just words"; };
    // A sound database whose prefs table has the wrong columns: SQLite opens it without complaint,
    // and only the table's shape gives it away.
    auto otherTable = [](const fs::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto damagedPages = [](const fs::path& file) {
        {
            Prefs prefs(file);
            for (int i = 0; i < 200; ++i) prefs.SetString(fmt::format("key{}", i), std::string(100, 'x'));
        }
        // Opening for both reading and writing keeps the content; writing alone would truncate the
        // file.
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        // The 3000 bytes cover offsets 4116 to 7115, well past SQLite's 100-byte header, so the
        // file still looks like a database and the damage shows only in its pages.
        stream.seekp(4096 + 20);
        stream << std::string(3000, '\x5a');
    };
    auto folder = [](const fs::path& file) { fs::create_directory(file); };
    for (const auto& c : {Case{"text", writeText}, Case{"other table", otherTable}, Case{"damaged", damagedPages},
                          Case{"folder", folder}}) {
        SCOPED_TRACE(c.name);
        auto file = _folder / c.name / "prefs.db";
        fs::create_directories(file.parent_path());
        c.make(file);
        // Starts after c.make, so the lines counted come from this one opening and not from
        // building the broken file.
        LogCapture log;
        Prefs prefs(file);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        ASSERT_EQ(log.Lines.size(), 1u);
        EXPECT_EQ(log.Lines[0].second.find('\n'), std::string::npos) << log.Lines[0].second;
        ASSERT_FALSE(prefs.MovedAside().empty());
        EXPECT_TRUE(fs::exists(prefs.MovedAside()));
        EXPECT_EQ(prefs.MovedAside().parent_path(), file.parent_path());
        EXPECT_TRUE(prefs.Keys().empty());
        EXPECT_TRUE(prefs.SetInt("level", 5));
        EXPECT_EQ(prefs.GetInt("level"), 5);
    }
    // The words of the first case are still there, under the new name.
    for (auto& entry : fs::directory_iterator(_folder / "text"))
        if (entry.path().filename().string().starts_with("prefs.db.broken-")) {
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database, just words");
        }
}

TEST_F(PrefsTest, SaveThatCannotWriteKeepsTheEarlierValue) {
    Prefs prefs(File());
    ASSERT_TRUE(prefs.SetString("record", "old"));

    // Another writer holds the file.
    sqlite3* other = nullptr;
    sqlite3_open(File().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(prefs.SetString("record", "new"));
        EXPECT_FALSE(prefs.Delete("record"));
        EXPECT_EQ(log.Count(LogType::Error), 2);
    }
    // Read while the other connection still holds its lock: a refused write neither changes the
    // value nor stops reads.
    EXPECT_EQ(prefs.GetString("record"), "old");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone the same call succeeds, so a failed save leaves the store usable.
    EXPECT_TRUE(prefs.SetString("record", "new"));

    // The disk fills up: the file may grow by no more than a few bytes.
    int status = InChild([&] {
        // Passing the file size limit raises SIGXFSZ, which would kill the child. Ignored, it lets
        // the write fail with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        Prefs child(File());
        child.Checkpoint();
        // The limit holds for each file the child writes, so a log beside the main file is bound
        // by it too. The value set below is 1 << 20 bytes, or 1 MiB.
        rlimit limit{rlim_t(fs::file_size(File())), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = child.SetString("record", std::string(1 << 20, 'y'));
        // 0 means the save was refused and the earlier value still reads back, 1 that the save
        // claimed success, 2 that the earlier value was lost.
        return saved ? 1 : child.GetString("record") == "new" ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace engine
