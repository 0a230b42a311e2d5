// The HTTP client's HEAD request, answered on the main thread, and the address opener's refusals.

#include "platform/http/http_client.h"

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/jobs.h"
#include "platform/http/address_opener.h"
#include "tests/engine/core/frames.h"
#include "tests/platform/http/test_http_server.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class Http : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        // Marks the test's thread as the one whose frames deliver the answers.
        engine::MainThreadQueue::MarkMainThread();
    }

    // The answer to one HEAD request, waited for on the main thread.
    std::optional<HttpResponse> Head(HttpClient& client, const std::string& url) {
        std::optional<HttpResponse> answer;
        client.Head(url, _owner.Token(), [&answer](HttpResponse response) { answer = response; });
        // A limit on the wait: if no answer comes, the test fails on an empty optional instead of
        // hanging.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!answer && std::chrono::steady_clock::now() < end) {
            // The answer is delivered while a frame runs, so sleeping alone would never bring it.
            Run();
            std::this_thread::sleep_for(1ms);
        }
        return answer;
    }

    engine::Entity _owner;
};

TEST_F(Http, OnlyASuccessStatusCountsAndAnyFailureIsAnError) {
    HttpClient client;
    EXPECT_EQ(client.Timeout(), 5000ms);
    testing::TestHttpServer ok(204), missing(404);
    auto answer = Head(client, ok.Url());
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsSuccess());
    EXPECT_EQ(answer->status, 204);

    answer = Head(client, missing.Url());
    ASSERT_TRUE(answer);
    // A 404 is still an answer from the server; Answered and IsSuccess differ exactly here.
    EXPECT_TRUE(answer->Answered());
    EXPECT_FALSE(answer->IsSuccess());

    // The server waits 1500 ms and the client 200 ms. Finishing in under a second shows that the
    // client gave up by itself and did not sit out the server's delay.
    testing::TestHttpServer slow(200, 1500ms);
    HttpClient impatient(200ms);
    const auto begin = std::chrono::steady_clock::now();
    answer = Head(impatient, slow.Url());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->IsSuccess()) << "an answer after the time-out counts as none";
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1s);
}

TEST_F(Http, AnAddressThatIsNoWebAddressFailsAtOnceWithoutARequest) {
    HttpClient client;
    for (std::string url : {"", "file:///etc/hostname", "ftp://127.0.0.1/", "http:/", "https://a b\n"}) {
        // The count of running jobs is the same before and after, so the address was turned down
        // before any work was handed to a worker.
        const int jobs = engine::JobsInFlight();
        auto answer = Head(client, url);
        ASSERT_TRUE(answer) << url;
        EXPECT_FALSE(answer->Answered()) << url;
        EXPECT_EQ(engine::JobsInFlight(), jobs) << url;
    }
}

TEST_F(Http, TheOpenerTakesOnlyHttpAndHttps) {
    std::vector<std::string> opened;
    // Collects the addresses in place of really opening them. It refers to a local of this test,
    // so it has to be cleared before the test ends.
    AddressOpenerOverride = [&opened](const std::string& url) { opened.push_back(url); };
    EXPECT_TRUE(OpenAddress("https://tincture.example/terms"));
    // The scheme is matched without regard to case, and the address is passed on exactly as given,
    // "$(x)" included.
    EXPECT_TRUE(OpenAddress("HTTP://tincture.example/privacy?a=1&b=$(x)"));
    EXPECT_FALSE(OpenAddress("javascript:alert(1)"));
    EXPECT_FALSE(OpenAddress("file:///etc/passwd"));
    // An https scheme alone is not enough: this one holds spaces and a line break and is refused.
    EXPECT_FALSE(OpenAddress("https://x;rm -rf ~\n"));
    EXPECT_FALSE(OpenAddress(""));
    AddressOpenerOverride = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tincture.example/terms",
                                                "HTTP://tincture.example/privacy?a=1&b=$(x)"}));
}

}  // namespace
}  // namespace platform
