/*
 * Tests the two kinds of singleton, the plain object built on first use and the component that
 * registers itself in the engine's world, together with the routine runner and the start-up step
 * that rely on the engine. The component tests share a fixture that marks the app as playing,
 * since a component singleton makes its own object only then.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "sdk/core/auto_initialize.h"
#include "sdk/core/auto_singleton.h"
#include "sdk/core/auto_singleton_component.h"
#include "sdk/core/routine_runner.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

class Counter final : public AutoSingleton<Counter> {
public:
    static inline std::atomic<int> built = 0;

private:
    // The constructor is private, so the base needs this to build the one object.
    friend class AutoSingleton<Counter>;
    Counter() {
        ++built;
        // The pause keeps the first construction open long enough for the other threads to ask for
        // the object meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(AutoSingleton, ConcurrentFirstUsesShareOneObject) {
    std::vector<std::thread> threads;
    // Sized beforehand, so that each thread writes a slot of its own and the vector never moves.
    std::vector<Counter*> seen(8);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Counter::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counter::built, 1);
    for (auto* c : seen) EXPECT_EQ(c, seen[0]);
}

struct Service : AutoSingletonComponent<Service> {
    int updates = 0;
    void Update() override { ++updates; }
};

// Keeps its registration through quit by declaring a quit step of its own.
struct Keeper : AutoSingletonComponent<Keeper> {
    void OnApplicationQuit() override {}
};

class ComponentSingleton : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::Application::SetPlaying(true);
    }
};

TEST_F(ComponentSingleton, FirstRegisteredStaysAndTheSecondRunsUnregistered) {
    auto& first = engine::Object::Create("a").AddComponent<Service>();
    auto& second = engine::Object::Create("b").AddComponent<Service>();
    // Being unregistered does not stop the second component: it is still updated once in each of
    // the two frames.
    Run(2);
    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_EQ(second.updates, 2);
}

TEST_F(ComponentSingleton, InstanceMakesAnObjectOnlyWhileTheAppRuns) {
    engine::Application::SetPlaying(false);
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Service>().empty());

    engine::Application::SetPlaying(true);
    Service* made = Service::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().Name(), "_Kivra_Service");
    EXPECT_EQ(Service::Instance(), made);
}

TEST_F(ComponentSingleton, QuitClearsTheRegistrationUnlessTheSubclassKeepsIt) {
    Service* service = Service::Instance();
    Keeper* keeper = Keeper::Instance();
    engine::World::BroadcastQuit();
    EXPECT_NE(Service::Instance(), service);
    EXPECT_EQ(Keeper::Instance(), keeper);
}

TEST_F(ComponentSingleton, RunnerHostsRoutinesUntilEnded) {
    int steps = 0;
    // The coroutine reaches the captured counter through this lambda object, so the lambda is kept
    // in a named variable that outlives the routine.
    auto endless = [&steps]() -> engine::Routine {
        for (;;) {
            ++steps;
            co_await engine::NextFrame();
        }
    };
    auto* runner = RoutineRunner::Instance();
    auto handle = runner->Begin(endless());
    Run(2);
    runner->End(handle);
    // Ending an empty handle must be accepted too.
    runner->End({});
    Run(2);
    // One step when the routine begins and one in each of the first two frames; the two frames
    // after End add none.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(engine::IsRunning(handle));
}

std::vector<std::string>& Made() {
    static std::vector<std::string> made;
    return made;
}

TEST_F(ComponentSingleton, StartUpMakesThePreparedObjectsInOrder) {
    for (std::string path : {"Prefabs/Kivra", "Prefabs/GDPRCanvas"})
        engine::Prefabs::Register(path, [path](engine::Object* parent) -> engine::Object& {
            // The path is captured by value because the loop's variable is gone by the time the
            // prefab is made.
            Made().push_back(path);
            return engine::Object::Create(path, parent);
        });
    testing::LogCapture capture;
    AutoInitialize::OnLoadBeforeScene();
    EXPECT_EQ(Made(), (std::vector<std::string>{"Prefabs/Kivra", "Prefabs/GDPRCanvas"}));
    // This prefab was not registered above; start-up logs it once and carries on.
    EXPECT_EQ(capture.CountContaining("Prefabs/RateUS"), 1);
}

}  // namespace
}  // namespace kivra
