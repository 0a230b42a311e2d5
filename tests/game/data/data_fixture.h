#pragma once

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "tests/sdk/core/support.h"

namespace tincture::testing {

// A fresh preference store and the build's data assets, loaded anew by each test.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::UnloadAll(); }
    void TearDown() override { engine::Resources::UnloadAll(); }

    kivra::testing::TemporaryStore _store;
    kivra::testing::BuildAssetsInUse _assets;
};

}  // namespace tincture::testing
