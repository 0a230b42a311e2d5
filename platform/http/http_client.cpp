/*
 * Sends HEAD requests through libcurl on job workers and posts each answer to the main thread.
 * Head refuses other addresses first, then hands the job a copy of the current cancel flag.
 * SendHead polls that flag while it blocks, so setting it from the destructor or CancelAll ends
 * the transfer.
 */
#include "platform/http/http_client.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/jobs.h"

namespace platform {
namespace {

// A non-zero return makes libcurl abort the transfer, which is how a set cancel flag reaches a
// blocked request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpResponse SendHead(const std::string& url, std::chrono::milliseconds timeout, const std::atomic<bool>& cancel) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {.error = "no HTTP client"};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    // Signals would reach whichever thread they like; the time-out works without them.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, long(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &cancel);
    const CURLcode code = curl_easy_perform(curl.get());
    // Only a failed transfer is an error here; a 404 is an answer with status 404. The buffer
    // starts empty, so libcurl's general text stands in when it wrote no detail.
    if (code != CURLE_OK) return {.error = *error ? error : curl_easy_strerror(code)};
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return {.status = status};
}

}  // namespace

HttpClient::HttpClient(std::chrono::milliseconds timeout) : _timeout(timeout) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    *_cancel = true;
}

void HttpClient::CancelAll() {
    *_cancel = true;
    // Running jobs share the old flag, which stays true for them; resetting it in place could
    // revive a request that had not yet looked.
    _cancel = std::make_shared<std::atomic<bool>>(false);
}

bool HttpClient::IsWebAddress(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':') + 1));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool web = (scheme == "http:" || scheme == "https:") && url.substr(scheme.size()).starts_with("//");
    return web && url.size() > scheme.size() + 2 &&
           std::ranges::none_of(url, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

void HttpClient::Head(const std::string& url, engine::LifeToken owner, std::function<void(HttpResponse)> answer) {
    if (!IsWebAddress(url)) {
        engine::PostToMainThread(owner, [answer = std::move(answer), url] {
            answer({.error = url.empty() ? "no address is set" : "not an http or https address"});
        });
        return;
    }
    engine::ScheduleJob([url, owner, timeout = _timeout, cancel = _cancel, answer = std::move(answer)] {
        HttpResponse response = SendHead(url, timeout, *cancel);
        if (*cancel) return;
        engine::PostToMainThread(owner, [answer, response = std::move(response)] { answer(response); });
    });
}

}  // namespace platform
