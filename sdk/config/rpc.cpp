/*
 * Turns endpoints into TLS channels, messages into bytes and back, and statuses into text, and
 * keeps account of the calls in flight. A call enters the shared live list in Track and leaves it
 * in Ended, which gRPC's completion callback runs after posting the result to the main thread. The
 * callback co-owns that shared state, so the list and its mutex outlive Calls if a call ends late.
 * CancelAll closes the state first, then cancels, then waits for the list to empty.
 */
#include "sdk/config/rpc.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/time.h"

namespace kivra::rpc {
namespace {

constexpr std::string_view kDefaultPort = "443";

// Each channel keeps its own connections: a connection refused for one must not hold back another's calls.
grpc::ChannelArguments ChannelArguments() {
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return arguments;
}

// Takes expire by value because the coroutine must still own it after the wait; a reference to the
// caller's temporary would dangle.
engine::Routine Deadline(double seconds, std::function<void()> expire) {
    co_await engine::RealtimeSeconds(seconds);
    expire();
}

}  // namespace

// A colon marks a port only after the closing bracket, or when it is the sole colon of an
// unbracketed text: "host" gives "host:443", "[::1]" gives "[::1]:443", and "[::1]:8443" stays as
// it is.
std::string Target(std::string_view endpoint) {
    const bool bracketed = endpoint.starts_with('[');
    const auto close = endpoint.find(']');
    const auto colon = endpoint.rfind(':');
    const bool hasPort = bracketed ? colon != std::string_view::npos && colon > close
                                   : colon != std::string_view::npos && endpoint.find(':') == colon;
    return hasPort ? std::string(endpoint) : fmt::format("{}:{}", endpoint, kDefaultPort);
}

std::shared_ptr<grpc::Channel> MakeChannel(std::string_view endpoint) {
    // Without this test Target would make ":443" of an empty endpoint.
    if (endpoint.empty()) return nullptr;
    auto credentials = grpc::SslCredentials(grpc::SslCredentialsOptions{});
    return grpc::CreateCustomChannel(Target(endpoint), credentials, ChannelArguments());
}

std::string StatusName(grpc::StatusCode code) {
    switch (code) {
        case grpc::StatusCode::OK: return "OK";
        case grpc::StatusCode::CANCELLED: return "Cancelled";
        case grpc::StatusCode::UNKNOWN: return "Unknown";
        case grpc::StatusCode::INVALID_ARGUMENT: return "InvalidArgument";
        case grpc::StatusCode::DEADLINE_EXCEEDED: return "DeadlineExceeded";
        case grpc::StatusCode::NOT_FOUND: return "NotFound";
        case grpc::StatusCode::ALREADY_EXISTS: return "AlreadyExists";
        case grpc::StatusCode::PERMISSION_DENIED: return "PermissionDenied";
        case grpc::StatusCode::RESOURCE_EXHAUSTED: return "ResourceExhausted";
        case grpc::StatusCode::FAILED_PRECONDITION: return "FailedPrecondition";
        case grpc::StatusCode::ABORTED: return "Aborted";
        case grpc::StatusCode::OUT_OF_RANGE: return "OutOfRange";
        case grpc::StatusCode::UNIMPLEMENTED: return "Unimplemented";
        case grpc::StatusCode::INTERNAL: return "Internal";
        case grpc::StatusCode::UNAVAILABLE: return "Unavailable";
        case grpc::StatusCode::DATA_LOSS: return "DataLoss";
        case grpc::StatusCode::UNAUTHENTICATED: return "Unauthenticated";
        // A code outside the list is written as its number, so 42 gives "42".
        default: return fmt::format("{}", static_cast<int>(code));
    }
}

platform::Failure FailureOf(const grpc::Status& status) {
    const std::string name = StatusName(status.error_code());
    return {.fromCall = true,
            .statusName = name,
            .detail = status.error_message(),
            .message = fmt::format("Status(StatusCode=\"{}\", Detail=\"{}\")", name, status.error_message())};
}

std::string ChannelStateName(grpc_connectivity_state state) {
    switch (state) {
        case GRPC_CHANNEL_IDLE: return "Idle";
        case GRPC_CHANNEL_CONNECTING: return "Connecting";
        case GRPC_CHANNEL_READY: return "Ready";
        case GRPC_CHANNEL_TRANSIENT_FAILURE: return "TransientFailure";
        case GRPC_CHANNEL_SHUTDOWN: return "Shutdown";
    }
    return "Unknown";
}

std::string MethodPath(std::string_view service, std::string_view method) {
    return fmt::format("/{}/{}", service, method);
}

grpc::ByteBuffer Calls::Serialized(const google::protobuf::MessageLite& message) {
    grpc::Slice slice(message.SerializeAsString());
    return grpc::ByteBuffer(&slice, 1);
}

bool Calls::Parse(const grpc::ByteBuffer& bytes, google::protobuf::MessageLite& message) {
    std::vector<grpc::Slice> slices;
    // A buffer that was never filled is not valid; a valid one of zero bytes goes on and parses as
    // a message with no fields set.
    if (!bytes.Valid()) return false;
    if (!bytes.Dump(&slices).ok()) return false;
    std::string text;
    // The reply may arrive in several slices, while the parser wants one contiguous text.
    for (auto& slice : slices) text.append(reinterpret_cast<const char*>(slice.begin()), slice.size());
    return message.ParseFromString(text);
}

Calls::Calls() = default;

Calls::~Calls() {
    CancelAll();
}

// Must run before the stub starts the call: the context takes its deadline only until then, and a
// call that ended before being listed would stay in the list and make CancelAll wait its full
// time.
void Calls::Track(const std::shared_ptr<CallBase>& call, double deadlineSeconds) {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->live.push_back(call);
    }
    if (deadlineSeconds <= 0) return;
    call->context.set_deadline(std::chrono::system_clock::now() +
                               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(deadlineSeconds)));
    // Held weakly so that a waiting deadline does not keep an ended call and its buffers alive.
    std::weak_ptr<CallBase> weak = call;
    call->deadline = engine::StartRoutine(_owner.Token(), Deadline(deadlineSeconds, [weak] {
                                              if (auto running = weak.lock()) {
                                                  // Set before the cancel, because the call may end on
                                                  // a gRPC thread at once and Translated reads this
                                                  // flag there.
                                                  running->timedOut = true;
                                                  running->context.TryCancel();
                                              }
                                          }));
}

void Calls::Ended(Shared& shared, const CallBase* call) {
    std::lock_guard lock(shared.mutex);
    std::erase_if(shared.live, [call](const std::shared_ptr<CallBase>& c) { return c.get() == call; });
    shared.ended.notify_all();
}

// A timer that fires just as the call succeeds changes nothing: OK stays OK, and a cancellation
// without timedOut stays Cancelled.
grpc::Status Calls::Translated(const CallBase& call, grpc::Status status) {
    if (call.timedOut && status.error_code() == grpc::StatusCode::CANCELLED)
        return grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "Deadline Exceeded");
    return status;
}

void Calls::CancelAll() {
    std::vector<std::shared_ptr<CallBase>> live;
    {
        std::lock_guard lock(_shared->mutex);
        _shared->closed = true;
        // Copied so that the cancelling below runs without the mutex, which Ended needs in order
        // to remove a call.
        live = _shared->live;
    }
    for (auto& call : live) {
        call->abandoned = true;
        call->context.TryCancel();
    }
    engine::StopRoutines(_owner.Token());
    std::unique_lock lock(_shared->mutex);
    // The wait releases the mutex for Ended and returns at once if the list is empty; after a
    // timeout, remaining calls are still owned by their callbacks.
    _shared->ended.wait_for(lock, kCancelWait, [this] { return _shared->live.empty(); });
}

// A call leaves this count when gRPC ends it, so its handler may still be waiting for the main
// thread at 0.
int Calls::InFlight() const {
    std::lock_guard lock(_shared->mutex);
    return static_cast<int>(_shared->live.size());
}

}  // namespace kivra::rpc
