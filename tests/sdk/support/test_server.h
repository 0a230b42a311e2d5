#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <grpcpp/grpcpp.h>

#include "analytics/analytics.grpc.pb.h"
#include "gameconfig/config/v6/services/config.grpc.pb.h"
#include "gameconfig/country/v1/country.grpc.pb.h"
#include "gameconfig/gdpr/v1/services/gdpr.grpc.pb.h"
#include "gameconfig/postinit/v2/services/postinit.grpc.pb.h"

namespace kivra::testing {

// A certificate and its key, made for the tests by openssl.
struct Certificate {
    std::string certificate;
    std::string key;
};

// Made once for the process. The client trusts the first two (they are gRPC's root store here) and not the third. The
// trusted one and the untrusted one name this host ("localhost" and 127.0.0.1), the other one another host. The
// proxies of the environment are switched off too, since they would take even loopback calls.
const Certificate& TrustedCertificate();
const Certificate& OtherHostCertificate();
const Certificate& UntrustedCertificate();

// The game-config and tracker services on loopback over TLS, answering as each test scripts them and keeping what
// they were sent. Thread-safe: gRPC runs the handlers on its own threads.
class TestServer {
public:
    struct Answer {
        enum class Kind { Reply, Fail, Hang, Garbage };
        Kind kind = Kind::Reply;
        grpc::StatusCode code = grpc::StatusCode::UNAVAILABLE;
    };
    static Answer Reply() { return {}; }
    static Answer Fail(grpc::StatusCode code = grpc::StatusCode::UNAVAILABLE) { return {Answer::Kind::Fail, code}; }
    // Holds the call until it is cancelled or released.
    static Answer Hang() { return {Answer::Kind::Hang}; }
    // Bytes that do not parse as the reply; only the config service's Get sends them.
    static Answer Garbage() { return {Answer::Kind::Garbage}; }

    explicit TestServer(const Certificate& certificate = TrustedCertificate());
    ~TestServer();

    // By address: a name would go through the resolver, whose library leaks a little on every lookup.
    std::string Endpoint() const { return "127.0.0.1:" + std::to_string(_port); }
    int Port() const { return _port; }

    // The answers of a method's next calls in turn ("Get", "PostInit", "Track", ...); the last one repeats.
    void Script(const std::string& method, std::vector<Answer> answers);
    void SetConfigReply(gameconfig::v6::config::resources::Config reply);
    void SetTrackReply(analyticspb::EventResponse reply);

    int Calls(const std::string& method) const;
    // Held calls that the client cancelled.
    int Cancelled() const;
    // Answers every held call as a Reply would.
    void ReleaseHeld();

    std::vector<gameconfig::v6::config::services::GetConfigRequest> ConfigRequests() const;
    std::vector<gameconfig::v2::postinit::services::PostInitRequest> PostInitRequests() const;
    std::vector<gameconfig::v1::gdpr::services::GiveConsentRequest> ConsentRequests() const;
    std::vector<analyticspb::Event> Tracked() const;
    std::vector<analyticspb::Events> Batches() const;

    class Held;

private:
    struct Services;

    Answer Next(const std::string& method);
    // Runs the answer: fill writes the reply; Hang returns a held reactor.
    grpc::ServerUnaryReactor* Respond(grpc::CallbackServerContext* context, const std::string& method,
                                      const std::function<void(bool garbage)>& fill);

    mutable std::recursive_mutex _mutex;
    std::map<std::string, std::vector<Answer>> _scripts;
    std::map<std::string, int> _calls;
    std::vector<Held*> _held;
    int _cancelled = 0;
    gameconfig::v6::config::resources::Config _configReply;
    analyticspb::EventResponse _trackReply;
    std::vector<gameconfig::v6::config::services::GetConfigRequest> _configRequests;
    std::vector<gameconfig::v2::postinit::services::PostInitRequest> _postInitRequests;
    std::vector<gameconfig::v1::gdpr::services::GiveConsentRequest> _consentRequests;
    std::vector<analyticspb::Event> _tracked;
    std::vector<analyticspb::Events> _batches;

    std::unique_ptr<Services> _services;
    std::unique_ptr<grpc::Server> _server;
    int _port = 0;
};

// A loopback port that nothing listens on.
int ClosedPort();

}  // namespace kivra::testing
