#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine::testing {

// A fresh world on a clock that moves 1/60 s a frame. A test fails on an exception line it did not expect.
class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<ManualClock>();
        _clock = clock.get();
        Time::SetSource(std::move(clock));
        Time::Reset();
        Engine::Restart();
        _exceptions = ExceptionCount();
    }

    void TearDown() override {
        Routines::StopAll();
        Tweens::KillAll();
        World::Clear();
        EXPECT_EQ(ExceptionCount() - _exceptions, _expectedExceptions) << "exception lines written";
    }

    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _clock->Advance(1.0 / 60.0);
            Engine::Frame();
        }
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60 + 0.5)); }
    void ExpectExceptions(int count) { _expectedExceptions = count; }

    ManualClock* _clock = nullptr;
    int _exceptions = 0;
    int _expectedExceptions = 0;
};

}  // namespace engine::testing
