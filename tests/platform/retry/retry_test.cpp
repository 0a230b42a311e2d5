/*
 * Runs RetryForever() as a routine on simulated frames, against a service that fails a chosen
 * number of times, and checks the order and the second of each step. The tries, the retry callback
 * and the breaker's hooks all write to one list of steps, so their order among each other is
 * checked too. The last test drives a CircuitBreaker alone, on a clock of its own.
 */
#include "platform/retry/retry.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/jobs.h"
#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "tests/engine/core/frames.h"

namespace platform {
namespace {

using engine::Time;

// A service that fails the first `failures` tries and answers the rest, one frame after each try.
class Retried : public engine::testing::Frames {
protected:
    // Opens after three failures in a row and stays open for 5 seconds.
    std::shared_ptr<CircuitBreaker> MakeBreaker() {
        return std::make_shared<CircuitBreaker>(3, 5.0,
                                                CircuitBreaker::Hooks{
                                                    .onBreak = [this] { Note("break"); },
                                                    .onReset = [this] { Note("reset"); },
                                                    .onHalfOpen = [this] { Note("half-open"); },
                                                });
    }

    void Start(int failures) {
        // The counter is compared before it rises: with 3 failures, tries 0, 1 and 2 fail and the
        // fourth succeeds.
        Try attempt = [this, failures](std::function<void(std::optional<Failure>)> done) {
            Note("try");
            const bool fails = _tries++ < failures;
            // Posted under the owner's token and not called directly, so the routine has to wait
            // for its answer as it would for a real call.
            engine::PostToMainThread(_owner.Token(), [fails, done] {
                if (fails)
                    done(Failure{.fromCall = true, .statusName = "Unavailable", .message = "refused"});
                else
                    done(std::nullopt);
            });
        };
        RetryOptions options{
            .waitSeconds = 3, .onRetry = [this](const Failure& failure, int retry) {
                Note((failure.fromCall ? "call failed, retry " : "refused, retry ") + std::to_string(retry));
            }};
        engine::StartRoutine(_owner.Token(), RetryForever(attempt, MakeBreaker(), options));
    }

    // Each step with the whole second of real time it happened in.
    void Note(const std::string& what) {
        // The small addition keeps a frame that falls just short of a second in that second: 2.995
        // is noted as 3, not 2.
        _steps.push_back(std::to_string(static_cast<int>(std::floor(Time::Realtime() + 0.01))) + " " + what);
    }

    engine::Entity _owner;
    int _tries = 0;
    std::vector<std::string> _steps;
};

// With a retry every 3 s, the break that starts at 6 lasts until 11: the attempt at 9 is refused
// and the one at 12 becomes the trial. Its failure opens the breaker until 17, so 15 is refused
// again.
TEST_F(Retried, OpensAfterThreeFailuresRefusesForTheBreakThenLetsOneTrialDecide) {
    Start(1000);
    // Ends before the next attempt, due at 18.
    RunSeconds(15.5);
    EXPECT_EQ(_steps, (std::vector<std::string>{
                          "0 try", "0 call failed, retry 1",                 //
                          "3 try", "3 call failed, retry 2",                 //
                          "6 try", "6 break", "6 call failed, retry 3",      // the third failure in a row opens it
                          "9 refused, retry 4",                              // still open: no try
                          "12 half-open", "12 try", "12 break",              // the trial fails: open again
                          "12 call failed, retry 5", "15 refused, retry 6",  //
                      }));
}

TEST_F(Retried, ASuccessfulTrialClosesTheBreakerAndEndsTheLoop) {
    Start(3);
    RunSeconds(30);
    // The tries fall at 0, 3, 6 and 12; the refusal at 9 does not count as one. The rest of the 30
    // seconds shows that the loop has ended.
    EXPECT_EQ(_tries, 4);
    // Guards the iterator arithmetic below, which needs three entries.
    ASSERT_GE(_steps.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(_steps.end() - 3, _steps.end())),
              (std::vector<std::string>{"12 half-open", "12 try", "12 reset"}));
}

TEST_F(Retried, StoppingEndsTheWaitAndNoFurtherTryStarts) {
    Start(1000);
    // Stops inside the 3 s wait that follows the first failure.
    RunSeconds(1);
    engine::StopRoutines(_owner.Token());
    RunSeconds(10);
    EXPECT_EQ(_tries, 1);
}

TEST(CircuitBreaker, AFailureWhileOpenDoesNotLengthenTheBreak) {
    double now = 0;
    // Two failures open this one, for 5 seconds of the variable above.
    CircuitBreaker breaker(2, 5.0, {}, [&now] { return now; });
    breaker.Failed();
    breaker.Failed();
    EXPECT_EQ(breaker.Current(), CircuitBreaker::State::Open);
    now = 4;
    // The break began at 0 and ends at 5. If this failure restarted it, it would last until 9 and
    // the Enter() at 5 would be refused.
    breaker.Failed();  // a try that began before the break
    now = 5;
    // An empty result lets the caller through; a value is the refusal.
    EXPECT_FALSE(breaker.Enter().has_value());
    EXPECT_EQ(breaker.Current(), CircuitBreaker::State::HalfOpen);
    EXPECT_TRUE(breaker.Enter().has_value()) << "a second try while the trial runs is refused";
}

}  // namespace
}  // namespace platform
