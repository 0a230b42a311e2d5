/*
 * Checks how a dyed picture is scored against a mask and a target colour, and how photographs of
 * the finished piece are saved and loaded. The scoring tests paint small textures from functions,
 * hand them to the calculator and run frames before they read the pixel counts, from which the
 * percentage follows. Whole levels go through a static callback that lists the pieces, compared
 * one after another over several frames. The photograph tests add a data folder of their own, so
 * that saved files can be inspected and thrown away.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/window.h"
#include "engine/ui/image.h"
#include "game/accuracy/accuracy_percent.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/accuracy/ss_cam_manager.h"
#include "game/data/game_config.h"
#include "tests/engine/core/frames.h"

namespace tincture {
namespace {

TEST(Accuracy, AddsFivePointsAndStopsAtHundred) {
    struct Case {
        int completed, notCompleted;
        float percent;
    };
    // The share of completed pixels plus 0.05, as a percentage: 3 of 4 gives 0.75 + 0.05 = 80. 1
    // of 1 would give 105 and is held at 100, and no pixels at all counts as a share of 0, which
    // leaves 5.
    for (auto c : {Case{3, 1, 80}, Case{19, 1, 100}, Case{0, 100, 5}, Case{0, 0, 5}, Case{1, 0, 100},
                   // 0.625 + 0.05 = 67.5 rounds to the even neighbour; 0.635 + 0.05 does not sit on a half.
                   Case{5, 3, 68}, Case{1, 1, 55}})
        EXPECT_EQ(AccuracyPercent(c.completed, c.notCompleted), c.percent) << c.completed << "/" << c.notCompleted;
}

TEST(Accuracy, CountsByTheRedByteOfEachPixel) {
    // A, R, G, B per pixel; only R decides.
    const std::vector<std::uint8_t> argb = {
        0, 129, 0, 0, 255, 255, 9, 9, 0, 128, 255, 255, 0, 21, 0, 0, 0, 20, 200, 200, 0, 0, 0, 0,
    };
    // The red values stand on both sides of two borders: 129 against 128, and 21 against 20. High
    // values in the other channels must not move a pixel from one group to another.
    EXPECT_EQ(CountComparedPixels(argb), (PixelCounts{2, 2, 2}));
}

// A headless window for the GPU, on the test clock.
class CompareTest : public engine::testing::Frames {
public:
    // Textures need a graphics context, so the window is made before the first test of the suite
    // and outlives them all. The suite derived from this one runs these functions again for
    // itself.
    static void SetUpTestSuite() {
        window = std::make_unique<engine::Window>(engine::WindowOptions{.size = glm::ivec2(64, 64), .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }
    static inline std::unique_ptr<engine::Window> window;

protected:
    static constexpr int kSide = 64;
    static constexpr glm::vec4 kRed{0.96f, 0.16f, 0.29f, 1};
    static constexpr glm::vec4 kBlue{0.18f, 0.55f, 1.0f, 1};

    void SetUp() override {
        Frames::SetUp();
        // The configuration is shared by the whole process and one test below turns the mode off,
        // so it is set again before each test.
        GameConfig::Instance().Model.AccuracyMode = 1;
        PixelCalculatorWithJob::Pieces = {};
    }
    void TearDown() override {
        // Tests install callbacks that hold references to their own locals. Those are gone once
        // the test body ends, so the callback is dropped before anything else is torn down.
        PixelCalculatorWithJob::Pieces = {};
        Frames::TearDown();
    }

    // A picture of width × kSide texels, each from f(x, y) in 0..1.
    template <class F>
    static std::shared_ptr<engine::Texture> Picture(F f, int width = kSide) {
        std::vector<std::uint8_t> texels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < width; ++x) {
                // Sampled at texel centres: with 64 columns, a border at 0.5 falls between column
                // 31 (0.492) and column 32 (0.508), so no texel lies on it.
                glm::vec4 c = f((x + 0.5f) / width, (y + 0.5f) / kSide);
                // Adding 0.5 before the cut rounds to the nearest byte: 0.96 * 255 = 244.8 becomes
                // 245.
                for (int k = 0; k < 4; ++k) texels.push_back(static_cast<std::uint8_t>(c[k] * 255 + 0.5f));
            }
        auto texture = engine::Texture::Create({width, kSide});
        texture->Upload(texels);
        return texture;
    }
    // Open inside the left three quarters, wall in the rest.
    static std::shared_ptr<engine::Texture> LeftMask() {
        return Picture([](float x, float) { return x < 0.75f ? glm::vec4(1) : glm::vec4(0, 0, 0, 1); });
    }

    // Each call makes a new object, so a test can hold two calculators with separate counts.
    PixelCalculatorWithJob& Calculator() {
        return engine::Object::Create("Accuracy").AddComponent<PixelCalculatorWithJob>();
    }
};

TEST_F(CompareTest, ScoresDyeInsideTheMaskAndCountsTheRestNowhere) {
    auto& calculator = Calculator();
    // Left half dyed red, the rest blue; the mask hides the right quarter, which is blue.
    auto dye = Picture([](float x, float) { return x < 0.5f ? kRed : kBlue; });
    calculator.Compare(dye, LeftMask(), kRed);
    Run();
    const int counted = calculator.CompletedPixels + calculator.NotCompletedPixels;
    const int side = calculator.Resolution;
    // Three quarters of the square are open. The slack of one side length allows for one column of
    // pixels along the mask's border.
    EXPECT_NEAR(counted, side * side * 3 / 4, side) << "the masked quarter counts nowhere";
    // Where red meets blue the taps mix the two, and that column matches neither.
    EXPECT_NEAR(calculator.CompletedPixels, side * side / 2 - side / 2, side);
    // Half the square matches and a quarter does not, so 0.5 / 0.75 is about 67, and 72 with the 5
    // points; the mixed column takes a little off.
    EXPECT_NEAR(calculator.Percent(), 70, 3);  // about 2/3, plus 5 points
}

TEST_F(CompareTest, ADyeInPartOfItsTextureScoresAsOnItsOwn) {
    const auto dye = [](float x, float) { return x < 0.5f ? kRed : kBlue; };
    auto& alone = Calculator();
    alone.Compare(Picture(dye), LeftMask(), kRed);
    // The same dye in the right half of a texture twice as wide, beside a blue neighbour that must not be read.
    auto& shared = Calculator();
    // Twice the width keeps the texel size, and 2x - 1 maps the right half back onto 0..1, so that
    // half holds the same texels as the lone picture. The last argument picks it out: it starts at
    // (0.5, 0) and is 0.5 wide and 1 high.
    shared.Compare(Picture([&](float x, float y) { return x < 0.5f ? kBlue : dye(2 * x - 1, y); }, 2 * kSide),
                   LeftMask(), kRed, {0.5f, 0.0f, 0.5f, 1.0f});
    Run();
    // Without this, two calculators that counted nothing would pass as equal.
    EXPECT_GT(alone.CompletedPixels, 0);
    EXPECT_EQ(shared.CompletedPixels, alone.CompletedPixels);
    EXPECT_EQ(shared.NotCompletedPixels, alone.NotCompletedPixels);
}

TEST_F(CompareTest, DyeOfTheRightColourCountsOnceThereIsEnoughOfIt) {
    // The dye holds its colour premultiplied by its amount: seven tenths of the target colour is the target.
    auto& calculator = Calculator();
    // The red channel is stored as 0.96 * 0.7 = 0.672 with an amount of 0.7; dividing by the
    // amount gives 0.96 back, so the colour has to be compared after that division.
    calculator.Compare(Picture([](float, float) { return glm::vec4(glm::vec3(kRed) * 0.7f, 0.7f); }), LeftMask(), kRed);
    Run();
    EXPECT_EQ(calculator.NotCompletedPixels, 0);
    EXPECT_GT(calculator.CompletedPixels, 0);
}

TEST_F(CompareTest, BareAndNearlyRightColoursDoNotCount) {
    auto& calculator = Calculator();
    // Faint dye (too little to show) and a colour of the palette's nearest pair: neither is the target.
    const glm::vec4 peach{1.0f, 0.737f, 0.541f, 1}, vanilla{0.984f, 0.906f, 0.659f, 1};
    // Divided by its amount this is the target red exactly, so it is the amount of 0.2 that must
    // rule it out.
    auto faint = Picture([](float, float) { return glm::vec4(glm::vec3(0.96f, 0.16f, 0.29f) * 0.2f, 0.2f); });
    calculator.Compare(faint, LeftMask(), kRed);
    Run();
    calculator.Compare(Picture([&](float, float) { return vanilla; }), LeftMask(), peach);
    Run();
    EXPECT_EQ(calculator.CompletedPixels, 0);
    EXPECT_GT(calculator.NotCompletedPixels, 0);
    calculator.Reset();
    calculator.Compare(nullptr, LeftMask(), kRed);  // never dyed
    Run();
    EXPECT_EQ(calculator.CompletedPixels, 0);
    // With no pixel completed the share is 0, so the 5 points are all that is left.
    EXPECT_EQ(calculator.Percent(), 5);
}

TEST_F(CompareTest, ComparesOnePieceEverySecondFrameAndEndsWithTheLastCounts) {
    auto& calculator = Calculator();
    auto dye = Picture([](float, float) { return kRed; });
    auto mask = LeftMask();
    // The same piece three times over, so the final count must be exactly three times that of one
    // piece.
    PixelCalculatorWithJob::Pieces = [&] { return std::vector<ComparedPiece>(3, {dye, mask, kRed}); };
    Run();
    calculator.CalculatePieces();
    EXPECT_TRUE(calculator.IsComparingPieces());
    int frames = 0;
    int perPiece = 0;
    // The limit of 20 frames turns a comparison that never ends into a failed expectation instead
    // of a hanging test.
    while (calculator.IsComparingPieces() && frames < 20) {
        Run();
        ++frames;
        // Keeps the first count that is not zero, which is that of one piece because the next has
        // not been compared yet.
        if (!perPiece) perPiece = calculator.CompletedPixels;
    }
    // Compares at the ends of frames 2, 4 and 6; the last counts go in with the after-frame step of frame 7.
    EXPECT_EQ(frames, 7);
    ASSERT_GT(perPiece, 0);
    EXPECT_EQ(calculator.CompletedPixels, 3 * perPiece) << "all three pieces are in once it reads false";
    EXPECT_EQ(calculator.NotCompletedPixels, 0);
}

TEST_F(CompareTest, NoPiecesAndAccuracyOffEndAtOnce) {
    auto& calculator = Calculator();
    PixelCalculatorWithJob::Pieces = [] { return std::vector<ComparedPiece>{}; };
    calculator.CalculatePieces();
    // No frame has run since the call, so an empty list has to end within the call itself.
    EXPECT_FALSE(calculator.IsComparingPieces());
    EXPECT_EQ(calculator.Percent(), 5);

    GameConfig::Instance().Model.AccuracyMode = 0;
    // Two pieces, so the list is not empty and it is the mode that ends the work at once.
    PixelCalculatorWithJob::Pieces = [] { return std::vector<ComparedPiece>(2); };
    calculator.CalculatePieces();
    EXPECT_FALSE(calculator.IsComparingPieces());
}

TEST_F(CompareTest, APieceThatCannotBeComparedStillLetsTheLevelClose) {
    // The first piece has no mask and raises one exception, which has to be announced beforehand.
    ExpectExceptions(1);
    auto& calculator = Calculator();
    auto dye = Picture([](float, float) { return kRed; });
    PixelCalculatorWithJob::Pieces = [&] {
        return std::vector<ComparedPiece>{{dye, nullptr, kRed}, {dye, LeftMask(), kRed}};
    };
    calculator.CalculatePieces();
    // At one piece every second frame, two pieces are through by about frame 5, so eight leave
    // some room.
    Run(8);
    EXPECT_FALSE(calculator.IsComparingPieces());
    // These pixels come from the second piece, so the failure of the first did not stop the queue.
    EXPECT_GT(calculator.CompletedPixels, 0);
}

class PhotographTest : public CompareTest {
protected:
    void SetUp() override {
        CompareTest::SetUp();
        // The process id keeps test runs at the same time out of each other's folders.
        _folder = std::filesystem::temp_directory_path() / ("photos-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        // The old path is kept before it is replaced, because the setting outlives the test and
        // TearDown puts it back.
        _dataPath = engine::Application::DataPath();
        engine::Application::SetDataPath(_folder);
    }
    void TearDown() override {
        engine::Application::SetDataPath(_dataPath);
        // The application already points elsewhere by now, so nothing uses the folder when it is
        // deleted.
        std::filesystem::remove_all(_folder);
        CompareTest::TearDown();
    }
    SSCamManager& Manager() {
        auto& object = engine::Object::Create("Photographs");
        auto& camera = object.AddComponent<engine::Camera>();
        auto& manager = object.AddComponent<SSCamManager>();
        // The camera is handed over by hand, since the object is built in code.
        manager._cam = &camera;
        return manager;
    }
    // Reads in binary so that no byte is changed on the way. A file that cannot be opened gives an
    // empty string.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path _folder, _dataPath;
};

TEST_F(PhotographTest, SavesOnlyWhenAskedAndReplacesTheEarlierPicture) {
    auto& manager = Manager();
    manager.TakePieceShot(false);
    EXPECT_TRUE(manager.IsMakingPieceShot());
    RunSeconds(0.2);
    EXPECT_FALSE(manager.IsMakingPieceShot());
    EXPECT_TRUE(std::filesystem::is_empty(_folder));

    const auto path = SSCamManager::PhotographPath(-1);  // no level manager: no level index
    // The stream is a temporary and closes at the end of the statement, so the old text is on disk
    // before the new picture is taken.
    std::ofstream(path) << "an old picture";
    manager.TakePieceShot(true);
    RunSeconds(0.2);
    EXPECT_TRUE(IsWholeJpeg(Read(path)));
    auto sprite = SSCamManager::LoadLevelImage(-1);
    // Stops here if nothing was loaded, because the next line reads through the pointer.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Size(), glm::vec2(SSCamManager::kPictureSize));
}

TEST_F(PhotographTest, WithoutADataFolderNothingIsWrittenWhereTheProcessRuns) {
    engine::Application::SetDataPath({});
    const auto stray = std::filesystem::current_path() / "Level-1.jpg";
    // A file left by an earlier run would look like a failure of this one.
    std::filesystem::remove(stray);
    auto& manager = Manager();
    manager.TakePieceShot(true);
    RunSeconds(0.2);
    EXPECT_FALSE(manager.IsMakingPieceShot());
    EXPECT_FALSE(std::filesystem::exists(stray));
    EXPECT_EQ(SSCamManager::LoadLevelImage(-1), nullptr);
}

TEST_F(PhotographTest, AMissingOrDamagedPictureIsNone) {
    EXPECT_EQ(SSCamManager::LoadLevelImage(7), nullptr);
    auto& manager = Manager();
    manager.TakePieceShot(true);
    RunSeconds(0.2);
    const auto whole = Read(SSCamManager::PhotographPath(-1));
    // The first half of a real picture: it begins correctly but breaks off, so a check of its
    // beginning alone would let it pass.
    std::ofstream(SSCamManager::PhotographPath(3), std::ios::binary) << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(SSCamManager::LoadLevelImage(3), nullptr);
    // These bytes carry the start and end markers of a JPEG with no picture between them, so
    // finding the markers is not enough to accept a file.
    std::ofstream(SSCamManager::PhotographPath(4), std::ios::binary) << "\xFF\xD8 not a picture \xFF\xD9";
    EXPECT_EQ(SSCamManager::LoadLevelImage(4), nullptr);
}

}  // namespace
}  // namespace tincture
