/*
 * Checks how a debug option brings a number into its range and kind before writing it, and how
 * typed text and step sizes are worked out. The options reach their values through lambdas over
 * local variables.
 */
#include "platform/debug_console/debug_option.h"

#include <limits>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DebugOption, KeepsEntriesInRangeAndOfTheirKind) {
    double stored = 0;
    DebugOption option{.name = "Step",
                       .kind = DebugOptionKind::Int,
                       .read = [&] { return stored; },
                       .write = [&](double value) { stored = value; },
                       .min = 0,
                       .max = 2};
    struct Case {
        DebugOptionKind kind;
        double entry, kept;
    };
    // The range 0 to 2 holds for every case: 1.6 rounds to 2, 9 is cut to 2, -4 is raised to 0,
    // and as a Bool 0.5 becomes 1.
    for (auto c :
         {Case{DebugOptionKind::Int, 1.6, 2}, Case{DebugOptionKind::Int, 9, 2}, Case{DebugOptionKind::Int, -4, 0},
          Case{DebugOptionKind::Float, 0.25, 0.25}, Case{DebugOptionKind::Bool, 0.5, 1}}) {
        option.kind = c.kind;
        EXPECT_TRUE(option.Set(c.entry));
        EXPECT_DOUBLE_EQ(stored, c.kept) << c.entry;
    }
    stored = 1;
    // NaN cannot be brought into a range, so Set refuses it and the stored 1 stays.
    EXPECT_FALSE(option.Set(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_DOUBLE_EQ(stored, 1);
}

TEST(DebugOption, ParsesTypedEntriesAndStepsByTheValuesSize) {
    EXPECT_EQ(ParseDebugEntry(DebugOptionKind::Int, "136"), 136.0);
    EXPECT_EQ(ParseDebugEntry(DebugOptionKind::Float, "-0.5"), -0.5);
    for (auto bad : {"", "-", ".", "1.2.3", "12a", "inf"})
        EXPECT_FALSE(ParseDebugEntry(DebugOptionKind::Float, bad)) << bad;
    double value = 220;
    // Step and Text need the reader alone, so no writer is given.
    DebugOption option{.kind = DebugOptionKind::Float, .read = [&] { return value; }};
    EXPECT_DOUBLE_EQ(option.Step(), 10);
    value = 0.05;
    EXPECT_DOUBLE_EQ(option.Step(), 0.01);
    value = 3;
    EXPECT_EQ(option.Text(), "3");
}

}  // namespace
}  // namespace platform
