#pragma once
// The report as one HTML page with its charts drawn in SVG: the wallet over
// time (the band of the seeds and the median), when each purchase came, and
// the gaps between purchases. Self-contained: no script, font or picture is
// fetched, so it opens offline.
#include <string>
#include <vector>

#include "app/sim/pacing_targets.h"
#include "app/sim/sim_run.h"
#include "app/sim/sim_summary.h"

std::string reportHtml(const std::vector<SeedRun>& runs, const SimSummary& summary,
                       const std::vector<TargetResult>& targets, const std::string& profile);
