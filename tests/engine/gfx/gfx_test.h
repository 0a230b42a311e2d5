#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/gfx/window.h"

namespace engine::test {

// A small headless window for a suite's tests, made once per suite.
class GfxTest : public testing::Test {
public:
    static constexpr int kSize = 64;

    static void SetUpTestSuite() {
        window = std::make_unique<Window>(WindowOptions{.size = glm::ivec2(kSize, kSize), .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }

    static inline std::unique_ptr<Window> window;
};

}  // namespace engine::test
