/*
 * Builds a probe with nullptr and expects construction alone to fill WinDir.
 */
#include "Hostprobe.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { THostprobe probe(nullptr); EXPECT_FALSE(probe.WinDir().empty()); }
