#include "engine/core/lifetime.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// Enough entities that the handle table outgrows the allocator's per-thread cache, whose blocks are not
// overwritten when freed.
constexpr int kEntities = 2000;
constexpr int kFreedByte = 0xA5;

// A static made before the first entity, as the debug console is, that is given entities later: it is
// destroyed after every static made after it, during the program's exit.
struct EarlyStatic {
    std::vector<std::unique_ptr<engine::Entity>> entities;
    ~EarlyStatic() {
        for (auto& entity : entities)
            if (!entity->Token().Alive()) {
                std::fputs("an entity still held was not alive during the exit\n", stderr);
                std::_Exit(1);
            }
        entities.clear();
    }
};

TEST(LifetimeDeathTest, EntitiesHeldByStaticsEndSafelyDuringTheExit) {
    // A fresh process, so that the static below is made before the handle table.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static EarlyStatic early;
            // Freed memory is overwritten, so that a table already destroyed shows.
            mallopt(M_PERTURB, kFreedByte);
            for (int i = 0; i < kEntities; ++i) early.entities.push_back(std::make_unique<engine::Entity>());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
