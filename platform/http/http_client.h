#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"

namespace platform {

// What came back for one request: a status code, or an error when there was no answer (a time-out included).
struct HttpResponse {
    long status = 0;
    std::string error;

    bool Answered() const { return error.empty(); }
    bool IsSuccess() const { return Answered() && status >= 200 && status <= 299; }
};

// An HTTP client with one time-out for each request. A request runs on the job system's workers; its answer comes
// at a coming frame on the main thread, while its owner lives. Only http: and https: addresses are asked; any
// other, the empty one included, fails at once and quietly. Ending the client cancels what it has in flight.
class HttpClient {
public:
    explicit HttpClient(std::chrono::milliseconds timeout = kDefaultTimeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // One HEAD request: the status line and headers only.
    void Head(const std::string& url, engine::LifeToken owner, std::function<void(HttpResponse)> answer);

    // Ends the requests in flight without an answer; later requests go ahead.
    void CancelAll();

    std::chrono::milliseconds Timeout() const { return _timeout; }
    static bool IsWebAddress(std::string_view url);

    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

private:
    std::chrono::milliseconds _timeout;
    std::shared_ptr<std::atomic<bool>> _cancel = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform
