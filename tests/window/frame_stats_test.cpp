// The frame-time summary --frame-stats prints: nearest-rank percentiles, and
// frames past the kept capacity still counted.
#include "app/window/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, PercentilesAreNearestRank) {
    const std::vector<double> sorted = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        double q, want;
    } cases[] = {{0.0, 1}, {0.1, 1}, {0.5, 5}, {0.55, 6}, {0.99, 10}, {1.0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(percentileOfSorted(sorted, c.q), c.want) << "q " << c.q;
    EXPECT_EQ(percentileOfSorted({}, 0.5), 0.0);
}

TEST(FrameStats, SummaryOfFramesInAnyOrder) {
    FrameStats stats(1000);
    for (int i = 0; i < 99; ++i)
        stats.add(0.010);
    stats.add(0.100); // one long frame: the 99th percentile stays, the 100th would not
    stats.setWallSeconds(2.0);
    const FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.median, 0.010);
    EXPECT_DOUBLE_EQ(s.p99, 0.010);
    EXPECT_NEAR(s.mean, 0.0109, 1e-9);
    EXPECT_NEAR(s.framesPerSecond, 1.0 / 0.0109, 1e-6);
    EXPECT_DOUBLE_EQ(s.wallFramesPerSecond, 50.0);
}

TEST(FrameStats, FramesPastTheCapacityCountInTheTotalAndMean) {
    FrameStats stats(2);
    stats.add(0.010);
    stats.add(0.010);
    stats.add(0.040);
    const FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 3u);
    EXPECT_NEAR(s.mean, 0.020, 1e-12);
    EXPECT_DOUBLE_EQ(s.p99, 0.010) << "only kept frames are sorted";
}

} // namespace
