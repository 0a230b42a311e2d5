/*
 * Checks how delayed actions and chained routines run on a host component in the scene. The
 * scheduling calls are static and reach the host that a test has placed, so a test calls Host()
 * first unless it wants the failure case. Actions append a word to a shared list, and the order of
 * that list is what the tests compare. Time moves on only when a test runs frames, so whatever
 * appears before that ran inside the call.
 */
#include "tools/routines/routine_host.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture {
namespace {

class RoutineHostTest : public engine::testing::Frames {
protected:
    RoutineHost& Host() { return engine::Object::Create("RoutineHost").AddComponent<RoutineHost>(); }
    std::vector<std::string> _calls;
    // The text is captured by value because the action may run many frames after the caller's
    // string is gone.
    RoutineHost::Action Note(std::string what) {
        return [this, what] { _calls.push_back(what); };
    }
};

TEST_F(RoutineHostTest, ADelayedActionRunsOnALaterFrameInItsOwnKindOfTime) {
    Host();
    RoutineHost::DoAfterGivenTime(0, Note("zero"));
    EXPECT_TRUE(_calls.empty()) << "never inside the scheduling call";
    Run();
    EXPECT_EQ(_calls, std::vector<std::string>{"zero"});

    // With time stopped only the real-time wait runs out.
    _calls.clear();
    engine::Time::SetScale(0);
    // All three are scheduled while the scale is 0. Once time runs again, the fixed-update action
    // needs just the next physics step, while the game-time one still has its whole 0.5 s to wait,
    // hence the order real, fixed, game.
    RoutineHost::DoAfterGivenTime(0.5f, Note("game"));
    RoutineHost::DoAfterFixedUpdate(Note("fixed"));
    RoutineHost::DoAfterGivenUnscaledTime(0.5f, Note("real"));
    RunSeconds(1);
    EXPECT_EQ(_calls, std::vector<std::string>{"real"});
    engine::Time::SetScale(1);
    RunSeconds(1);
    EXPECT_EQ(_calls, (std::vector<std::string>{"real", "fixed", "game"}));
}

TEST_F(RoutineHostTest, AStoppedActionNeverRunsAndRoutinesEndWithTheHost) {
    RoutineHost& host = Host();
    auto handle = RoutineHost::DoAfterGivenTime(0.5f, Note("stopped"));
    RoutineHost::DoAfterGivenTime(0.5f, Note("host gone"));
    RoutineHost::StopChildRoutine(handle);
    // An empty handle must be accepted and must not disturb the routine that is still waiting.
    RoutineHost::StopChildRoutine(engine::RoutineHandle{});
    RunSeconds(0.2);
    // At 0.2 s the remaining action is still pending. Deactivating the host's object has to end
    // it, as the next second would take it well past 0.5 s.
    host.GetObject().SetActive(false);
    RunSeconds(1);
    EXPECT_TRUE(_calls.empty());
}

TEST_F(RoutineHostTest, MultipleRoutinesRunOneAfterAnotherThenTheAction) {
    RoutineHost& host = Host();
    // The name is copied into the coroutine, but the captured pointer stays in the lambda object,
    // so step must outlive the routines it makes.
    auto step = [this](std::string name) -> engine::Routine {
        _calls.push_back(name + " starts");
        co_await engine::Seconds(0.5);
        _calls.push_back(name + " ends");
    };
    std::vector<engine::Routine> routines;
    routines.push_back(step("A"));
    routines.push_back(step("B"));
    RoutineHost::StartChildRoutine(host.ProcessMultipleRoutines(std::move(routines), Note("done")));
    // Creating the routines runs none of their code, otherwise B would already be listed here.
    // Starting the chain runs A up to its first wait within the same call.
    EXPECT_EQ(_calls, std::vector<std::string>{"A starts"});
    RunSeconds(2);
    EXPECT_EQ(_calls, (std::vector<std::string>{"A starts", "A ends", "B starts", "B ends", "done"}));

    _calls.clear();
    // With nothing to wait for, the action runs inside the starting call, before any frame.
    RoutineHost::StartChildRoutine(host.ProcessMultipleRoutines({}, Note("empty")));
    EXPECT_EQ(_calls, std::vector<std::string>{"empty"});

    // Stopped early, the rest is dropped and the action skipped.
    _calls.clear();
    std::vector<engine::Routine> more;
    more.push_back(step("C"));
    more.push_back(step("D"));
    auto handle = RoutineHost::StartChildRoutine(host.ProcessMultipleRoutines(std::move(more), Note("never")));
    RoutineHost::StopChildRoutine(handle);
    RunSeconds(2);
    // Stopping the chain does not cut off C, which had already begun and runs to its own end; D
    // never starts.
    EXPECT_EQ(_calls, (std::vector<std::string>{"C starts", "C ends"}));
}

TEST_F(RoutineHostTest, WithoutAHostEveryOperationWritesAnErrorAndDoesNothing) {
    // No host is created here. Three calls follow and each must log one error; the first also
    // returns a handle that tests false.
    kivra::testing::LogCapture log;
    EXPECT_FALSE(RoutineHost::DoAfterGivenTime(0, Note("lost")));
    RoutineHost::DoAfterFixedUpdate(Note("lost"));
    RoutineHost::StartChildRoutine("Named");
    RunSeconds(0.5);
    EXPECT_TRUE(_calls.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST_F(RoutineHostTest, NamedRoutinesStartAndStopByName) {
    RoutineHost& host = Host();
    host.RoutineMethods["Tick"] = [this]() -> engine::Routine {
        // The routine never ends by itself, so the stop by name is the one thing that can halt it.
        for (;;) {
            _calls.push_back("tick");
            co_await engine::Seconds(0.25);
        }
    };
    RoutineHost::StartChildRoutine("Tick");
    // Ticks fall at 0 and 0.25 s; the next would be due at 0.5 s, so exactly two are recorded.
    RunSeconds(0.3);
    RoutineHost::StopChildRoutine("Tick");
    const auto ticks = _calls.size();
    RunSeconds(1);
    EXPECT_EQ(_calls.size(), ticks);
    EXPECT_EQ(ticks, 2u);
}

}  // namespace
}  // namespace tincture
