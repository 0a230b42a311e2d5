#include "platform/http/address_opener.h"

#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "platform/http/http_client.h"

extern char** environ;

namespace platform {

bool OpenAddress(std::string_view url) {
    if (!HttpClient::IsWebAddress(url)) {
        engine::LogWarning("Not opened, as it is no http or https address: {}", url);
        return false;
    }
    const std::string address(url);
    if (AddressOpenerOverride) {
        AddressOpenerOverride(address);
        return true;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        engine::LogWarning("No browser could be started for {}", address);
        return false;
    }
    // The opener hands the address on and ends; it is waited for so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
