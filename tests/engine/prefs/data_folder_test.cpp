/*
 * Checks how a data folder is chosen from the environment, created, locked against a second
 * instance, cleaned of leftovers and refused when it cannot be used. Tests that need files work in
 * a fresh temporary root, which the fixture deletes afterwards. The lock test forks a child, since
 * only a killed process shows what becomes of a lock whose owner ran no destructor.
 */
#include "engine/prefs/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so the pattern must be a writable array,
        // not a string literal.
        char pattern[] = "/tmp/data-folder-test-XXXXXX";
        _root = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string, since setenv may invalidate what getenv returned. An unset
        // variable leaves _old empty, which the destructor tells apart from one set to "".
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the scope, as a literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(DataFolderTest, DefaultIsUnderXdgDataHomeElseHome) {
    struct Case {
        const char *xdg, *home, *expected;
    };
    for (auto c :
         {Case{"/x/data", "/home/ann", "/x/data/tincture"}, Case{"", "/home/ann", "/home/ann/.local/share/tincture"},
          Case{nullptr, "/home/bob", "/home/bob/.local/share/tincture"}}) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), fs::path(c.expected));
    }
}

TEST_F(DataFolderTest, MakesTheFolderAndRefusesASecondInstanceUntilTheFirstIsGone) {
    auto path = _root / "a" / "b" / "tincture";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        DataFolder folder(path);
        // Sent once the constructor has returned, so the parent's read gets its byte only when the
        // child holds the folder.
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    EXPECT_TRUE(fs::is_directory(path));
    try {
        DataFolder second(path);
        ADD_FAILURE() << "a second instance took the folder";
    } catch (const DataFolderError& e) {
        EXPECT_EQ(
            std::string(e.what()),
            fmt::format("The data folder {} is in use by another running instance (process {})", path.string(), pid));
    }
    // A killed instance leaves its lock file, but not its lock.
    kill(pid, SIGKILL);
    // Waits until the child is really gone, and its lock with it, before the folder is taken
    // again.
    waitpid(pid, nullptr, 0);
    DataFolder folder(path);
    EXPECT_EQ(folder.File("prefs.db"), path / "prefs.db");
    // The lock counts within one process too: folder is still alive here.
    EXPECT_THROW(DataFolder again(path), DataFolderError);
}

TEST_F(DataFolderTest, TakingItRemovesWhatAKilledWriteLeftAndKeepsTheRest) {
    auto path = _root / "tincture";
    fs::create_directories(path);
    for (const char* name : {"Level3.jpg.4711.part", "Level3.jpg", "prefs.db"}) std::ofstream(path / name) << "x";
    DataFolder folder(path);
    EXPECT_FALSE(fs::exists(path / "Level3.jpg.4711.part"));
    EXPECT_TRUE(fs::exists(path / "Level3.jpg"));
    EXPECT_TRUE(fs::exists(path / "prefs.db"));
}

TEST_F(DataFolderTest, UnusableFolderIsOneClearLine) {
    std::ofstream(_root / "file") << "x";
    // One path is a plain file and the other lies beneath it, so neither can become a directory,
    // whatever the user's permissions.
    for (auto path : {_root / "file", _root / "file" / "tincture"}) {
        try {
            DataFolder folder(path);
            ADD_FAILURE() << path << " was taken";
        } catch (const DataFolderError& e) {
            std::string message = e.what();
            EXPECT_TRUE(message.starts_with("The data folder " + path.string() + " cannot be written: ")) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
