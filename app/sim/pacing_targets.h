#pragma once
// The pacing a designer asks of a profile in a salon, kept in a data file
// (content/balance/targets.json), and whether a batch of seeds meets it. A
// target holds when the median over the seeds meets it and no seed misses it
// by more than a fifth.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/sim_run.h"

enum class PacingMeasure {
    TutorialDone,         // game seconds until the tutorial is done
    AllAreas,             // from entering the salon until every area of it is bought
    LongestWallFirstHour, // the longest wall in the first hour in the salon
};

struct PacingTarget {
    int salon = 0;
    std::string profile;
    PacingMeasure measure = PacingMeasure::TutorialDone;
    double atLeast = -1.0; // -1: no lower bound
    double atMost = -1.0;  // -1: no upper bound
};

// The targets of `file`; false with `error` naming the file, the entry and the field.
bool loadPacingTargets(const std::filesystem::path& file, std::vector<PacingTarget>& out, std::string& error);

bool hasTargets(const std::vector<PacingTarget>& targets, const std::string& profile, int salon);

struct TargetResult {
    PacingTarget target;
    bool holds = false;
    double median = -1.0; // -1: no seed reached it
    double worst = -1.0;  // the seed furthest off
    std::string text;     // "salon 0 greedy: tutorial done within 180 s (median 46 s, worst 52 s)"
};

// The targets of `profile` in `salon`, each checked over the runs that ran to the end.
std::vector<TargetResult> checkTargets(const std::vector<PacingTarget>& targets, const std::string& profile,
                                       int salon, const std::vector<SeedRun>& runs);

void printTargets(std::FILE* out, const std::string& file, const std::vector<TargetResult>& results);

// A seed's value of the measure; -1 when it never got there (a time measure).
double measureOf(const BotReport& report, double seconds, PacingMeasure measure, int salon);
