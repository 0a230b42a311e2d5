/*
 * Loads a JSON document of settings over HTTP or from disk and answers typed lookups from it.
 * Fetch queues a job on a single worker thread, started at the first need; the job reads and
 * parses the document, then posts a completion that stores the values in Shared and calls the
 * waiting callbacks. Stored values stay aside until Activate copies them into the active map, so
 * callers wait for the fetch to complete before activating. The typed reads all go through Find,
 * which looks in the active map before the defaults.
 */
#include "platform/remote_config/remote_config.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace platform {
namespace {

// A configuration document is a few kilobytes; anything far larger is not one.
constexpr size_t kMaxDocumentBytes = 1 << 20;

using Values = std::map<std::string, std::string, std::less<>>;

// What the worker hands to the completion: the values when ok, else the error text for the log.
struct Outcome {
    bool ok = false;
    Values values;
    std::string error;
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    // A text of nothing but white space has no first character to keep and gives an empty view;
    // past that check find_last_not_of must succeed. For " 12 " first is 1 and last is 2, so 2
    // characters remain.
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Booleans become the words that GetBool understands, so defaults and fetched values can be read
// by the same code.
std::string ToText(const RemoteConfig::Value& value) {
    if (auto text = std::get_if<std::string>(&value)) return *text;
    if (auto flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return fmt::format("{}", std::get<double>(value));
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // from_chars accepts neither leading white space nor a plus sign, so both are taken off first.
    // It also stops quietly at the first character it can't use, hence the check that the end was
    // reached: "+1.5" is 1.5, but "12px" is no number.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "file:///a/b%20c.json", "file://localhost/a.json" and "file:/a.json" name a file on this machine.
std::string FilePath(std::string_view url) {
    // Drops five characters unseen, so the caller must already have matched the scheme, in
    // whatever case it was written.
    url.remove_prefix(std::string_view("file:").size());
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        auto slash = url.find('/');
        auto host = url.substr(0, slash);
        if (!host.empty() && Lower(host) != "localhost")
            throw std::runtime_error(fmt::format("the file is on another host ({})", host));
        url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    std::string path;
    for (size_t i = 0; i < url.size(); ++i) {
        // Decodes an escape only when two hex digits follow: "%20" is 2 * 16 + 0 = 32, a space. A
        // percent sign without them, as in "50%" or "%zz", is kept as it stands.
        if (url[i] == '%' && i + 2 < url.size() && HexDigit(url[i + 1]) >= 0 && HexDigit(url[i + 2]) >= 0) {
            path += char(HexDigit(url[i + 1]) * 16 + HexDigit(url[i + 2]));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

std::string ReadFile(std::string_view url) {
    auto path = FilePath(url);
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error(fmt::format("cannot read {}", path));
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

struct Download {
    std::string body;
    const std::atomic<bool>* cancel;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    // Returning less than was received makes libcurl fail the transfer, so an oversized body is
    // given up as it arrives. A body of exactly 1048576 bytes still passes.
    if (download.body.size() + size * count > kMaxDocumentBytes) return 0;
    download.body.append(data, size * count);
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Download*>(user)->cancel->load() ? 1 : 0;
}

std::string ReadHttp(const std::string& url, std::chrono::milliseconds timeout, const std::atomic<bool>& cancel) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw std::runtime_error("no HTTP client");
    Download download{.cancel = &cancel};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    // Turns a status of 400 or above into a failed transfer, so that a server's error page is
    // never parsed as the document.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    // Signals would reach whichever thread they like; the time-out works without them.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, long(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &download);
    CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) throw std::runtime_error(*error ? error : curl_easy_strerror(code));
    return download.body;
}

}  // namespace

// What the worker's completion touches: it may run on any thread the posting function picks.
struct RemoteConfig::Shared {
    std::mutex mutex;
    bool busy = false;
    // Callbacks of the fetch under way, its starter's and those that joined; guarded by the mutex
    // like the other fields.
    std::vector<std::function<void(bool)>> waiting;
    std::optional<Values> fetched;
    // Tells new values from ones already activated, since fetched itself keeps its values after
    // Activate.
    bool fetchedSinceActivation = false;
    // Set by successful fetches only, so a failure never holds back the next attempt.
    std::optional<std::chrono::steady_clock::time_point> lastFetch;
};

// One thread for the life of the client, so that a completion may start the next fetch from any thread.
struct RemoteConfig::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::atomic<bool> cancel = false;
    bool stop = false;
    // Declared last because the thread starts running in the constructor and at once uses the
    // members above, which must be initialised by then.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    ~Worker() {
        // Set before the join, so that an HTTP transfer in progress is aborted at its next
        // progress call and doesn't hold up destruction until its time-out.
        cancel = true;
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }
    void Add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }
    void Run() {
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            // Looked at before the queue, so jobs still waiting at destruction are dropped without
            // being run.
            if (stop) return;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            // The job runs unlocked; otherwise Add would block for as long as a download takes.
            lock.unlock();
            job();
        }
    }
};

RemoteConfig::RemoteConfig(std::string url, Post post) : RemoteConfig(std::move(url), std::move(post), Options{}) {}

RemoteConfig::RemoteConfig(std::string url, Post post, Options options)
    : _url(std::move(url)), _post(std::move(post)), _options(std::move(options)), _shared(std::make_shared<Shared>()) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

RemoteConfig::~RemoteConfig() {
    // Joins the thread while the other members still exist: a running job uses this client's _post
    // and a pointer to the worker's cancel flag.
    _worker.reset();
}

std::map<std::string, std::string, std::less<>> RemoteConfig::ParseDocument(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // turns into the error that callers expect.
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("the document is not valid JSON");
    if (!root.is_object()) throw std::runtime_error("the document is not a JSON object");
    Values values;
    // Strings are taken bare because dump would put quotes round them. Other members keep their
    // JSON text: {"speed": 1.5, "on": true} gives "1.5" and "true", a null gives "null", and a
    // nested object gives its compact JSON.
    for (auto& [key, value] : root.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

// Completions run later, and only while their client lives.
void RemoteConfig::Deliver(std::function<void()> work) {
    std::weak_ptr<Shared> alive = _shared;
    _post([alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void RemoteConfig::SetDefaults(const std::map<std::string, Value>& defaults, std::function<void()> done) {
    _defaults.clear();
    for (auto& [key, value] : defaults) _defaults[key] = ToText(value);
    // The new defaults can be read as soon as SetDefaults returns; done only announces them.
    if (done) Deliver(std::move(done));
}

void RemoteConfig::Fetch(std::chrono::seconds cacheExpiry, std::function<void(bool)> done) {
    // An empty callback is replaced, so that the completion can call every waiting entry without a
    // test.
    if (!done) done = [](bool) {};
    if (_url.empty()) {
        Deliver([done] { done(false); });
        return;
    }
    std::unique_lock lock(_shared->mutex);
    // Joining ignores the caller's own cacheExpiry and shares the result of the running fetch,
    // good or bad.
    if (_shared->busy) {
        _shared->waiting.push_back(std::move(done));
        return;
    }
    auto now = _options.now();
    // With a last success 100 seconds ago, an expiry of 3600 answers true without a request, while
    // an expiry of 60 fetches again. An expiry of 0 always fetches, as no age is below it.
    if (_shared->lastFetch && now - *_shared->lastFetch < cacheExpiry) {
        // Released before posting, because the posting function may run the callback at once, and
        // a callback that calls Fetch or Busy needs this same mutex.
        lock.unlock();
        Deliver([done] { done(true); });
        return;
    }
    _shared->busy = true;
    _shared->waiting.push_back(std::move(done));
    lock.unlock();

    if (!_worker) _worker = std::make_unique<Worker>();
    std::weak_ptr<Shared> weak = _shared;
    _worker->Add([this, weak, url = _url, timeout = _options.timeout, cancel = &_worker->cancel] {
        Outcome outcome;
        try {
            std::string scheme = Lower(url.substr(0, url.find(':') + 1));
            std::string body;
            if (scheme == "file:")
                body = ReadFile(url);
            else if (scheme == "http:" || scheme == "https:")
                body = ReadHttp(url, timeout, *cancel);
            else
                throw std::runtime_error("the address is neither https:, http: nor file:");
            outcome.values = ParseDocument(body);
            outcome.ok = true;
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
        // Set only when the client is being destroyed; nothing is posted then, and the waiting
        // callbacks are never called.
        if (*cancel) return;
        // Carries copies of the address and the clock, not the client itself, as it may run after
        // the client is gone.
        _post([weak, url, now = _options.now, outcome = std::move(outcome)]() mutable {
            auto shared = weak.lock();
            if (!shared) return;
            if (!outcome.ok) engine::LogWarning("Remote configuration not fetched from {}: {}", url, outcome.error);
            std::unique_lock lock(shared->mutex);
            if (outcome.ok) {
                shared->fetched = std::move(outcome.values);
                shared->fetchedSinceActivation = true;
                shared->lastFetch = now();
            }
            // Busy is cleared and the list taken under one lock, so a Fetch from elsewhere either
            // joined this round or starts its own; none can be left in a list that nobody will
            // call.
            shared->busy = false;
            auto waiting = std::move(shared->waiting);
            shared->waiting.clear();
            // The callbacks run unlocked, so each may call Activate or start the next Fetch.
            lock.unlock();
            for (auto& done : waiting) done(outcome.ok);
        });
    });
}

bool RemoteConfig::Busy() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->busy;
}

void RemoteConfig::Activate(std::function<void(bool)> done) {
    bool activated = false;
    {
        std::lock_guard lock(_shared->mutex);
        if (_shared->fetched && _shared->fetchedSinceActivation) {
            // Replaces the whole map: a key missing from the new document falls back to its
            // default even if the previous document had it. A second Activate without a new fetch
            // changes nothing and reports false.
            _active = *_shared->fetched;
            _shared->fetchedSinceActivation = false;
            activated = true;
        }
    }
    if (done) Deliver([done = std::move(done), activated] { done(activated); });
}

// The pointer leads into one of the two maps and holds only until Activate or SetDefaults changes
// them. Being present is what counts: an empty fetched text still wins over a default.
const std::string* RemoteConfig::Find(std::string_view key, ValueSource* source) const {
    auto set = [&](ValueSource found) {
        if (source) *source = found;
    };
    if (auto found = _active.find(key); found != _active.end()) {
        set(ValueSource::Remote);
        return &found->second;
    }
    if (auto found = _defaults.find(key); found != _defaults.end()) {
        set(ValueSource::Default);
        return &found->second;
    }
    set(ValueSource::Static);
    return nullptr;
}

std::string RemoteConfig::GetString(std::string_view key) const {
    auto text = Find(key);
    return text ? *text : std::string();
}

bool RemoteConfig::GetBool(std::string_view key) const {
    auto text = Find(key);
    if (!text) return false;
    auto word = Lower(Trim(*text));
    // White space and case are ignored, so " TRUE " is true; "yes" and "1.0" are false.
    return word == "true" || word == "1";
}

double RemoteConfig::GetDouble(std::string_view key) const {
    auto text = Find(key);
    return text ? ParseDouble(*text).value_or(0) : 0;
}

std::int64_t RemoteConfig::GetLong(std::string_view key) const {
    auto text = Find(key);
    if (!text) return 0;
    auto trimmed = Trim(*text);
    if (trimmed.starts_with('+')) trimmed.remove_prefix(1);
    std::int64_t whole = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), whole);
    // Whole numbers are returned from here because a double would round large ones:
    // 9007199254740993 would come back as 9007199254740992. "2.9" stops at the point and "1e3" at
    // the e, so both go on to the double below and give 2 and 1000.
    if (error == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty()) return whole;
    // Beyond ±2^63 a double is no help either.
    constexpr double kLimit = 9.2e18;
    auto number = ParseDouble(trimmed);
    // The finite test is needed because from_chars also reads "inf" and "nan", which have no
    // integer value to convert to.
    return number && std::isfinite(*number) && std::abs(*number) < kLimit ? std::int64_t(*number) : 0;
}

ValueSource RemoteConfig::Source(std::string_view key) const {
    // Needs no initial value, since Find sets it on each of its paths.
    ValueSource source;
    Find(key, &source);
    return source;
}

}  // namespace platform
