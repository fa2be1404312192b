/*
 * Accepts whatever path WinDir gives for a fresh probe, provided it is not empty.
 */
#include "Hostprobe.h"
#include <gtest/gtest.h>
TEST(Smoke2, Builds) { THostprobe probe(nullptr); EXPECT_FALSE(probe.WinDir().empty()); }
