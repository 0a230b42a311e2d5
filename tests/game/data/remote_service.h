/*
 * Runs the real remote configuration service against a JSON file in a temporary folder. Serve
 * writes the file, then fetches and activates it, and each step waits in RunUntil, which runs the
 * service's posted completions on the test's own thread. The mutex guards the queue between the
 * posting side and the waiting test.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/remote_config/remote_config.h"

namespace tincture::testing {

// The game's remote configuration, its values read from a file of this test. Completions are posted to a
// queue that the test runs while it waits.
class RemoteService {
public:
    RemoteService() {
        char pattern[] = "/tmp/tincture-remote-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern must be a writable array. The name is
        // unique, which keeps tests that run at the same time apart.
        _folder = mkdtemp(pattern);
        _service = std::make_unique<platform::RemoteConfig>("file:" + (_folder / "remote.json").string(),
                                                            [this](std::function<void()> work) {
                                                                std::lock_guard lock(_mutex);
                                                                _work.push_back(std::move(work));
                                                                _wake.notify_all();
                                                            });
    }
    ~RemoteService() {
        // The service goes first, while the queue it posts to and the folder it reads from still
        // exist.
        _service.reset();
        std::filesystem::remove_all(_folder);
    }

    platform::RemoteConfig& Service() { return *_service; }

    // Fetches and activates these values.
    void Serve(const nlohmann::json& values) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the fetch reads it.
        std::ofstream(_folder / "remote.json") << values.dump();
        bool fetched = false, activated = false, done = false;
        _service->Fetch(std::chrono::seconds(0), [&](bool ok) {
            fetched = ok;
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(fetched);
        // Without this reset the second wait would end at once, before the activation has
        // reported.
        done = false;
        _service->Activate([&](bool ok) {
            activated = ok;
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(activated);
    }

    // Returns true once the condition holds, or false when it still doesn't after about five
    // seconds in all. The condition is also evaluated with the mutex held, so it must not post
    // work itself.
    bool RunUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            std::vector<std::function<void()>> work;
            {
                std::unique_lock lock(_mutex);
                _wake.wait_until(lock, end, [this, &done] { return !_work.empty() || done(); });
                // The work is taken out under the lock and run without it; a completion that posts
                // more work would otherwise block on the mutex.
                work.swap(_work);
            }
            for (auto& w : work) w();
            // Checked before the deadline, so that work finishing late still counts.
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
        }
    }

private:
    std::filesystem::path _folder;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::function<void()>> _work;
    std::unique_ptr<platform::RemoteConfig> _service;
};

}  // namespace tincture::testing
