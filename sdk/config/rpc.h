#pragma once

// gRPC's headers are heavy and clash with X11: include this header in .cpp files only.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/message_lite.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

#include "engine/core/jobs.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "platform/retry/circuit_breaker.h"

namespace kivra::rpc {

// The channel target of an endpoint of the settings: "host[:port]", port 443 when none is given.
std::string Target(std::string_view endpoint);

// A TLS channel with the default root certificates and no client certificate; the server's certificate and its host
// name are always checked. An empty endpoint makes no channel.
std::shared_ptr<grpc::Channel> MakeChannel(std::string_view endpoint);

// A status code's name as the retry warnings write it: "Unavailable", "DeadlineExceeded".
std::string StatusName(grpc::StatusCode code);
platform::Failure FailureOf(const grpc::Status& status);
// A channel state's name: "Idle", "Connecting", "Ready", "TransientFailure", "Shutdown".
std::string ChannelStateName(grpc_connectivity_state state);

// A method's path: "/" service "/" method.
std::string MethodPath(std::string_view service, std::string_view method);

// The unary calls one client has in flight. Calls go by method path through the channel's generic stub, which hands
// the reply over as bytes: they are read here, so that a reply that does not parse is a failure and never a partly
// filled message. Each call's end is handed to the main thread, where its handler runs while these calls live and
// have not been cancelled. A deadline is measured on the engine's real-time clock as well as by gRPC, so that a test
// clock can run it out. Main thread only, except for gRPC's own threads.
class Calls {
public:
    Calls();
    ~Calls();
    Calls(const Calls&) = delete;
    Calls& operator=(const Calls&) = delete;

    // Starts a call; finished(status, reply) runs on the main thread when it ends (the reply is empty unless the
    // status is OK). Without a stub (no endpoint) the call fails at a coming frame with Unavailable. A deadline of 0
    // means none.
    template <class Reply>
    void Unary(grpc::GenericStub* stub, const std::string& method, const google::protobuf::MessageLite& request,
               double deadlineSeconds, std::function<void(const grpc::Status&, const Reply&)> finished);

    // Cancels every call in flight, with or without a deadline, and returns once gRPC has let go of them (at most
    // kCancelWait). No handler runs after it, and later calls are dropped.
    void CancelAll();
    int InFlight() const;

    static constexpr std::chrono::milliseconds kCancelWait{400};
    static constexpr std::string_view kNoEndpoint = "No endpoint is set for this service";
    static constexpr std::string_view kUnreadable = "The reply could not be read";

private:
    struct CallBase {
        grpc::ClientContext context;
        grpc::ByteBuffer request;
        grpc::ByteBuffer response;
        std::atomic<bool> timedOut = false;
        bool abandoned = false;
        engine::RoutineHandle deadline;
    };
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
        std::vector<std::shared_ptr<CallBase>> live;
        bool closed = false;
    };

    void Track(const std::shared_ptr<CallBase>& call, double deadlineSeconds);
    static void Ended(Shared& shared, const CallBase* call);
    static grpc::Status Translated(const CallBase& call, grpc::Status status);
    static grpc::ByteBuffer Serialized(const google::protobuf::MessageLite& message);
    static bool Parse(const grpc::ByteBuffer& bytes, google::protobuf::MessageLite& message);

    engine::Entity _owner;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

template <class Reply>
void Calls::Unary(grpc::GenericStub* stub, const std::string& method, const google::protobuf::MessageLite& request,
                  double deadlineSeconds, std::function<void(const grpc::Status&, const Reply&)> finished) {
    if (_shared->closed) return;
    if (!stub) {
        engine::PostToMainThread(_owner.Token(), [shared = _shared, finished = std::move(finished)] {
            if (!shared->closed)
                finished(grpc::Status(grpc::StatusCode::UNAVAILABLE, std::string(kNoEndpoint)), Reply{});
        });
        return;
    }
    auto call = std::make_shared<CallBase>();
    call->request = Serialized(request);
    Track(call, deadlineSeconds);
    stub->UnaryCall(
        &call->context, method, grpc::StubOptions(), &call->request, &call->response,
        [shared = _shared, call, owner = _owner.Token(), finished = std::move(finished)](grpc::Status status) {
            status = Translated(*call, std::move(status));
            engine::PostToMainThread(owner, [shared, call, status, finished] {
                if (call->deadline) engine::StopRoutine(call->deadline);
                if (call->abandoned || shared->closed) return;
                Reply reply;
                if (!status.ok()) return finished(status, reply);
                if (!Parse(call->response, reply))
                    return finished(grpc::Status(grpc::StatusCode::INTERNAL, std::string(kUnreadable)), Reply{});
                finished(status, reply);
            });
            Ended(*shared, call.get());
        });
}

}  // namespace kivra::rpc
