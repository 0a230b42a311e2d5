/*
 * Answers gRPC calls over TLS on loopback with what a test has scripted. Most handlers first
 * record the request, then give Respond a fill function that writes the reply; Respond asks Next
 * which answer is due and completes, fails or holds the call. A held call waits as a Held reactor
 * until the client cancels it or ReleaseHeld runs its fill. One recursive mutex guards the
 * scripts, counters, records and held calls, since gRPC threads and the test both use them. The
 * certificates have to exist, and the root store variable has to be set, before the process opens
 * its first TLS channel.
 */
#include "tests/sdk/support/test_server.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kivra::testing {
namespace {

namespace fs = std::filesystem;
namespace config = gameconfig::v6::config;
namespace postinit = gameconfig::v2::postinit::services;
namespace country = gameconfig::v1::country::services;
namespace gdpr = gameconfig::v1::gdpr::services;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes a self-signed certificate with an unencrypted key; names is the subjectAltName list that
// clients check the host against. Only the two paths are quoted in the shell command, so name and
// names must hold no spaces or shell characters.
Certificate Make(const fs::path& folder, const std::string& name, const std::string& names) {
    const auto cert = folder / (name + ".pem");
    const auto key = folder / (name + ".key");
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500 "
        "-subj /CN=" +
        name + " -addext subjectAltName=" + names + " -keyout '" + key.string() + "' -out '" + cert.string() +
        "' 2>/dev/null";
    // The command's error output is discarded, so a nonzero result is the only sign of failure,
    // whether openssl is missing or refused the arguments.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a test certificate");
    return {ReadAll(cert), ReadAll(key)};
}

struct Certificates {
    Certificate trusted;
    Certificate otherHost;
    Certificate untrusted;
};

// The folder of the certificates' files, removed when the tests end.
struct Folder {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path path = fs::temp_directory_path() / ("tincture-tls-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the process.
        fs::remove_all(path, ignored);
    }
};

// The static is initialised once, even if several threads ask at the same time. If making a
// certificate throws, it stays unset and the next call tries again.
const Certificates& Made() {
    static const Certificates made = [] {
        for (const char* proxy :
             {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "grpc_proxy", "all_proxy", "ALL_PROXY"})
            unsetenv(proxy);
        // Static, so that the files outlive this lambda: gRPC opens roots.pem later, when the
        // first channel is made.
        static const Folder files;
        const fs::path& folder = files.path;
        Certificates certificates{Make(folder, "trusted", "DNS:localhost,IP:127.0.0.1"),
                                  Make(folder, "other-host", "DNS:elsewhere.test"),
                                  Make(folder, "untrusted", "DNS:localhost,IP:127.0.0.1")};
        // gRPC reads its root store from here once, at its first TLS channel.
        std::ofstream(folder / "roots.pem") << certificates.trusted.certificate << certificates.otherHost.certificate;
        // The temporary stream above is closed by now, so the file is complete when its path is
        // published. With otherHost among the roots, a client refuses it for its host name alone,
        // while untrusted has the right names and fails for lack of trust. The final 1 replaces a
        // value already in the environment.
        setenv("GRPC_DEFAULT_SSL_ROOTS_FILE_PATH", (folder / "roots.pem").c_str(), 1);
        return certificates;
    }();
    return made;
}

// A message may arrive split over several slices, so they are joined in order before parsing.
std::string Bytes(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    (void)buffer.Dump(&slices);
    std::string bytes;
    for (auto& slice : slices) bytes.append(reinterpret_cast<const char*>(slice.begin()), slice.size());
    return bytes;
}

grpc::ByteBuffer Buffer(const std::string& bytes) {
    grpc::Slice slice(bytes);
    return grpc::ByteBuffer(&slice, 1);
}

// A length-delimited field whose length runs past the end of the message.
constexpr char kGarbage[] = "\x0a\x7f\x0a\x02zz";

}  // namespace

const Certificate& TrustedCertificate() {
    return Made().trusted;
}

const Certificate& OtherHostCertificate() {
    return Made().otherHost;
}

const Certificate& UntrustedCertificate() {
    return Made().untrusted;
}

// A call held open until the client cancels it or the test releases it.
class TestServer::Held final : public grpc::ServerUnaryReactor {
public:
    // Keeps its own copy of fill, because the reply is written long after the handler has
    // returned.
    Held(TestServer& server, std::function<void(bool)> fill) : _server(server), _fill(std::move(fill)) {}

    void Release() {
        // Release and OnCancel can race on different threads. The exchange lets just the first of
        // them call Finish, which a reactor accepts only once.
        if (_finished.exchange(true)) return;
        _fill(false);
        Finish(grpc::Status::OK);
    }
    void OnCancel() override {
        {
            // Counted before _finished is looked at, so a cancellation counts even when Release
            // got there first.
            std::lock_guard lock(_server._mutex);
            ++_server._cancelled;
        }
        if (!_finished.exchange(true)) Finish(grpc::Status::CANCELLED);
    }
    // The last callback gRPC makes on a reactor, so the object may delete itself here. It leaves
    // _held first, under the lock, so ReleaseHeld cannot meet a dead pointer.
    void OnDone() override {
        {
            std::lock_guard lock(_server._mutex);
            std::erase(_server._held, this);
        }
        delete this;
    }

private:
    TestServer& _server;
    std::function<void(bool)> _fill;
    std::atomic<bool> _finished = false;
};

struct TestServer::Services {
    // Get is handled raw, as bytes in both directions, because a typed handler could not send a
    // reply that fails to parse. The request therefore has to be parsed by hand.
    struct ConfigHandler final
        : config::services::ConfigService::WithRawCallbackMethod_Get<config::services::ConfigService::Service> {
        TestServer* server = nullptr;
        grpc::ServerUnaryReactor* Get(grpc::CallbackServerContext* context, const grpc::ByteBuffer* request,
                                      grpc::ByteBuffer* response) override {
            config::services::GetConfigRequest parsed;
            parsed.ParseFromString(Bytes(*request));
            {
                // Recorded before the answer is chosen, so requests that are then failed or held
                // are kept too.
                std::lock_guard lock(server->_mutex);
                server->_configRequests.push_back(parsed);
            }
            // For a held call this runs at release, so it sends the _configReply set by then, not
            // the one at arrival. ReleaseHeld already owns the mutex at that point, and the lock
            // below needs it to be recursive. The garbage length leaves out the literal's closing
            // zero.
            return server->Respond(context, "Get", [this, response](bool garbage) {
                std::lock_guard lock(server->_mutex);
                *response = Buffer(garbage ? std::string(kGarbage, sizeof kGarbage - 1)
                                           : server->_configReply.SerializeAsString());
            });
        }
    };
    struct PostInitHandler final : postinit::PostInitService::CallbackService {
        TestServer* server = nullptr;
        grpc::ServerUnaryReactor* PostInit(grpc::CallbackServerContext* context,
                                           const postinit::PostInitRequest* request, postinit::Nothing*) override {
            {
                std::lock_guard lock(server->_mutex);
                server->_postInitRequests.push_back(*request);
            }
            return server->Respond(context, "PostInit", [](bool) {});
        }
        // Keeps no request; a test can see these calls only through Calls("GetConversionValue").
        grpc::ServerUnaryReactor* GetConversionValue(grpc::CallbackServerContext* context,
                                                     const postinit::GetConversionValueRequest*,
                                                     postinit::ConversionValue* reply) override {
            return server->Respond(context, "GetConversionValue", [reply](bool) { reply->set_value(5); });
        }
    };
    struct CountryHandler final : country::CountryService::CallbackService {
        TestServer* server = nullptr;
        grpc::ServerUnaryReactor* FindMe(grpc::CallbackServerContext* context, const country::FindMeRequest*,
                                         country::FindMeResponse* reply) override {
            return server->Respond(context, "FindMe", [reply](bool) { reply->set_country("IL"); });
        }
    };
    struct ConsentHandler final : gdpr::GDPRService::CallbackService {
        TestServer* server = nullptr;
        grpc::ServerUnaryReactor* GiveConsent(grpc::CallbackServerContext* context,
                                              const gdpr::GiveConsentRequest* request, gdpr::Nothing*) override {
            {
                std::lock_guard lock(server->_mutex);
                server->_consentRequests.push_back(*request);
            }
            return server->Respond(context, "GiveConsent", [](bool) {});
        }
    };
    struct TrackerHandler final : analyticspb::Tracker::CallbackService {
        TestServer* server = nullptr;
        grpc::ServerUnaryReactor* Track(grpc::CallbackServerContext* context, const analyticspb::Event* request,
                                        analyticspb::EventResponse* reply) override {
            {
                std::lock_guard lock(server->_mutex);
                server->_tracked.push_back(*request);
            }
            return server->Respond(context, "Track", [this, reply](bool) {
                std::lock_guard lock(server->_mutex);
                *reply = server->_trackReply;
            });
        }
        // Batches are kept apart from single events: what arrives here shows up in Batches(), not
        // in Tracked().
        grpc::ServerUnaryReactor* TrackAll(grpc::CallbackServerContext* context, const analyticspb::Events* request,
                                           analyticspb::EventResponse* reply) override {
            {
                std::lock_guard lock(server->_mutex);
                server->_batches.push_back(*request);
            }
            return server->Respond(context, "TrackAll", [this, reply](bool) {
                std::lock_guard lock(server->_mutex);
                *reply = server->_trackReply;
            });
        }
    };

    ConfigHandler config;
    PostInitHandler postInit;
    CountryHandler country;
    ConsentHandler consent;
    TrackerHandler tracker;
};

// The certificate passed in need not come from Made(), so the call below makes sure that the roots
// and proxy settings are in place before a client connects.
TestServer::TestServer(const Certificate& certificate) : _services(std::make_unique<Services>()) {
    (void)TrustedCertificate();
    _trackReply.set_success(true);
    _services->config.server = this;
    _services->postInit.server = this;
    _services->country.server = this;
    _services->consent.server = this;
    _services->tracker.server = this;

    grpc::SslServerCredentialsOptions tls;
    // The pair is key first, then certificate. Both are strings, so swapping them would still
    // compile.
    tls.pem_key_cert_pairs.push_back({certificate.key, certificate.certificate});
    grpc::ServerBuilder builder;
    // Port 0 lets the system pick a free port, which BuildAndStart writes to _port.
    builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(tls), &_port);
    // The builder keeps plain pointers to the handlers. _services is declared before _server, so
    // the handlers are destroyed after the server that uses them.
    builder.RegisterService(&_services->config);
    builder.RegisterService(&_services->postInit);
    builder.RegisterService(&_services->country);
    builder.RegisterService(&_services->consent);
    builder.RegisterService(&_services->tracker);
    _server = builder.BuildAndStart();
    if (!_server || _port == 0) throw std::runtime_error("the test server did not start");
}

TestServer::~TestServer() {
    // Calls still open after one second are cancelled, which also ends the held ones through
    // OnCancel; without a deadline they would block here forever. The members are still alive
    // during this, as OnDone needs _mutex and _held.
    _server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(1));
    _server->Wait();
}

void TestServer::Script(const std::string& method, std::vector<Answer> answers) {
    std::lock_guard lock(_mutex);
    _scripts[method] = std::move(answers);
}

void TestServer::SetConfigReply(config::resources::Config reply) {
    std::lock_guard lock(_mutex);
    _configReply = std::move(reply);
}

void TestServer::SetTrackReply(analyticspb::EventResponse reply) {
    std::lock_guard lock(_mutex);
    _trackReply = std::move(reply);
}

// Counts the call and picks its answer in one locked step. With the script {Fail, Reply}, call 0
// gets Fail, call 1 gets Reply, and call 2 gets index min(2, 1) = 1, Reply again. A method without
// a script gets Reply.
TestServer::Answer TestServer::Next(const std::string& method) {
    std::lock_guard lock(_mutex);
    const int call = _calls[method]++;
    auto& script = _scripts[method];
    if (script.empty()) return Reply();
    return script[std::min<std::size_t>(call, script.size() - 1)];
}

grpc::ServerUnaryReactor* TestServer::Respond(grpc::CallbackServerContext* context, const std::string& method,
                                              const std::function<void(bool garbage)>& fill) {
    // Asked exactly once per call, so Calls counts failed and held calls as well, from the moment
    // they arrive.
    const Answer answer = Next(method);
    if (answer.kind == Answer::Kind::Hang) {
        // Nothing here owns the reactor; it deletes itself in OnDone.
        auto* held = new Held(*this, fill);
        std::lock_guard lock(_mutex);
        _held.push_back(held);
        return held;
    }
    auto* reactor = context->DefaultReactor();
    if (answer.kind == Answer::Kind::Fail) {
        reactor->Finish(grpc::Status(answer.code, "scripted failure"));
    } else {
        // Only the config service's Get acts on the flag; the other methods write their normal
        // reply for Garbage.
        fill(answer.kind == Answer::Kind::Garbage);
        reactor->Finish(grpc::Status::OK);
    }
    return reactor;
}

int TestServer::Calls(const std::string& method) const {
    std::lock_guard lock(_mutex);
    auto found = _calls.find(method);
    return found == _calls.end() ? 0 : found->second;
}

int TestServer::Cancelled() const {
    std::lock_guard lock(_mutex);
    return _cancelled;
}

void TestServer::ReleaseHeld() {
    // Under the lock, so that no held call is done and deleted while it is being released.
    std::lock_guard lock(_mutex);
    // A copy, because OnDone erases from _held and the recursive mutex would let it do so on this
    // very thread in the middle of the loop.
    const auto held = _held;
    for (auto* call : held) call->Release();
}

// Like the getters below, returns a copy made under the lock, so a test can read it while handlers
// go on appending.
std::vector<config::services::GetConfigRequest> TestServer::ConfigRequests() const {
    std::lock_guard lock(_mutex);
    return _configRequests;
}

std::vector<gdpr::GiveConsentRequest> TestServer::ConsentRequests() const {
    std::lock_guard lock(_mutex);
    return _consentRequests;
}

std::vector<postinit::PostInitRequest> TestServer::PostInitRequests() const {
    std::lock_guard lock(_mutex);
    return _postInitRequests;
}

std::vector<analyticspb::Event> TestServer::Tracked() const {
    std::lock_guard lock(_mutex);
    return _tracked;
}

std::vector<analyticspb::Events> TestServer::Batches() const {
    std::lock_guard lock(_mutex);
    return _batches;
}

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket without ever listening, so connections to it are refused.
int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    // The port is stored in network byte order: 8080 is 0x1F90, which a little-endian machine
    // would read as 0x901F, or 36895, without the conversion.
    return ntohs(address.sin_port);
}

}  // namespace kivra::testing
