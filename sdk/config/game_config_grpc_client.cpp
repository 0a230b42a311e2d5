#include "sdk/config/game_config_grpc_client.h"

#include "gameconfig/config/v6/services/config.grpc.pb.h"
#include "gameconfig/country/v1/country.grpc.pb.h"
#include "gameconfig/crosspromo/v1/services/promo.grpc.pb.h"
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
namespace crosspromo = gameconfig::v1::crosspromo::services;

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

}  // namespace

struct GameConfigGRPCClient::Impl {
    std::shared_ptr<grpc::Channel> connection;
    std::unique_ptr<config::services::ConfigService::Stub> client;
    std::unique_ptr<crosspromo::CrossPromoService::Stub> crossClient;
    std::unique_ptr<exchange::ExchangeService::Stub> exchangeClient;
    std::unique_ptr<country::CountryService::Stub> countryClient;
    std::unique_ptr<postinit::PostInitService::Stub> postInitClient;
    std::unique_ptr<gdpr::GDPRService::Stub> gdprClient;
    std::unique_ptr<rpc::Calls> calls = std::make_unique<rpc::Calls>();

    bool Connected() const { return connection != nullptr; }
};

GameConfigGRPCClient::GameConfigGRPCClient() : _impl(std::make_unique<Impl>()) {}

GameConfigGRPCClient::~GameConfigGRPCClient() {
    _impl->calls.reset();
}

void GameConfigGRPCClient::Init() {
    auto& i = *_impl;
    i.calls = std::make_unique<rpc::Calls>();
    i.connection = rpc::MakeChannel(Platform::Endpoint("game_config"));
    if (!i.connection) return;
    i.client = config::services::ConfigService::NewStub(i.connection);
    i.crossClient = crosspromo::CrossPromoService::NewStub(i.connection);
    i.exchangeClient = exchange::ExchangeService::NewStub(i.connection);
    i.countryClient = country::CountryService::NewStub(i.connection);
    i.postInitClient = postinit::PostInitService::NewStub(i.connection);
    i.gdprClient = gdpr::GDPRService::NewStub(i.connection);
}

void GameConfigGRPCClient::RequestGameConfigAsync(const config::services::GetConfigRequest& request,
                                                  std::function<void(const config::resources::Config&)> onResponse,
                                                  std::function<void()> onError) {
    auto* stub = _impl->client.get();
    auto failed = [onError](std::string_view message) {
        Log::Instance().Debug(fmt::format("GameConfig request failed with {}", message), "RequestGameConfigAsync");
        if (onError) onError();
    };
    _impl->calls->Unary<config::services::GetConfigRequest, config::resources::Config>(
        _impl->Connected(), request, kConfigDeadlineSeconds,
        [stub](auto* context, auto* req, auto* reply, auto done) { stub->async()->Get(context, req, reply, done); },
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
    auto* stub = _impl->countryClient.get();
    _impl->calls->Unary<country::FindMeRequest, country::FindMeResponse>(
        _impl->Connected(), country::FindMeRequest{}, kFindMeDeadlineSeconds,
        [stub](auto* context, auto* req, auto* reply, auto end) { stub->async()->FindMe(context, req, reply, end); },
        ReplyOrFailure(std::move(done)));
}

void GameConfigGRPCClient::PostInit(const postinit::PostInitRequest& request, double deadlineSeconds,
                                    std::function<void(std::optional<platform::Failure>)> done) {
    auto* stub = _impl->postInitClient.get();
    _impl->calls->Unary<postinit::PostInitRequest, postinit::Nothing>(
        _impl->Connected(), request, deadlineSeconds,
        [stub](auto* context, auto* req, auto* reply, auto end) { stub->async()->PostInit(context, req, reply, end); },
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
    auto* stub = _impl->postInitClient.get();
    _impl->calls->Unary<postinit::GetConversionValueRequest, postinit::ConversionValue>(
        _impl->Connected(), request, 0,
        [stub](auto* context, auto* req, auto* reply, auto end) {
            stub->async()->GetConversionValue(context, req, reply, end);
        },
        ReplyOrFailure(std::move(done)));
}

void GameConfigGRPCClient::GiveConsent(const gdpr::GiveConsentRequest& request) {
    auto* stub = _impl->gdprClient.get();
    _impl->calls->Unary<gdpr::GiveConsentRequest, gdpr::Nothing>(
        _impl->Connected(), request, 0,
        [stub](auto* context, auto* req, auto* reply, auto end) {
            stub->async()->GiveConsent(context, req, reply, end);
        },
        [](const grpc::Status& status, const gdpr::Nothing&) {
            if (!status.ok()) Log::Instance().Debug(rpc::FailureOf(status).message, "GiveConsent");
        });
}

void GameConfigGRPCClient::ConvertCurrency(const exchange::ConvertRequest& request,
                                           Done<exchange::ConvertResponse> done) {
    auto* stub = _impl->exchangeClient.get();
    _impl->calls->Unary<exchange::ConvertRequest, exchange::ConvertResponse>(
        _impl->Connected(), request, kConvertDeadlineSeconds,
        [stub](auto* context, auto* req, auto* reply, auto end) { stub->async()->Convert(context, req, reply, end); },
        ReplyOrFailure(std::move(done)));
}

void GameConfigGRPCClient::Quit() {
    _impl->calls->CancelAll();
}

int GameConfigGRPCClient::CallsInFlight() const {
    return _impl->calls->InFlight();
}

}  // namespace kivra
