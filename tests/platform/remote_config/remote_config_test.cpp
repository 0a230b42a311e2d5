/*
 * Drives RemoteConfig through its public calls, with documents from a temporary folder or from a
 * small loopback server. Completions go to a MainQueue and run when the test pumps it, so a test
 * can look at the state between the end of a fetch and its delivery. Fetched values sit apart
 * until Activate() puts them over the defaults, and many of the checks below stand on either side
 * of that step. Clock and time-out are passed in where a test depends on time.
 */
#include "platform/remote_config/remote_config.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Stands in for the engine's main-thread queue: work posted from the worker waits until the test runs it.
class MainQueue {
public:
    // The callable holds a pointer to this queue, so the queue must outlive every client that
    // posts to it.
    RemoteConfig::Post Post() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(_mutex);
            _work.push_back(std::move(work));
            _wake.notify_all();
        };
    }
    // Runs posted work until done() holds; false after the limit.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        // The end is fixed once, so a steady stream of posted work does not stretch the limit with
        // each round.
        auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            RunPosted();
            if (done()) return true;
            std::unique_lock lock(_mutex);
            // The predicate covers work posted between RunPosted() and this lock, whose
            // notification nobody was waiting for. On time-out done() is asked once more, since
            // its condition may hold without any new work.
            if (!_wake.wait_until(lock, end, [this] { return !_work.empty(); })) return done();
        }
    }
    // Swaps the list out under the lock and runs it unlocked, so a piece of work may post again
    // without deadlock; what it posts waits for the next round.
    void RunPosted() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(_mutex);
            work.swap(_work);
        }
        for (auto& w : work) w();
    }

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::function<void()>> _work;
};

// An HTTP server on the loopback address. The handler returns the whole response for a path, or nothing to
// keep the client waiting until the server stops.
class HttpServer {
public:
    using Handler = std::function<std::string(const std::string& path)>;
    explicit HttpServer(Handler handler) : _handler(std::move(handler)) {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_socket, 8);
        socklen_t length = sizeof address;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    // The thread looks at the stop flag at least every 20 ms while it waits, so the join is short.
    // The socket is closed after it because Serve() polls it until then.
    ~HttpServer() {
        _stop = true;
        _thread.join();
        close(_socket);
    }
    std::string Url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", _port, path); }

private:
    // True once fd has something to read, false once the server stops. poll() ignores a negative
    // descriptor, so -1 simply waits for the stop.
    bool WaitReadable(int fd) {
        pollfd poller{.fd = fd, .events = POLLIN};
        while (!_stop)
            if (poll(&poller, 1, 20) > 0) return true;
        return false;
    }
    void Serve() {
        while (WaitReadable(_socket)) {
            int client = accept(_socket, nullptr, nullptr);
            std::string request;
            char buffer[4096];
            // A request may arrive in pieces; the blank line that ends the headers marks it as
            // complete.
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
                ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, n);
            }
            // Takes what stands between the first two spaces: in "GET /config.json HTTP/1.1" start
            // is 4 and the next space is at 16, which leaves the 12 characters "/config.json". For
            // a client that sent nothing, npos + 1 wraps to 0 and the path is empty.
            auto start = request.find(' ') + 1;
            auto response = _handler(request.substr(start, request.find(' ', start) - start));
            // The thread stays with this client until the server stops, so no later client is
            // answered after such a path.
            if (response.empty())
                WaitReadable(-1);
            else if (write(client, response.data(), response.size()) < 0)
                ADD_FAILURE() << "could not answer";
            close(client);
        }
    }

    Handler _handler;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

// Content-Length counts the bytes of the body, which tells the client where the answer ends.
std::string Ok(const std::string& body) {
    return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", body.size(), body);
}

// Collects log lines for as long as it lives. The lock lets a line arrive from a worker thread
// while the test reads the list.
class LogCapture {
public:
    LogCapture()
        : _id(engine::AddLogListener([this](engine::LogType, std::string_view text) {
              std::lock_guard lock(_mutex);
              _lines.emplace_back(text);
          })) {}
    ~LogCapture() { engine::RemoveLogListener(_id); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(_mutex);
        return _lines;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    // Declared last so that the mutex and the list exist before the listener is registered and can
    // be called.
    int _id;
};

class RemoteConfigTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() overwrites the X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/remote-config-test-XXXXXX";
        _folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(_folder); }

    // Each call overwrites the same file and returns the same URL. The blank in the file name is
    // written as %20 in the URL, so every fetch of it also needs the escape decoded.
    std::string WriteDocument(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the URL is used.
        std::ofstream(_folder / "remote config.json") << text;
        return "file://" + (_folder / "remote%20config.json").string();
    }

    // Fetches and waits for the answer.
    std::optional<bool> FetchNow(RemoteConfig& config, std::chrono::seconds expiry = 0s) {
        // Stays empty if no answer came within the queue's limit, which tells a lost completion
        // from a failed fetch.
        std::optional<bool> result;
        config.Fetch(expiry, [&](bool fetched) { result = fetched; });
        _main.RunUntil([&] { return result.has_value(); });
        return result;
    }

    MainQueue _main;
    fs::path _folder;
};

TEST(RemoteConfigReads, ConvertTheTextLikeTheService) {
    struct Case {
        const char* key;
        RemoteConfig::Value value;
        const char* text;
        bool flag;
        double number;
        std::int64_t whole;
    };
    // Text that is no number reads as 0, and whole numbers are cut toward zero: "-2.9" gives -2.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so GetLong() matches only if it
    // does not go by way of GetDouble(). "TRUE" and "1" are true, while "yes" is not.
    const Case cases[] = {
        {"word", "abc", "abc", false, 0, 0},
        {"on", true, "true", true, 0, 0},
        {"off", false, "false", false, 0, 0},
        {"loud", "TRUE", "TRUE", true, 0, 0},
        {"one", "1", "1", true, 1, 1},
        {"yes", "yes", "yes", false, 0, 0},
        {"half", 0.5, "0.5", false, 0.5, 0},
        {"three", 3.0, "3", false, 3, 3},
        {"cut", "-2.9", "-2.9", false, -2.9, -2},
        {"blanks", " 7 ", " 7 ", false, 7, 7},
        {"exact", "9007199254740993", "9007199254740993", false, 9007199254740992.0, 9007199254740993},
        {"list", "[1, 2]", "[1, 2]", false, 0, 0},
        {"empty", "", "", false, 0, 0},
    };
    MainQueue main;
    RemoteConfig config("", main.Post());
    std::map<std::string, RemoteConfig::Value> defaults;
    for (auto& c : cases) defaults[c.key] = c.value;
    // The queue is not run in this test, so the defaults must be readable as soon as this call
    // returns.
    config.SetDefaults(defaults);
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config.GetString(c.key), c.text);
        EXPECT_EQ(config.GetBool(c.key), c.flag);
        EXPECT_DOUBLE_EQ(config.GetDouble(c.key), c.number);
        EXPECT_EQ(config.GetLong(c.key), c.whole);
        EXPECT_EQ(config.Source(c.key), ValueSource::Default);
    }
    EXPECT_EQ(config.GetString("absent"), "");
    EXPECT_FALSE(config.GetBool("absent"));
    EXPECT_EQ(config.GetLong("absent"), 0);
    // A key with neither a default nor a remote value still reads as a zero value, and Static
    // tells it from a default that happens to be zero.
    EXPECT_EQ(config.Source("absent"), ValueSource::Static);
}

TEST_F(RemoteConfigTest, FileFetchIsBusyUntilDeliveredAndCountsOnlyOnceActivated) {
    RemoteConfig config(WriteDocument(R"({"GalleryMode": "1", "MoveSpeed": 2, "new": true})"), _main.Post());
    bool defaultsIn = false;
    config.SetDefaults({{"GalleryMode", "0"}, {"MoveSpeed", "1.6"}, {"kept", 4.0}}, [&] { defaultsIn = true; });

    std::vector<bool> answers;
    config.Fetch(0s, [&](bool fetched) { answers.push_back(fetched); });
    // Holds however fast the worker is, because the completion cannot be delivered before the test
    // runs the queue.
    EXPECT_TRUE(config.Busy());
    // A fetch asked for during another one must get its own answer.
    config.Fetch(0s, [&](bool fetched) { answers.push_back(fetched); });
    ASSERT_TRUE(_main.RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_FALSE(config.Busy());
    EXPECT_TRUE(defaultsIn);
    // The document is fetched but not activated, so the default still counts.
    EXPECT_EQ(config.GetString("GalleryMode"), "0");

    std::vector<bool> activations;
    config.Activate([&](bool activated) { activations.push_back(activated); });
    // Read before the queue runs: the new values count from the Activate() call on, while its
    // callback comes later through the queue.
    EXPECT_EQ(config.GetLong("GalleryMode"), 1);
    EXPECT_EQ(config.GetDouble("MoveSpeed"), 2);
    EXPECT_TRUE(config.GetBool("new"));
    EXPECT_EQ(config.GetLong("kept"), 4);
    EXPECT_EQ(config.Source("GalleryMode"), ValueSource::Remote);
    EXPECT_EQ(config.Source("kept"), ValueSource::Default);
    // Nothing was fetched since the first activation, so this one reports false.
    config.Activate([&](bool activated) { activations.push_back(activated); });
    _main.RunPosted();
    EXPECT_EQ(activations, (std::vector<bool>{true, false}));
}

TEST_F(RemoteConfigTest, FetchWithinTheCacheExpiryKeepsTheLastValues) {
    // The client reads this variable as its clock, so the test moves time without sleeping.
    auto now = std::chrono::steady_clock::time_point{};
    RemoteConfig config(WriteDocument(R"({"DyeRadius": "0.4"})"), _main.Post(), {.now = [&] { return now; }});
    ASSERT_EQ(FetchNow(config, 60s), true);
    config.Activate();
    WriteDocument(R"({"DyeRadius": "0.5"})");

    // 59 s is inside the expiry of 60 s: the fetch is answered with true, never goes busy, and the
    // 0.5 already on disk stays unread.
    now += 59s;
    config.Fetch(60s);
    EXPECT_FALSE(config.Busy());
    ASSERT_EQ(FetchNow(config, 60s), true);
    config.Activate();
    EXPECT_EQ(config.GetDouble("DyeRadius"), 0.4);

    // Now exactly 60 s have passed, which counts as expired, so the file is read again.
    now += 1s;
    ASSERT_EQ(FetchNow(config, 60s), true);
    config.Activate();
    EXPECT_EQ(config.GetDouble("DyeRadius"), 0.5);
}

TEST_F(RemoteConfigTest, FailedFetchKeepsTheValuesFetchedBefore) {
    auto url = WriteDocument(R"({"AccuracyMode": "2"})");
    struct Case {
        const char* name;
        std::function<std::string()> url;
    };
    // The addresses are functions because "broken" and "array" overwrite the shared document; they
    // must do so after the good fetch of the round, not when the list is built.
    for (const auto& c : {Case{"missing", [&] { return "file:///no/such/file.json"; }},
                          Case{"broken", [&] { return WriteDocument("{\"AccuracyMode\": "); }},
                          Case{"array", [&] { return WriteDocument("[\"2\"]"); }},
                          Case{"other host", [&] { return std::string("file://server/remote.json"); }},
                          Case{"other scheme", [&] { return std::string("ftp://localhost/remote.json"); }}}) {
        SCOPED_TRACE(c.name);
        // Puts the good document back, which the round before may have replaced.
        WriteDocument(R"({"AccuracyMode": "2"})");
        RemoteConfig config(url, _main.Post());
        ASSERT_EQ(FetchNow(config), true);
        config.Activate();

        RemoteConfig broken(c.url(), _main.Post());
        // Created after the good fetch, so the one line expected below belongs to the failure.
        LogCapture log;
        EXPECT_EQ(FetchNow(broken), false);
        EXPECT_EQ(log.Lines().size(), 1u);
        broken.Activate();
        EXPECT_EQ(broken.Source("AccuracyMode"), ValueSource::Static);
    }
    // The same client, failing after a success.
    RemoteConfig config(url, _main.Post());
    ASSERT_EQ(FetchNow(config), true);
    // The values fetched just before are not yet activated; the failure must leave them waiting,
    // so that Activate() still brings in the 2.
    WriteDocument("not json");
    EXPECT_EQ(FetchNow(config), false);
    config.Activate();
    EXPECT_EQ(config.GetLong("AccuracyMode"), 2);
}

TEST_F(RemoteConfigTest, EmptyAddressFailsAtOnceAndQuietly) {
    LogCapture log;
    RemoteConfig config("", _main.Post());
    std::optional<bool> result;
    config.Fetch(0s, [&](bool fetched) { result = fetched; });
    // With no address the client is not busy even right after the call, so running the queue once
    // is enough to get the answer.
    EXPECT_FALSE(config.Busy());
    _main.RunPosted();
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteConfigTest, HttpFetchesAnswersAndGivesUpAfterTheTimeOut) {
    HttpServer server([](const std::string& path) -> std::string {
        if (path == "/config.json") return Ok(R"({"NoThanksTime": "3"})");
        if (path == "/missing.json") return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return "";
    });
    LogCapture log;
    struct Case {
        const char* path;
        bool fetched;
    };
    // The slow path has to come last: the server stays with that client until it stops and would
    // leave later cases unanswered.
    for (auto c : {Case{"/config.json", true}, Case{"/missing.json", false}, Case{"/slow.json", false}}) {
        SCOPED_TRACE(c.path);
        // Well below the 3 s checked here and the 5 s that FetchNow() waits, so the answer seen is
        // the client's own time-out.
        RemoteConfig config(server.Url(c.path), _main.Post(), {.timeout = 300ms});
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(FetchNow(config), c.fetched);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        config.Activate();
        EXPECT_EQ(config.GetLong("NoThanksTime"), c.fetched ? 3 : 0);
    }
    // One line for each of the two failures and none for the success.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(RemoteConfigTest, DestructionCancelsTheFetchAndDropsItsCompletion) {
    HttpServer server([](const std::string&) { return std::string(); });
    bool called = false;
    auto started = std::chrono::steady_clock::now();
    {
        // The time-out is far beyond the 2 s checked below, so leaving the scope quickly shows
        // that destruction ends the fetch.
        RemoteConfig config(server.Url("/slow.json"), _main.Post(), {.timeout = 30s});
        config.Fetch(0s, [&](bool) { called = true; });
        config.Activate([&](bool) { called = true; });
        // Gives the worker time to connect, so that the fetch is cancelled while it waits for an
        // answer.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // Work posted before the destruction may still be queued; running it now must not reach either
    // callback.
    _main.RunPosted();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
