#include "sdk/config/game_config_grpc_client.h"

#include "gameconfig/config/v6/services/config.grpc.pb.h"
#include "gameconfig/country/v1/country.grpc.pb.h"
#include "gameconfig/exchange/v1/exchange.grpc.pb.h"
#include "gameconfig/gdpr/v1/services/gdpr.grpc.pb.h"
#include "gameconfig/postinit/v2/services/postinit.grpc.pb.h"
#include "sdk/config/rpc.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"

namespace kivra {
namespace {

namespace config = gameconfig::v6::config;
namespace postinit = gameconfig::v2::postinit::services;
namespace country = gameconfig::v1::country::services;
namespace gdpr = gameconfig::v1::gdpr::services;
namespace exchange = gameconfig::v1::exchange::services;

// Hands a call's end to a Done callback: the reply when the status is OK, else the failure. A reply that came with an
// error status may be partly filled, so it never reaches the callback.
template <class Reply>
std::function<void(const grpc::Status&, const Reply&)> ReplyOrFailure(GameConfigGRPCClient::Done<Reply> done) {
    return [done = std::move(done)](const grpc::Status& status, const Reply& reply) {
        if (!done) return;
        if (status.ok()) {
            done(&reply, nullptr);
        } else {
            const auto failure = rpc::FailureOf(status);
            done(nullptr, &failure);
        }
    };
}

// The services' method paths; their stubs' asynchronous form would hand a reply that does not parse back as OK.
struct Methods {
    const std::string get = rpc::MethodPath(config::services::ConfigService::service_full_name(), "Get");
    const std::string findMe = rpc::MethodPath(country::CountryService::service_full_name(), "FindMe");
    const std::string postInit = rpc::MethodPath(postinit::PostInitService::service_full_name(), "PostInit");
    const std::string conversionValue =
        rpc::MethodPath(postinit::PostInitService::service_full_name(), "GetConversionValue");
    const std::string giveConsent = rpc::MethodPath(gdpr::GDPRService::service_full_name(), "GiveConsent");
    const std::string convert = rpc::MethodPath(exchange::ExchangeService::service_full_name(), "Convert");
};

const Methods& Paths() {
    static const Methods methods;
    return methods;
}

}  // namespace

struct GameConfigGRPCClient::Impl {
    std::shared_ptr<grpc::Channel> connection;
    // Every service of the endpoint is called through this one stub on the one channel.
    std::unique_ptr<grpc::GenericStub> stub;
    std::unique_ptr<rpc::Calls> calls = std::make_unique<rpc::Calls>();
};

GameConfigGRPCClient::GameConfigGRPCClient() : _impl(std::make_unique<Impl>()) {}

GameConfigGRPCClient::~GameConfigGRPCClient() {
    _impl->calls.reset();
}

void GameConfigGRPCClient::Init() {
    auto& i = *_impl;
    i.calls = std::make_unique<rpc::Calls>();
    i.connection = rpc::MakeChannel(Platform::Endpoint("game_config"));
    i.stub = i.connection ? std::make_unique<grpc::GenericStub>(i.connection) : nullptr;
}

void GameConfigGRPCClient::RequestGameConfigAsync(const config::services::GetConfigRequest& request,
                                                  std::function<void(const config::resources::Config&)> onResponse,
                                                  std::function<void()> onError) {
    auto failed = [onError](std::string_view message) {
        Log::Instance().Debug(fmt::format("GameConfig request failed with {}", message), "RequestGameConfigAsync");
        if (onError) onError();
    };
    _impl->calls->Unary<config::resources::Config>(
        _impl->stub.get(), Paths().get, request, kConfigDeadlineSeconds,
        [onResponse, failed](const grpc::Status& status, const config::resources::Config& reply) {
            if (!status.ok()) return failed(rpc::FailureOf(status).message);
            try {
                if (onResponse) onResponse(reply);
            } catch (const std::exception& e) {
                failed(e.what());
            }
        });
}

void GameConfigGRPCClient::FindMe(Done<country::FindMeResponse> done) {
    _impl->calls->Unary<country::FindMeResponse>(_impl->stub.get(), Paths().findMe, country::FindMeRequest{},
                                                 kFindMeDeadlineSeconds, ReplyOrFailure(std::move(done)));
}

void GameConfigGRPCClient::PostInit(const postinit::PostInitRequest& request, double deadlineSeconds,
                                    std::function<void(std::optional<platform::Failure>)> done) {
    _impl->calls->Unary<postinit::Nothing>(
        _impl->stub.get(), Paths().postInit, request, deadlineSeconds,
        [done = std::move(done)](const grpc::Status& status, const postinit::Nothing&) {
            if (!done) return;
            if (status.ok())
                done(std::nullopt);
            else
                done(rpc::FailureOf(status));
        });
}

void GameConfigGRPCClient::GetConversionValue(const postinit::GetConversionValueRequest& request,
                                              Done<postinit::ConversionValue> done) {
    _impl->calls->Unary<postinit::ConversionValue>(_impl->stub.get(), Paths().conversionValue, request, 0,
                                                   ReplyOrFailure(std::move(done)));
}

void GameConfigGRPCClient::GiveConsent(const gdpr::GiveConsentRequest& request, std::function<void(bool sent)> ended) {
    _impl->calls->Unary<gdpr::Nothing>(_impl->stub.get(), Paths().giveConsent, request, 0,
                                       [ended = std::move(ended)](const grpc::Status& status, const gdpr::Nothing&) {
                                           if (!status.ok())
                                               Log::Instance().Debug(rpc::FailureOf(status).message, "GiveConsent");
                                           if (ended) ended(status.ok());
                                       });
}

void GameConfigGRPCClient::ConvertCurrency(const exchange::ConvertRequest& request,
                                           Done<exchange::ConvertResponse> done) {
    _impl->calls->Unary<exchange::ConvertResponse>(_impl->stub.get(), Paths().convert, request, kConvertDeadlineSeconds,
                                                   ReplyOrFailure(std::move(done)));
}

void GameConfigGRPCClient::Quit() {
    _impl->calls->CancelAll();
}

int GameConfigGRPCClient::CallsInFlight() const {
    return _impl->calls->InFlight();
}

}  // namespace kivra
