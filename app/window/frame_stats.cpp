/*
 * Adds up every frame's time but keeps only the first ones, up to the capacity, so the mean and
 * both rates cover the whole run while the median and 99th percentile describe the kept part. The
 * wall rate stays 0 unless setWallSeconds came before summary or print.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>

FrameStats::FrameStats(size_t capacity) : capacity_(capacity) {
    times_.reserve(capacity);
}

void FrameStats::add(double seconds) {
    ++total_;
    sum_ += seconds;
    if (times_.size() < capacity_) times_.push_back(seconds);
}

// Picks an existing sample, never an average of two. With 5 times, q 0.5 gives ceil(2.5) = 3, so
// index 2; with 4 times it gives index 1, the lower middle one.
double percentileOfSorted(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = total_;
    if (total_ == 0) return s;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    s.median = percentileOfSorted(sorted, 0.5);
    s.p99 = percentileOfSorted(sorted, 0.99);
    s.mean = sum_ / static_cast<double>(total_);
    s.framesPerSecond = s.mean > 0.0 ? 1.0 / s.mean : 0.0;
    s.wallFramesPerSecond = wallSeconds_ > 0.0 ? static_cast<double>(total_) / wallSeconds_ : 0.0;
    return s;
}

void FrameStats::print(std::FILE* out) const {
    const Summary s = summary();
    std::fprintf(out, "frame stats: %zu frames, median %.2f ms, 99th percentile %.2f ms, mean %.2f ms\n",
                 s.frames, s.median * 1000.0, s.p99 * 1000.0, s.mean * 1000.0);
    std::fprintf(out, "frame stats: %.1f frames per second of work alone, %.1f shown per wall second\n",
                 s.framesPerSecond, s.wallFramesPerSecond);
}
