// lib
#include "play/padlights.h"

// GTest
#include <gtest/gtest.h>

namespace {

struct GlowCase
{
    const char *name;
    int velocity;
    qint64 elapsedMs;
    double expected;
};

class GlowStrengthTest : public testing::TestWithParam<GlowCase>
{
};

TEST_P(GlowStrengthTest, FollowsTheVelocityAndFades)
{
    // The expected values follow 0.25 + 0.75 * (velocity - 1) / 126 at the hit (64 gives 0.625),
    // scaled down linearly to nothing over 500 ms: velocity 127 at 499 ms gives 0.002. Velocity 0
    // and a negative elapsed time are dark.
    EXPECT_NEAR(play::GlowStrength(GetParam().velocity, GetParam().elapsedMs), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Glows, GlowStrengthTest,
    testing::Values(GlowCase{"HardestAtTheHit", 127, 0, 1.0}, GlowCase{"SoftestAtTheHitStillShows", 1, 0, 0.25},
                    GlowCase{"MiddleVelocity", 64, 0, 0.625}, GlowCase{"HalfWayThroughTheFade", 127, 250, 0.5},
                    GlowCase{"SoftHalfWay", 1, 250, 0.125}, GlowCase{"JustBeforeDark", 127, 499, 0.002},
                    GlowCase{"DarkAtHalfASecond", 127, 500, 0.0}, GlowCase{"DarkLongAfter", 127, 60'000, 0.0},
                    GlowCase{"VelocityZeroNeverGlows", 0, 0, 0.0}, GlowCase{"BeforeTheHitIsDark", 127, -1, 0.0}),
    [](const testing::TestParamInfo<GlowCase> &info) { return info.param.name; });

TEST(GlowStrengthTest, HarderHitsGlowStronger)
{
    // The glow must rise strictly with velocity across 1 to 127 while fading, here at 100 ms.
    for (int velocity = 1; velocity < 127; ++velocity)
        EXPECT_LT(play::GlowStrength(velocity, 100), play::GlowStrength(velocity + 1, 100)) << velocity;
}

} // namespace
