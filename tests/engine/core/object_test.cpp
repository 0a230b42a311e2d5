/*
 * Checks the life of objects and components, and the systems that depend on an object being alive:
 * handles, events, tweens, routines, scenes, transforms and background jobs. Components write
 * their steps to a shared journal, the tests advance the world with Run, and the journal is
 * compared with the expected order. Destruction has two stages that many tests rely on: handles
 * turn false at once, while memory lasts until the frame ends.
 */
#include <atomic>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/jobs.h"
#include "tests/engine/core/frames.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Frames;

// Shared by the tests that use Recorder; the fixture empties it before each one.
std::vector<std::string> journal;

// Writes one line per lifecycle step, prefixed with its tag, so several recorders can be told
// apart in one journal.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

class Lifecycle : public Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        // Cleared after the base has restarted the world, so lines written during the restart are
        // dropped too.
        journal.clear();
    }
};

TEST_F(Lifecycle, StepsRunInOrderAndEndWithTheObject) {
    Object& object = Object::Create("thing");
    object.AddComponent<Recorder>();
    Run();
    // The second frame adds OnDisable and OnDestroy but no second Update, so a destroyed object
    // gets no more work.
    Object::Destroy(object);
    Run();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.OnDisable",
                                     "r.OnDestroy"));
}

TEST_F(Lifecycle, InactiveObjectWakesAtItsFirstActivation) {
    Object& object = Object::Create("thing");
    // Switched off before the component is added, because on an active object Awake would not
    // wait.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    Run();
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    Run();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, PreparedObjectWakesOnceItsTreeIsWired) {
    // Notes in Awake whether its reference was already set, which tells when Awake ran.
    struct Needy : Component {
        Ref<Recorder> other;
        bool sawOther = false;
        void Awake() override { sawOther = static_cast<bool>(other); }
    };
    Prefabs::Register("Test/Pair", [](Object* parent) -> Object& {
        Object& root = Object::Create("pair", parent);
        // The reference is set only after AddComponent returns, so Awake must be held back until
        // the factory has returned the finished tree.
        Needy& needy = root.AddComponent<Needy>();
        needy.other = Object::Create("child", &root).AddComponent<Recorder>("child");
        return root;
    });
    Object& pair = Prefabs::Instantiate("Test/Pair");
    EXPECT_TRUE(pair.GetComponent<Needy>()->sawOther);
    EXPECT_THROW(Prefabs::Instantiate("Test/Missing"), std::runtime_error);
}

TEST_F(Lifecycle, HandlesTurnFalseAtOnceAndThrowWhenFollowed) {
    Object& object = Object::Create("thing");
    Ref<Recorder> recorder = object.AddComponent<Recorder>();
    Ref<Object> ref = object;
    Object::Destroy(object);
    // No frame has run since Destroy: the handles must turn false at the call itself, not when the
    // object is freed.
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(ref);
    EXPECT_THROW(recorder->tag, DeadReference);
    // Ends the frame, which frees the destroyed object and its slot.
    Run();
    // The slot is reused by a newcomer, which the old handle must not reach.
    Object& next = Object::Create("next");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<Object>(next));
}

TEST_F(Lifecycle, DestroyingOneselfInTheMiddleOfOwnWorkIsSafe) {
    struct SelfDestroyer : Component {
        Event<> ping;
        int after = 0;
        void Start() override {
            ping.Subscribe(*this, [this] {
                Object::Destroy(GetObject());
                ++after;  // memory still ours until the end of the frame
            });
        }
    };
    // In its own event.
    Object& a = Object::Create("a");
    auto& destroyer = a.AddComponent<SelfDestroyer>();
    // Runs Start, which makes the subscription; raising the event earlier would reach no handler.
    Run();
    destroyer.ping.Raise();
    Run();

    // In its own tween's callback and its own routine.
    Object& b = Object::Create("b");
    Ref<Object> bRef = b;
    // The callback destroys the owner of its own tween. It must not be called again afterwards, as
    // it holds a plain reference to b.
    To(b.Token(), 0.1f, [&b](float t) {
        if (t > 0.5f) Object::DestroyImmediate(b);
    });
    Object& c = Object::Create("c");
    auto& host = c.AddComponent<Recorder>("c");
    auto routine = [](Object& self) -> Routine {
        // Moves the destruction into a later frame, so it happens while the routine is being
        // resumed and not inside StartRoutine.
        co_await NextFrame();
        Object::DestroyImmediate(self);
        co_await NextFrame();
        ADD_FAILURE() << "a routine ran on after its owner was destroyed";
    };
    StartRoutine(host, routine(c));
    // Twenty frames are a third of a second, well past the end of the 0.1 s tween.
    Run(20);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyWhatSurvives) {
    SceneManager::Register(0, "first", [] {
        // Marked to survive the load; its neighbour has no mark and must go with the first scene.
        Object::Create("stays").DontDestroyOnLoad();
        Object::Create("goes");
    });
    SceneManager::Register(1, "second", [] { Object::Create("new"); });
    SceneManager::LoadScene("first");
    Run();
    EXPECT_TRUE(FindObject("goes"));
    // Loads by index, where the first load went by name; both find a scene registered earlier.
    SceneManager::LoadScene(1);
    Run();
    EXPECT_TRUE(FindObject("stays"));
    EXPECT_FALSE(FindObject("goes"));
    EXPECT_TRUE(FindObject("new"));
    EXPECT_EQ(SceneManager::Active().Name(), "second");
}

TEST_F(Lifecycle, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Object::Create("bad").AddComponent<Thrower>();
    Object::Create("good").AddComponent<Recorder>();
    // One throw in each of two frames. The fixture compares this number with the lines logged when
    // the test ends.
    ExpectExceptions(2);
    Run(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 2);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    for (glm::vec3 e : {glm::vec3(30, 40, 50), glm::vec3(10, 200, 300), glm::vec3(80, 0, 15)}) {
        glm::vec3 back = Transform::EulerFromQuat(Transform::QuatFromEuler(e));
        // Rotations are compared instead of angles, since different angles can describe the same
        // rotation. The absolute value is needed because a quaternion and its negative are the
        // same rotation too.
        glm::quat a = Transform::QuatFromEuler(e), b = Transform::QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // 90 degrees about y turns forward (+z) to right (+x): left-handed.
    glm::vec3 f = Transform::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5f);
}

TEST(Transform, ParentsCompose) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent);
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    child.GetTransform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies to the child's offset before its position is added: 1 + 2 * 1 = 3
    // in x and 0 + 2 * 1 = 2 in y.
    EXPECT_EQ(child.GetTransform().Position(), glm::vec3(3, 2, 0));
    // Detaching keeps the place in the world, so the parent's scale moves into the child's local
    // scale, from 1 to 2.
    child.SetParent(nullptr);
    EXPECT_EQ(child.GetTransform().Position(), glm::vec3(3, 2, 0));
    EXPECT_EQ(child.GetTransform().LocalScale(), glm::vec3(2));
    // This test does not use the Frames fixture, so it has to empty the world itself.
    World::Clear();
}

class Jobs : public Frames {};

TEST_F(Jobs, ResultsReachTheMainThreadOnlyWhileTheirOwnerLives) {
    Object& alive = Object::Create("alive");
    Object& gone = Object::Create("gone");
    int delivered = 0;
    std::atomic<bool> ranOnWorker = false;
    // Tokens are copied into the job, so the worker never touches the objects. The locals captured
    // by reference stay valid because Complete waits for the job before the test goes on.
    JobHandle job = ScheduleJob([&, aliveToken = alive.Token(), goneToken = gone.Token()] {
        ranOnWorker = !IsMainThread();
        PostToMainThread(aliveToken, [&] { ++delivered; });
        PostToMainThread(goneToken, [&] { delivered += 100; });
    });
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
    // Destroyed after the job has posted its results but before a frame delivers them, so the
    // owner must be checked at delivery. Otherwise the sum would be 101.
    Object::Destroy(gone);
    Run();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(JobsInFlight(), 0);
}

// A level's pieces are built this way: every piece must be there, and a broken one must be reported as a loop in
// order would have met it, after the others have stopped writing.
TEST_F(Jobs, RunInParallelRunsEachIndexOnceAndThrowsTheLowestFailure) {
    constexpr std::size_t kCount = 12;
    // Atomic, because several workers may count at the same time.
    std::vector<std::atomic<int>> runs(kCount);
    auto work = [&](std::size_t i) {
        ++runs[i];
        // Two pieces fail, and 9 may well fail first in time; the caller must still get the error
        // of 5. The count goes up before the throw, so failing pieces are counted as well.
        if (i == 5 || i == 9) throw std::runtime_error(fmt::format("piece {}", i));
    };
    try {
        RunInParallel(kCount, work);
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 5");
    }
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(runs[i], 1) << i;
    EXPECT_EQ(JobsInFlight(), 0);
    // A count of zero has nothing to wait for and must simply return.
    RunInParallel(0, work);
}

}  // namespace
}  // namespace engine
