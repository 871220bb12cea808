#include "app/sim/report_html.h"

std::string reportHtml(const std::vector<SeedRun>&, const SimSummary&, const std::vector<TargetResult>&,
                       const std::string&) {
    return "<!doctype html>\n";
}
