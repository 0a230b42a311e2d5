#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::testing {

// An HTTP server on a loopback port that answers every request with one status line, or holds it for a while. It
// serves until it is destroyed.
class TestHttpServer {
public:
    explicit TestHttpServer(int status = 200, std::chrono::milliseconds hold = std::chrono::milliseconds(0))
        : _status(status), _hold(hold) {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the kernel picks a free one and getsockname() reads it
        // back.
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        listen(_socket, 8);
        _thread = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        _stop = true;
        // On Linux this makes a blocked accept() return an error, which ends Serve(); without it
        // the join would wait for another client.
        shutdown(_socket, SHUT_RDWR);
        close(_socket);
        _thread.join();
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::string Url() const { return fmt::format("http://127.0.0.1:{}/probe", _port); }
    // A request counts before its hold begins, so a test can see it while the client still waits.
    int Requests() const { return _requests; }

private:
    void Serve() {
        while (!_stop) {
            const int client = accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            char buffer[2048];
            const auto read = recv(client, buffer, sizeof(buffer), 0);
            ++_requests;
            // Sleeps in slices so that destruction need not sit out a long hold; a hold of 25 ms
            // takes three slices, 30 ms.
            for (auto waited = std::chrono::milliseconds(0); waited < _hold && !_stop;
                 waited += std::chrono::milliseconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (read > 0 && !_stop) {
                const std::string reply =
                    fmt::format("HTTP/1.1 {} Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", _status);
                // The client may have given up during the hold; MSG_NOSIGNAL turns a SIGPIPE,
                // which would end the process, into an error result.
                send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            close(client);
        }
    }

    int _status;
    std::chrono::milliseconds _hold;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop = false;
    std::atomic<int> _requests = 0;
    std::thread _thread;
};

}  // namespace platform::testing
