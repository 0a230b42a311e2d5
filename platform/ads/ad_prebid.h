#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"

namespace platform {

// A bid, handed unchanged to the mediation service with the load it precedes.
struct PrebidResponse {
    std::string slotId;
    std::string bid;
};
struct PrebidError {
    int code = 0;
    std::string message;
};

// Our stand-in for the pre-bid service: it answers each request after a moment with a bid of our house ads, or, when
// the build's "ads" settings turn fill off, with an error.
class AdPrebid : public engine::Entity {
public:
    explicit AdPrebid(bool fill = true, double answerSeconds = 0.3) : _fill(fill), _answerSeconds(answerSeconds) {}

    void Initialize(std::string appId) { _appId = std::move(appId); }
    void SetLogging(bool on) { _logging = on; }
    void SetTestMode(bool on) { _testMode = on; }
    void SetUseGeoLocation(bool on) { _useGeoLocation = on; }
    // The mediation platform the bids are for.
    void SetAdNetworkInfo(std::string network) { _network = std::move(network); }
    bool IsInitialized() const { return !_appId.empty(); }
    const std::string& Network() const { return _network; }

    enum class Kind { Banner, Video };
    // One request for a slot. It answers once, while the request is kept; a disposed or dropped one not at all.
    class Request {
    public:
        Kind kind = Kind::Video;
        int width = 0;
        int height = 0;
        std::string slotId;
        std::function<void(const PrebidResponse&)> onSuccess;
        std::function<void(const PrebidError&)> onFailure;

        void LoadAd();
        // Drops the request's fetching, as a banner does before it asks again.
        void DisposeFetchManager() { _life.reset(); }

    private:
        friend class AdPrebid;
        AdPrebid* _service = nullptr;
        std::unique_ptr<engine::Entity> _life;
    };
    std::shared_ptr<Request> MakeRequest(Kind kind, int width, int height, std::string slotId);

private:
    std::string _appId;
    std::string _network;
    bool _fill;
    double _answerSeconds;
    bool _logging = false;
    bool _testMode = false;
    bool _useGeoLocation = false;
};

}  // namespace platform
