#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Where a read value came from.
enum class ValueSource { Static, Default, Remote };

// The remote configuration: defaults set by the game, values fetched from the build's "remote_config"
// address (a JSON object of texts), and activated when the game chooses, so that a value never changes
// under a level that is being played.
//
// Every value is kept as text, as the service sends it; the typed reads convert it (below). A key that the
// activated values lack reads as its default, and a key without either reads as the static value: an empty
// text, false, 0.
//
// Fetching runs on a worker thread (http: and https: through libcurl with a time-out, file: read from the
// disk); its completion reaches the main thread through the posting function given to the constructor.
// Everything else is main thread only. Destruction cancels a fetch under way and waits for its thread.
class RemoteConfig {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Value = std::variant<std::string, bool, double>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Options {
        std::chrono::milliseconds timeout{10000};
        // Read for the cache expiry; the tests replace it.
        Clock now = [] { return std::chrono::steady_clock::now(); };
    };

    // An empty url makes every fetch fail at once and quietly.
    RemoteConfig(std::string url, Post post);
    RemoteConfig(std::string url, Post post, Options options);
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Replaces the defaults; done is posted once they are in.
    void SetDefaults(const std::map<std::string, Value>& defaults, std::function<void()> done = {});

    // Fetches the values unless the last successful fetch is younger than cacheExpiry, in which case those
    // are kept and the fetch succeeds at once. done(true) once the fetched values are ready to activate;
    // done(false) when the address is empty or the fetch failed, which keeps the values fetched before.
    // A fetch asked for while one is under way joins it.
    void Fetch(std::chrono::seconds cacheExpiry, std::function<void(bool fetched)> done = {});
    // A fetch is under way: asked for and its completion not yet delivered.
    bool Busy() const;

    // Makes the last fetched values the ones read. done(true) when there were fetched values not yet
    // activated; done(false) when nothing new was there.
    void Activate(std::function<void(bool activated)> done = {});

    std::string GetString(std::string_view key) const;
    // "true" and "1" in any case are true; anything else is false.
    bool GetBool(std::string_view key) const;
    // A text that is not a number reads as 0.
    double GetDouble(std::string_view key) const;
    // A whole number; a number with a fraction is cut toward zero ("2.9" is 2); anything else is 0.
    std::int64_t GetLong(std::string_view key) const;
    ValueSource Source(std::string_view key) const;

    const std::string& Url() const { return _url; }

    // The values of a fetched document: a JSON object whose members are texts (numbers and booleans are
    // taken as their JSON text). Throws std::runtime_error for anything else.
    static std::map<std::string, std::string, std::less<>> ParseDocument(std::string_view text);

private:
    struct Shared;
    struct Worker;
    using Values = std::map<std::string, std::string, std::less<>>;

    const std::string* Find(std::string_view key, ValueSource* source = nullptr) const;
    void Deliver(std::function<void()> work);

    std::string _url;
    Post _post;
    Options _options;
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<Worker> _worker;
    Values _defaults;
    Values _active;
};

}  // namespace platform
