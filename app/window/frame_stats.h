#pragma once
// Frame times of a windowed run, for --frame-stats: our own work per frame
// (events, world, drawing, swap) on the real clock, without the pacer's sleep.
#include <cstddef>
#include <cstdio>
#include <vector>

class FrameStats {
public:
    // Room for this many frames is taken up front; later ones are counted in
    // the total but not kept (a long session keeps its first hour).
    explicit FrameStats(size_t capacity = 60 * 60 * 60);

    void add(double seconds);

    struct Summary {
        size_t frames = 0;
        double median = 0.0; // seconds
        double p99 = 0.0;    // seconds
        double mean = 0.0;
        double framesPerSecond = 0.0;     // what the work alone would allow: 1 / mean
        double wallFramesPerSecond = 0.0; // frames over the wall time from first to last
    };
    // Sorts a copy; call once, at the end.
    Summary summary() const;
    void setWallSeconds(double seconds) { wallSeconds_ = seconds; }

    void print(std::FILE* out) const;

private:
    std::vector<double> times_;
    size_t capacity_;
    size_t total_ = 0;
    double sum_ = 0.0;
    double wallSeconds_ = 0.0;
};

// The value at share `q` (0..1) of sorted times: nearest rank.
double percentileOfSorted(const std::vector<double>& sorted, double q);
