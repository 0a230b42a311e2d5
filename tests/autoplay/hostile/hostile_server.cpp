// A server on a loopback port that serves the game badly: "hang" takes every connection and never answers,
// "garbage" answers every request with bytes of no protocol and closes. It prints its port and serves until killed.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = 64;
constexpr std::size_t kReadSize = 4096;
using namespace std::string_view_literals;
constexpr std::string_view kGarbage = "\x17\x03\x01\x00\x42garbage{]not-json\r\n\r\n\x00\xff\xfe"sv;

void Answer(int client, bool garbage) {
    char buffer[kReadSize];
    if (!garbage) {
        // Reads whatever comes and never writes; the connection stays open until the peer gives up.
        while (recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    } else if (recv(client, buffer, sizeof buffer, 0) > 0) {
        send(client, kGarbage.data(), kGarbage.size(), MSG_NOSIGNAL);
    }
    close(client);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "hang") != 0 && std::strcmp(argv[1], "garbage") != 0)) {
        std::fprintf(stderr, "usage: hostile_server hang|garbage\n");
        return 2;
    }
    const bool garbage = std::strcmp(argv[1], "garbage") == 0;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(listener, kBacklog) != 0) {
        std::perror("hostile_server");
        return 1;
    }
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client >= 0) std::thread(Answer, client, garbage).detach();
    }
}
