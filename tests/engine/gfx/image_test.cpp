/*
 * Saves, loads, decodes and rasterises images, using real files in a temporary folder that belongs
 * to the running test. SetUp() makes the folder and TearDown() removes it with its contents.
 * Pixels are compared exactly where the format is lossless and within a tolerance for JPEG.
 */
#include "engine/gfx/image.h"

#include <csignal>
#include <fstream>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace engine {
namespace {

class ImageTest : public testing::Test {
protected:
    void SetUp() override {
        // Named after the test, so tests run side by side in separate processes do not share
        // files.
        _folder = std::filesystem::temp_directory_path() /
                  ("images-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    static Image Noise(int size) {
        Image image(size, size);
        // The fixed seed gives the same bytes on each call, so two saves of Noise(64) differ in
        // quality alone.
        std::mt19937 random(7);
        for (auto& byte : image.pixels) byte = uint8_t(random());
        return image;
    }
    int FilesInFolder() const {
        return int(std::distance(std::filesystem::directory_iterator(_folder), std::filesystem::directory_iterator()));
    }

    std::filesystem::path _folder;
};

TEST_F(ImageTest, PngKeepsEveryPixelAndJpegComesClose) {
    Image image(3, 2, {10, 20, 30, 255});
    image.Set(2, 1, {200, 100, 0, 128});
    SavePng(image, _folder / "a.png");
    Image loaded = LoadImage(_folder / "a.png");
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.pixels, image.pixels);

    Image flat(16, 16, {200, 60, 90, 255});
    SaveJpeg(flat, _folder / "a.jpg", 95);
    Image photo = LoadImage(_folder / "a.jpg");
    ASSERT_EQ(photo.width, 16);
    // The loop takes in alpha, which JPEG does not store: the loaded picture must come back
    // opaque.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(photo.At(8, 8)[c], flat.At(8, 8)[c], 3);

    SaveJpeg(Noise(64), _folder / "low.jpg", 10);
    SaveJpeg(Noise(64), _folder / "high.jpg", 95);
    EXPECT_LT(std::filesystem::file_size(_folder / "low.jpg"), std::filesystem::file_size(_folder / "high.jpg"));

    std::ifstream file(_folder / "a.png", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(DecodeImage(bytes).pixels, image.pixels);
}

TEST_F(ImageTest, AFailedSaveLeavesTheOldFileWhole) {
    Image small(2, 2, {1, 2, 3, 255});
    SavePng(small, _folder / "photo.png");
    auto before = std::filesystem::file_size(_folder / "photo.png");

    // A full disk, as the process sees it: writes past a few bytes fail.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Lowers the soft limit alone; the hard one stays, so the old value can be put back.
    tiny.rlim_cur = 256;
    setrlimit(RLIMIT_FSIZE, &tiny);
    // These are EXPECT and not ASSERT: a fatal failure would return with the limit still on the
    // whole process.
    EXPECT_THROW(SavePng(Noise(128), _folder / "photo.png"), ImageError);
    EXPECT_THROW(SaveJpeg(Noise(128), _folder / "photo.png"), ImageError);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(std::filesystem::file_size(_folder / "photo.png"), before);
    EXPECT_EQ(LoadImage(_folder / "photo.png").pixels, small.pixels);
    // The failed saves must leave no partial file beside the photo.
    EXPECT_EQ(FilesInFolder(), 1);
    EXPECT_THROW(SavePng(small, _folder / "no" / "such" / "folder.png"), ImageError);
    EXPECT_THROW(LoadImage(_folder / "missing.png"), ImageError);
}

TEST_F(ImageTest, RasterisesSvgAtTheAskedSize) {
    constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">
  <rect x="0" y="0" width="50" height="50" fill="#F5284B"/>
  <circle cx="75" cy="25" r="20" fill="#2E8BFF"/>
</svg>)";
    // Twice the viewBox: the circle's centre (75, 25) lands on (150, 50) with radius 40, and the
    // corner (199, 0) stays empty.
    Image image = RasterizeSvg(kSvg, 200, 100);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    EXPECT_EQ(image.At(50, 50), glm::u8vec4(0xF5, 0x28, 0x4B, 255));
    EXPECT_EQ(image.At(150, 50), glm::u8vec4(0x2E, 0x8B, 0xFF, 255));
    EXPECT_EQ(image.At(199, 0)[3], 0);
    // An edge is drawn smooth: partial coverage at the circle's rim.
    int partial = 0;
    for (int x = 100; x < 200; ++x) partial += image.At(x, 50)[3] > 0 && image.At(x, 50)[3] < 255;
    EXPECT_GT(partial, 0);

    // A height of 0 is worked out from the viewBox: 40 * 50 / 100 = 20.
    EXPECT_EQ(RasterizeSvg(kSvg, 40, 0).height, 20);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(_folder / "bad.svg") << "<svg";
    EXPECT_THAT([&] { RasterizeSvgFile(_folder / "bad.svg", 10, 10); },
                testing::ThrowsMessage<ImageError>(testing::HasSubstr("bad.svg")));
}

}  // namespace
}  // namespace engine
