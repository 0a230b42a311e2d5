// A real call through every generated stub to the generated server bases on loopback. Nothing in the system serves
// these services, so the bases answer every method with UNIMPLEMENTED; the call still proves that stub and base
// agree on the path and the message encodings.

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/support/server_interceptor.h>
#include <gtest/gtest.h>

#include "analytics/analytics.grpc.pb.h"
#include "app/v1/app.grpc.pb.h"
#include "event/v1/client.grpc.pb.h"
#include "event/v1/schedule.grpc.pb.h"
#include "event/v1/view.grpc.pb.h"
#include "game/v1/services/currency.grpc.pb.h"
#include "game/v1/services/store.grpc.pb.h"
#include "gameconfig/config/v6/services/config.grpc.pb.h"
#include "gameconfig/country/v1/country.grpc.pb.h"
#include "gameconfig/crosspromo/v1/services/promo.grpc.pb.h"
#include "gameconfig/exchange/v1/exchange.grpc.pb.h"
#include "gameconfig/gdpr/v1/services/gdpr.grpc.pb.h"
#include "gameconfig/postinit/v2/services/postinit.grpc.pb.h"
#include "gameconfig/stepback/v2/services/config_service.grpc.pb.h"
#include "vantor/v1/services/cloudbuild.grpc.pb.h"

// Services that their schema only declares get no stub.
#if __has_include("gameconfig/stepback/v1/services/config_service.grpc.pb.h") ||                           \
                  __has_include(                                                                           \
                      "gameconfig/postinit/v1/services/postinit.grpc.pb.h") ||                             \
                      __has_include(                                                                       \
                          "gameconfig/config/v3/services/config.grpc.pb.h") ||                             \
                          __has_include("gameconfig/config/v4/services/config.grpc.pb.h") ||               \
                                        __has_include("gameconfig/config/v5/services/config.grpc.pb.h") || \
                                                      __has_include("vantor/v1/services/app.grpc.pb.h") || \
                                                                    __has_include("game/v1/services/time.grpc.pb.h")
#error "A service that its schema only declares has a stub"
#endif

namespace {

namespace store = okapo::game::v1::store::services;

// Both tests add this to the current time for each call, so a server that does not answer ends the
// call with DEADLINE_EXCEEDED and a failed status check instead of a hung test run.
constexpr auto kDeadline = std::chrono::seconds(10);

// Remembers the methods that reached a registered service, which an unknown path never does.
class Reached : public grpc::experimental::Interceptor {
public:
    // The path is recorded on construction, before the service method runs and its answer goes
    // out. A client that has received a base's answer can therefore already find the path in the
    // set. The lock is needed because gRPC creates interceptors on its own threads while the test
    // thread reads the set.
    Reached(std::set<std::string>& paths, std::mutex& lock, std::string path) {
        std::lock_guard guard(lock);
        paths.insert(std::move(path));
    }
    // Nothing is changed on the way through, but Proceed must still be called, since gRPC holds
    // the call at this interceptor until then.
    void Intercept(grpc::experimental::InterceptorBatchMethods* methods) override { methods->Proceed(); }
};

class ReachedFactory : public grpc::experimental::ServerInterceptorFactoryInterface {
public:
    explicit ReachedFactory(std::set<std::string>& paths, std::mutex& lock) : _paths(paths), _lock(lock) {}
    // Called for each incoming RPC; gRPC takes ownership of the returned object and deletes it
    // when the call is over. The method name arrives in wire form with its leading slash, such as
    // "/analyticspb.Tracker/Track", which is the form the tests look up.
    grpc::experimental::Interceptor* CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) override {
        return new Reached(_paths, _lock, info->method());
    }

private:
    // References to the fixture's static set and mutex, so records outlive the individual calls,
    // and the factory and the lookup work on the same data.
    std::set<std::string>& _paths;
    std::mutex& _lock;
};

// One of each generated server base, none of them overridden.
struct Bases {
    gameconfig::v6::config::services::ConfigService::Service config;
    gameconfig::v2::postinit::services::PostInitService::Service postInit;
    gameconfig::v1::country::services::CountryService::Service country;
    gameconfig::v1::exchange::services::ExchangeService::Service exchange;
    gameconfig::v1::gdpr::services::GDPRService::Service gdpr;
    gameconfig::v1::crosspromo::services::CrossPromoService::Service crossPromo;
    analyticspb::Tracker::Service tracker;
    event::v1::ClientSegmentService::Service clientSegments;
    event::v1::SegmentService::Service segments;
    event::v1::ScheduleService::Service schedule;
    gameconfig::v2::stepback::services::StepbackConfigService::Service stepback;
    lumo::vantor::proto::v1::services::CloudbuildService::Service cloudbuild;
    app::v1::AppService::Service apps;
    store::DocumentStoreService::Service documents;
    store::CurrencyService::Service currency;

    // The builder keeps plain pointers and does not take ownership, so this object must outlive
    // the server built from it. A service added as a member also has to be listed here, or its
    // paths stay unknown to the server.
    void RegisterWith(grpc::ServerBuilder& builder) {
        for (grpc::Service* service : std::initializer_list<grpc::Service*>{
                 &config, &postInit, &country, &exchange, &gdpr, &crossPromo, &tracker, &clientSegments, &segments,
                 &schedule, &stepback, &cloudbuild, &apps, &documents, &currency})
            builder.RegisterService(service);
    }
};

class Stubs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy from the environment applies even to loopback.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "grpc_proxy"})
            unsetenv(name);
        _bases = new Bases;
        grpc::ServerBuilder builder;
        // Port 0 in the address asks the system for a free port, which avoids clashes with
        // parallel runs. The chosen number is written here during BuildAndStart, so the channel
        // must be created after that call.
        int port = 0;
        builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &port);
        _bases->RegisterWith(builder);
        std::vector<std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface>> interceptors;
        interceptors.push_back(std::make_unique<ReachedFactory>(_reached, _lock));
        builder.experimental().SetInterceptorCreators(std::move(interceptors));
        _server = builder.BuildAndStart().release();
        ASSERT_NE(_server, nullptr);
        _channel = new std::shared_ptr<grpc::Channel>(
            grpc::CreateChannel("127.0.0.1:" + std::to_string(port), grpc::InsecureChannelCredentials()));
    }

    // The order matters: the client side goes first, Shutdown then ends the serving of calls, and
    // the bases go last because the server points to them until it is destroyed.
    static void TearDownTestSuite() {
        delete _channel;
        _server->Shutdown();
        delete _server;
        delete _bases;
    }

    // Inside the fixture this name hides the interceptor class of the same name, so the class is
    // created from the factory outside it.
    static bool Reached(const std::string& path) {
        std::lock_guard guard(_lock);
        return _reached.contains(path);
    }

    static inline Bases* _bases = nullptr;
    static inline grpc::Server* _server = nullptr;
    static inline std::shared_ptr<grpc::Channel>* _channel = nullptr;
    static inline std::mutex _lock;
    // Guarded by _lock and filled for the whole suite without being cleared between tests. A check
    // that a path is absent therefore needs a path that no other test calls successfully.
    static inline std::set<std::string> _reached;
};

struct StubCall {
    // A view, not a copy, so the text must outlive the entry; the string literals in the table do.
    std::string_view path;
    std::function<grpc::Status(const std::shared_ptr<grpc::Channel>&)> call;
};

// A blocking call with an empty request through the generated stub's method.
template <class Stub, class Request, class Response>
StubCall Through(std::string_view path, grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Response*)) {
    // The template arguments are deduced from the method pointer, so a table entry needs just the
    // path and the method. The path is not passed to the stub; it is kept for the later comparison
    // with what the server saw.
    return {path, [method](const std::shared_ptr<grpc::Channel>& channel) {
                Stub stub(channel);
                // A ClientContext serves a single RPC, so each call gets a new one.
                grpc::ClientContext context;
                context.set_deadline(std::chrono::system_clock::now() + kDeadline);
                Response response;
                return (stub.*method)(&context, Request(), &response);
            }};
}

// The status alone proves little, because a path unknown to the server also yields UNIMPLEMENTED.
// The lookup in the recorded paths tells the two apart: if a stub sent a path other than the
// literal beside it, the literal would be missing from the set.
TEST_F(Stubs, EveryStubReachesItsBaseWhichAnswersUnimplemented) {
    namespace gc = gameconfig;
    const StubCall calls[] = {
        Through("/gameconfig.v6.config.services.ConfigService/Get",
                &gc::v6::config::services::ConfigService::Stub::Get),
        Through("/gameconfig.v2.postinit.services.PostInitService/PostInit",
                &gc::v2::postinit::services::PostInitService::Stub::PostInit),
        Through("/gameconfig.v2.postinit.services.PostInitService/GetConversionValue",
                &gc::v2::postinit::services::PostInitService::Stub::GetConversionValue),
        Through("/gameconfig.v1.country.services.CountryService/FindMe",
                &gc::v1::country::services::CountryService::Stub::FindMe),
        Through("/gameconfig.v1.exchange.services.ExchangeService/Convert",
                &gc::v1::exchange::services::ExchangeService::Stub::Convert),
        Through("/gameconfig.v1.gdpr.services.GDPRService/GiveConsent",
                &gc::v1::gdpr::services::GDPRService::Stub::GiveConsent),
        Through("/gameconfig.v1.crosspromo.services.CrossPromoService/GetAd",
                &gc::v1::crosspromo::services::CrossPromoService::Stub::GetAd),
        Through("/analyticspb.Tracker/Track", &analyticspb::Tracker::Stub::Track),
        Through("/analyticspb.Tracker/TrackAll", &analyticspb::Tracker::Stub::TrackAll),
        Through("/event.v1.ClientSegmentService/GetSegments", &event::v1::ClientSegmentService::Stub::GetSegments),
        Through("/event.v1.ClientSegmentService/DispatchEvent", &event::v1::ClientSegmentService::Stub::DispatchEvent),
        Through("/event.v1.ClientSegmentService/Trigger", &event::v1::ClientSegmentService::Stub::Trigger),
        Through("/event.v1.SegmentService/ListSegments", &event::v1::SegmentService::Stub::ListSegments),
        Through("/event.v1.ScheduleService/Schedule", &event::v1::ScheduleService::Stub::Schedule),
        Through("/gameconfig.v2.stepback.services.StepbackConfigService/GetStepbackConfig",
                &gc::v2::stepback::services::StepbackConfigService::Stub::GetStepbackConfig),
        Through("/lumo.vantor.proto.v1.services.CloudbuildService/GetCloudbuildYAML",
                &lumo::vantor::proto::v1::services::CloudbuildService::Stub::GetCloudbuildYAML),
        Through("/app.v1.AppService/GetAppUANetworkIDs", &app::v1::AppService::Stub::GetAppUANetworkIDs),
        Through("/okapo.game.v1.store.services.DocumentStoreService/GetAllIDs",
                &store::DocumentStoreService::Stub::GetAllIDs),
        Through("/okapo.game.v1.store.services.CurrencyService/SubmitTransaction",
                &store::CurrencyService::Stub::SubmitTransaction),
    };
    for (const auto& stubCall : calls) {
        // Adds the path to any failure message; the EXPECT checks let the loop go on to the
        // remaining stubs.
        SCOPED_TRACE(stubCall.path);
        grpc::Status status = stubCall.call(*_channel);
        EXPECT_EQ(status.error_code(), grpc::StatusCode::UNIMPLEMENTED);
        EXPECT_EQ(status.error_message(), "");
        EXPECT_TRUE(Reached(std::string(stubCall.path)));
    }
}

// The counterpart to the test above: it shows that the recorded set does not simply contain
// whatever a client sends.
TEST_F(Stubs, UnknownPathReachesNoBase) {
    // The generic stub sends raw bytes to any path given as text, which the generated stubs cannot
    // do.
    grpc::GenericStub stub(*_channel);
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + kDeadline);
    // A zero-length body is also what an empty protobuf message encodes to, so the request matches
    // those of the other test.
    grpc::Slice empty;
    grpc::ByteBuffer request(&empty, 1), response;
    grpc::Status status;
    bool done = false;
    std::mutex lock;
    std::condition_variable ended;
    // Differs from the real method GetAllIDs just in the case of the last letters, "Ids" for
    // "IDs"; gRPC paths are case-sensitive.
    const std::string path = "/okapo.game.v1.store.services.DocumentStoreService/GetAllIds";
    // Returns at once, and the callback runs later on a gRPC thread. It captures the locals by
    // reference, so the test must not leave this scope before the callback has signalled.
    stub.UnaryCall(&context, path, grpc::StubOptions(), &request, &response, [&](grpc::Status answer) {
        std::lock_guard guard(lock);
        status = answer;
        done = true;
        // Notifying while the lock is held keeps the waiting test from returning and destroying
        // the condition variable during this call.
        ended.notify_one();
    });
    std::unique_lock wait(lock);
    // The predicate covers an answer that came before the wait began, as well as spurious wakeups.
    // The deadline ensures that the callback eventually comes.
    ended.wait(wait, [&] { return done; });
    EXPECT_EQ(status.error_code(), grpc::StatusCode::UNIMPLEMENTED);
    EXPECT_FALSE(Reached(path));
}

}  // namespace
