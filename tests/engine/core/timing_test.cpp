/*
 * Checks events, routines and tweens on the fixture's manual clock, where each frame is 1/60 s and
 * results can be worked out exactly. Each of them is tied to an owner and must end with it. The
 * tests change the time scale to tell game time from unscaled time, and change owners or
 * subscriptions in the middle of work to see what still runs.
 */
#include <gmock/gmock.h>

#include "tests/engine/core/frames.h"

namespace engine {
namespace {

using testing::Frames;

// Does nothing itself; it only gives subscriptions and routines a component as owner.
struct Host : Component {};

class Events : public Frames {};

TEST_F(Events, HandlersMayChangeTheListWhileItIsRaised) {
    Object& object = Object::Create("o");
    auto& a = object.AddComponent<Host>();
    Object& other = Object::Create("other");
    auto& b = other.AddComponent<Host>();
    Event<int> event;
    std::vector<std::string> calls;
    // Changes the list in both directions during the raise: it adds a handler, which must wait,
    // and destroys the owner of one that has not been called yet.
    event.Subscribe(a, [&](int) {
        calls.push_back("a");
        event.Subscribe(a, [&](int) { calls.push_back("late"); });  // waits for the next raise
        Object::Destroy(other);                                     // b is not called
    });
    event.Subscribe(b, [&](int) { calls.push_back("b"); });
    event.Raise(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // The first handler and the one it added; the subscription of the destroyed owner no longer
    // counts.
    EXPECT_EQ(event.Count(), 2);
}

TEST_F(Events, MethodSubscriptionsLeaveByName) {
    struct Listener : Component {
        int heard = 0;
        void Hear(int n) { heard += n; }
    };
    auto& listener = Object::Create("l").AddComponent<Listener>();
    Event<int> event;
    event.Subscribe(listener, &Listener::Hear);
    event.Raise(2);
    // Found again by the same owner and method, with no handle kept. The later 5 must not arrive,
    // so the sum stays 2 and not 7.
    event.Unsubscribe(listener, &Listener::Hear);
    event.Raise(5);
    EXPECT_EQ(listener.heard, 2);
}

TEST_F(Events, AThrowingHandlerDoesNotStopTheOthers) {
    auto& host = Object::Create("h").AddComponent<Host>();
    Event<> event;
    int reached = 0;
    // Subscribed first, so its exception comes before the second handler has been reached.
    event.Subscribe(host, [] { throw std::runtime_error("handler"); });
    event.Subscribe(host, [&] { ++reached; });
    ExpectExceptions(1);
    event.Raise();
    EXPECT_EQ(reached, 1);
}

class Routines_ : public Frames {};

TEST_F(Routines_, FirstStepRunsInsideStartThenWaitsOnGameTime) {
    auto& host = Object::Create("h").AddComponent<Host>();
    std::vector<int> steps;
    // A coroutine made from a lambda reaches its captures through the lambda object, so that
    // object must live as long as the routine runs.
    auto routine = [&]() -> Routine {
        steps.push_back(1);
        co_await Seconds(0.5);
        steps.push_back(2);
        co_await NextFrame();
        steps.push_back(3);
    };
    StartRoutine(host, routine());
    EXPECT_EQ(steps, std::vector<int>{1});
    Time::SetScale(0.5f);  // half speed: half a second of game time takes a whole second
    // 54 frames at half speed give 0.45 s of game time, just short of the wait.
    RunSeconds(0.9);
    EXPECT_EQ(steps.size(), 1u);
    while (steps.size() < 2 && Time::Now() < 1) Run();
    // The loop above ends at the first frame in which the wait is over, so the clock shows when
    // that was. Its limit of one second stops it if the wait never ends.
    EXPECT_NEAR(Time::Now(), 0.5, 0.01);
    EXPECT_EQ(steps.size(), 2u);  // a frame wait never ends in the frame it began
    Run();
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(Routines_, NestedRoutinesRunAsStepsOfTheCallerAndPassErrorsUp) {
    auto& host = Object::Create("h").AddComponent<Host>();
    std::vector<std::string> steps;
    auto inner = [&]() -> Routine {
        steps.push_back("inner");
        co_await UnscaledSeconds(0.1);
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Routine {
        try {
            // The exception is thrown frames later, when inner is resumed, and must still come out
            // of this await.
            co_await inner();
        } catch (const std::exception& e) {
            steps.push_back(e.what());
        }
        steps.push_back("outer");
    };
    StartRoutine(host, outer());
    // Game time stands still from here. The 0.1 s wait can end within the 12 frames below only
    // because it counts unscaled time.
    Time::SetScale(0);  // unscaled waits go on
    RunSeconds(0.2);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner failed", "outer"}));
}

TEST_F(Routines_, EndWithDeactivationStopAndOwner) {
    Object& object = Object::Create("h");
    auto& host = object.AddComponent<Host>();
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    StartRoutine(host, forever());
    Run(3);
    object.SetActive(false);
    Run(3);
    // One step inside StartRoutine and one in each of three frames make 4; the frames spent
    // inactive add none.
    EXPECT_EQ(ticks, 4);
    object.SetActive(true);
    // Adds 1 at once and 2 in the next frames, which gives 7. Had the first routine come back with
    // the activation, the count would be 9.
    RoutineHandle handle = StartRoutine(host, forever());
    Run(2);
    StopRoutine(handle);
    Run(2);
    EXPECT_EQ(ticks, 7);
    Object& plain = Object::Create("plain");
    // Owned by the object's token, with no component. Its first step makes 8, and the owner is
    // gone before a second can run.
    StartRoutine(plain.Token(), forever());
    Object::Destroy(plain);
    Run(2);
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(Routines::Count(), 0);
}

class Tweening : public Frames {};

TEST_F(Tweening, DefaultsToOutQuadAndEndsExactly) {
    Object& object = Object::Create("o");
    float value = 0;
    bool done = false;
    Value<float>(object.Token(), 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).Then([&] { done = true; });
    RunSeconds(0.5);
    // The tolerance leaves room for one frame more or less, which moves the value by about 0.17
    // here.
    EXPECT_NEAR(value, 7.5f, 0.3f);  // out-quad is three quarters there at half time
    // Goes past the end, to 1.1 s, so the value must stop at exactly 10 and not overshoot.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(done);
}

TEST_F(Tweening, SequencesCarryLeftoverTimeAndFireCallbacksInOrder) {
    Object& object = Object::Create("o");
    std::vector<std::string> order;
    float a = 0, b = 0;
    // Join starts its tween together with the one appended before it, so the short one runs from
    // 0.25 s to 0.35 s and the whole sequence ends at 0.5 s.
    Sequence(object)
        .Append(Value<float>(object.Token(), 0.0f, 1.0f, 0.25f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back("middle"); })
        .Append(Value<float>(object.Token(), 0.0f, 1.0f, 0.25f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .Join(Value<float>(object.Token(), 0.0f, 1.0f, 0.1f, [](float) {}).Then([&] { order.push_back("joined"); }))
        .Then([&] { order.push_back("end"); });
    // One long step crosses the first tween, the callback and part of the second.
    _clock->Advance(0.3);
    Engine::Frame();
    EXPECT_FLOAT_EQ(a, 1.0f);
    // The first tween uses 0.25 s of the 0.3 s step. The remaining 0.05 s goes to the second,
    // which is then at 0.05 / 0.25 = 0.2.
    EXPECT_NEAR(b, 0.2f, 0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"middle"}));
    RunSeconds(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "joined"}));
    RunSeconds(0.2);
    EXPECT_EQ(order.back(), "end");
}

TEST_F(Tweening, LoopsKillsAndUnscaledTime) {
    Object& object = Object::Create("o");
    float yoyo = 0;
    Value<float>(object.Token(), 0.0f, 1.0f, 0.5f, [&](float v) { yoyo = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .SetUnscaled();
    // With game time stopped, only tweens set to unscaled time can move.
    Time::SetScale(0);
    RunSeconds(0.75);
    EXPECT_NEAR(yoyo, 0.5f, 0.02f);  // on its way back
    // Now 1.25 s in all, past both half-second passes. A yoyo with two loops ends where it began,
    // at 0.
    RunSeconds(0.5);
    EXPECT_NEAR(yoyo, 0.0f, 1e-5f);

    bool completed = false, killedQuietly = true;
    Object& other = Object::Create("other");
    Value<float>(other.Token(), 0.0f, 1.0f, 5.0f, [](float) {}).SetUnscaled().Then([&] { completed = true; });
    Value<float>(object.Token(), 0.0f, 1.0f, 5.0f, [](float) {}).SetUnscaled().Then([&] { killedQuietly = false; });
    // One frame of a five-second tween, so neither can have completed by itself when they are
    // ended below.
    Run();
    // Ends the tween early but still runs its Then callback, unlike the destruction of the owner
    // on the next line.
    Tweens::Kill(other, /*complete=*/true);
    Object::Destroy(object);  // its tween ends without completing
    Run(2);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(killedQuietly);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(Tweening, DelayedCallsAndKillAll) {
    Object& object = Object::Create("o");
    int calls = 0;
    DelayedCall(object, 0.5f, [&] { ++calls; });
    Tween late = DelayedCall(object, 2.0f, [&] { calls += 10; });
    RunSeconds(0.6);
    EXPECT_EQ(calls, 1);
    Tweens::KillAll();
    // Reaches 2.6 s in total, past the time of the second call. A call that survived KillAll would
    // raise the count to 11.
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
    // The handle can still be asked after its tween has been killed.
    EXPECT_FALSE(late.IsActive());
}

}  // namespace
}  // namespace engine
