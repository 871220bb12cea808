/*
 * Builds the whole page as one string from top to bottom: style sheet, seed table, targets, three
 * SVG charts, walls and summary. Each chart first settles its range, then maps game seconds and
 * values to pixels and appends its elements through printf patterns; names and other free text are
 * escaped and joined outside those patterns. A chart with too little data gives a short paragraph
 * instead. The class names written into the SVG are tied to the style sheet at the head of the
 * page, so the two must change together.
 */
#include "app/sim/report_html.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 900; // every chart's width in pixels
constexpr int kLeft = 70;   // room for the y axis' numbers
constexpr int kRight = 20;
constexpr int kRowHeight = 14; // a purchase's row on the timeline

// Goes over the text once, character by character, so the & of an entity it has just written is
// not escaped again. Escape a text once only: a second pass would show &amp; on the page.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Holds at most 255 characters and cuts the rest, so text of unknown length is added with +
// outside the pattern. The arguments pass through C varargs: each must match its placeholder, and
// a std::string cannot be given.
template <class... Args> std::string format(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// A round step for about `count` ticks over `span`.
double tickStep(double span, int count) {
    // Keeps zero out of the logarithm below and gives the callers' loops a step that moves them
    // on.
    if (span <= 0) return 1.0;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The first of 1, 2, 5 or 10 times the power of ten that reaches the raw step wins. A span of
    // 730 with 5 ticks has a raw step of 146 and a power of 100, so 100 is too small and 200 is
    // taken.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10.0 * power;
}

// A whole number of minutes for about `count` ticks over `span` seconds.
double timeStep(double span, int count) {
    // The smallest step that needs no more than `count` intervals. For 3600 s and 12, steps of 1
    // and 2 minutes give 60 and 30 intervals, and 5 minutes gives exactly 12, so the step is 300
    // s. Spans too long for 240 minutes a step fall through to tickStep, which rounds in seconds.
    for (double m : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 120.0, 240.0})
        if (span / (m * 60.0) <= count) return m * 60.0;
    return tickStep(span, count);
}

std::string minutes(double seconds) {
    return format("%.0f min", seconds / 60.0);
}

// Maps game time and a value to the chart's pixels.
struct Axes {
    double seconds;
    double top; // the largest value
    int height;
    // Time 0 lands on pixel 70 and the last second on 880. With no time span everything falls on
    // the left edge instead of dividing by zero.
    double x(double t) const { return kLeft + (kWidth - kLeft - kRight) * (seconds > 0 ? t / seconds : 0.0); }
    // SVG counts y downwards, hence the 1 minus the share: the top value sits at 10 and zero at
    // height - 30, which is where grid() puts its bottom line.
    double y(double v) const { return 10 + (height - 40) * (1.0 - (top > 0 ? v / top : 0.0)); }
};

// The time axis along the bottom and the value axis' grid.
std::string grid(const Axes& a, bool values) {
    std::string svg;
    const double bottom = a.height - 30;
    const double step = timeStep(a.seconds, 12);
    // The steps add up in floating point, so the small allowance keeps the last tick when the sum
    // ends a hair above the range.
    for (double t = 0; t <= a.seconds + 1e-9; t += step) {
        svg += format("<line x1=\"%.1f\" y1=\"10\" x2=\"%.1f\" y2=\"%.1f\" class=\"grid\"/>", a.x(t), a.x(t),
                      bottom);
        svg += format("<text x=\"%.1f\" y=\"%.1f\" class=\"tick\" text-anchor=\"middle\">", a.x(t),
                      bottom + 16) +
               minutes(t) + "</text>";
    }
    if (values) {
        const double vstep = tickStep(a.top, 5);
        for (double v = 0; v <= a.top + 1e-9; v += vstep) {
            svg += format("<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" class=\"grid\"/>", kLeft, a.y(v),
                          kWidth - kRight, a.y(v));
            svg += format("<text x=\"%d\" y=\"%.1f\" class=\"tick\" text-anchor=\"end\">%.0f</text>",
                          kLeft - 6, a.y(v) + 4, v);
        }
    }
    return svg;
}

// Draws in layers, since SVG paints later elements over earlier ones: grid, walls, band, then the
// median line on top.
std::string moneyChart(const SimSummary& s) {
    if (s.money.empty()) return "<p>No wallet readings.</p>\n";
    // Starting from 1 keeps the value axis above zero even when every wallet is empty.
    double top = 1.0;
    for (const MoneyBand& m : s.money)
        top = std::max(top, m.wallet.max);
    // Rounds the top up to a whole tick so the highest grid line meets the upper edge: a largest
    // wallet of 730 has a step of 200 and gives 800.
    top = std::ceil(top / tickStep(top, 5)) * tickStep(top, 5);
    // The last reading may lie past the summary's seconds; the later of the two keeps it inside
    // the chart.
    const Axes a{std::max(s.seconds, s.money.back().time), top, 320};
    std::string band, median;
    for (const MoneyBand& m : s.money)
        band += format("%.1f,%.1f ", a.x(m.time), a.y(m.wallet.max));
    // The polygon runs forward along the highest wallets and back along the lowest. Going forward
    // twice would make the outline cross itself.
    for (auto m = s.money.rbegin(); m != s.money.rend(); ++m)
        band += format("%.1f,%.1f ", a.x(m->time), a.y(m->wallet.min));
    for (const MoneyBand& m : s.money)
        median += format("%.1f,%.1f ", a.x(m.time), a.y(m.wallet.median));
    // Each seed's walls shade their stretch of time, so where the seeds wait shows darker.
    std::string walls;
    // The shade reaches from the upper edge to the zero line and is at least one pixel wide, so a
    // very short wall can still be seen. The title within the rect is what a browser shows as its
    // tooltip.
    for (const SeedWall& w : s.walls)
        walls += format("<rect class=\"wall\" x=\"%.1f\" y=\"10\" width=\"%.1f\" height=\"%.1f\">",
                        a.x(w.wall.start), std::max(1.0, a.x(w.wall.end) - a.x(w.wall.start)), a.y(0) - 10) +
                 "<title>" + escaped("seed " + std::to_string(w.seed) + ": waiting for " + w.wall.waited) +
                 "</title></rect>";
    return format("<svg viewBox=\"0 0 %d %d\" width=\"%d\" height=\"%d\" role=\"img\">", kWidth, a.height,
                  kWidth, a.height) +
           "<title>The wallet over time: the band from the lowest to the highest seed, the line the "
           "median</title>" +
           grid(a, true) + walls + "<polygon class=\"band\" points=\"" + band + "\"/>" +
           "<polyline class=\"median\" points=\"" + median + "\"/></svg>\n";
}

// Each purchase a row: a bar from the earliest to the latest seed, a dot at the median.
std::string timelineChart(const SimSummary& s) {
    if (s.purchases.empty()) return "<p>Nothing was bought.</p>\n";
    constexpr int kLabel = 230; // the purchases' names left of the bars
    // The chart grows with the number of purchases; the 40 extra pixels hold the time axis below
    // the rows.
    const int height = static_cast<int>(s.purchases.size()) * kRowHeight + 40;
    // Widened to the latest purchase of any seed, so no bar runs over the right edge.
    double seconds = s.seconds;
    for (const PurchaseSpread& p : s.purchases)
        seconds = std::max(seconds, p.time.max);
    const double span = kWidth - kLabel - kRight;
    // Not Axes, because the names take 230 pixels on the left here instead of 70.
    auto x = [&](double t) { return kLabel + span * (seconds > 0 ? t / seconds : 0.0); };
    std::string svg = format("<svg viewBox=\"0 0 %d %d\" width=\"%d\" height=\"%d\" role=\"img\">", kWidth,
                             height, kWidth, height) +
                      "<title>When each purchase came: from the earliest seed to the latest, the dot the "
                      "median</title>";
    const double bottom = height - 30;
    const double step = timeStep(seconds, 10);
    for (double t = 0; t <= seconds + 1e-9; t += step)
        svg +=
            format("<line x1=\"%.1f\" y1=\"4\" x2=\"%.1f\" y2=\"%.1f\" class=\"grid\"/>", x(t), x(t),
                   bottom) +
            format("<text x=\"%.1f\" y=\"%.1f\" class=\"tick\" text-anchor=\"middle\">", x(t), bottom + 16) +
            minutes(t) + "</text>";
    for (size_t i = 0; i < s.purchases.size(); ++i) {
        const PurchaseSpread& p = s.purchases[i];
        // The middle of the row: 11 for the first, 25 for the second. Text is set 4 pixels lower,
        // since SVG places it by its baseline.
        const double y = 4 + kRowHeight * (static_cast<double>(i) + 0.5);
        svg += format("<text x=\"%d\" y=\"%.1f\" class=\"label\" text-anchor=\"end\">", kLabel - 8, y + 4) +
               escaped(format("salon %d  ", p.salon) + p.name + " for " + std::to_string(p.price)) +
               "</text>";
        // With one seed, or with all at the same time, the bar has no length; the extra pixel
        // keeps it drawn.
        svg += format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" class=\"spread\"/>",
                      x(p.time.min), y, std::max(x(p.time.max), x(p.time.min) + 1.0), y);
        svg += format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" class=\"dot salon%d\"/>", x(p.time.median),
                      y, p.salon);
    }
    return svg + "</svg>\n";
}

// The wait before each purchase (its median time less the one before it), the wall limit as a line.
std::string gapsChart(const SimSummary& s) {
    if (s.purchases.size() < 2) return "<p>Too few purchases for gaps.</p>\n";
    std::vector<double> gaps;
    // Starting from the wall limit keeps the limit line inside the chart when every gap is
    // shorter.
    double top = s.wallLimit;
    for (size_t i = 1; i < s.purchases.size(); ++i) {
        // The first purchase has no gap, so gaps[i] belongs to purchases[i + 1]. Medians of 40 s
        // and 100 s give a gap of 60 s; a negative difference counts as 0, which keeps the bar
        // heights from going negative.
        gaps.push_back(std::max(0.0, s.purchases[i].time.median - s.purchases[i - 1].time.median));
        top = std::max(top, gaps.back());
    }
    top = std::ceil(top / tickStep(top, 5)) * tickStep(top, 5);
    constexpr int kHeight = 260;
    const double bottom = kHeight - 30;
    auto y = [&](double v) { return 10 + (bottom - 10) * (1.0 - v / top); };
    // The bars share the 810 pixels between the margins, so 9 gaps get 90 each. A bar is drawn 2
    // pixels narrower and shifted by 1, which leaves a space between neighbours.
    const double bar = static_cast<double>(kWidth - kLeft - kRight) / static_cast<double>(gaps.size());
    std::string svg = format("<svg viewBox=\"0 0 %d %d\" width=\"%d\" height=\"%d\" role=\"img\">", kWidth,
                             kHeight, kWidth, kHeight) +
                      "<title>The wait before each purchase, in the order of the median times; the line is "
                      "the wall limit</title>";
    const double vstep = tickStep(top, 5);
    for (double v = 0; v <= top + 1e-9; v += vstep)
        svg += format("<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" class=\"grid\"/>", kLeft, y(v),
                      kWidth - kRight, y(v)) +
               format("<text x=\"%d\" y=\"%.1f\" class=\"tick\" text-anchor=\"end\">%.0f s</text>", kLeft - 6,
                      y(v) + 4, v);
    for (size_t i = 0; i < gaps.size(); ++i) {
        const PurchaseSpread& p = s.purchases[i + 1];
        // A gap equal to the limit is already long. The class comes on top of the salon's, and the
        // style sheet decides which colour shows.
        svg += format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" ",
                      kLeft + bar * static_cast<double>(i) + 1, y(gaps[i]), std::max(1.0, bar - 2),
                      bottom - y(gaps[i])) +
               format("class=\"gap salon%d%s\"><title>", p.salon, gaps[i] >= s.wallLimit ? " long" : "") +
               escaped(p.name) + format(": %.0f s after the one before</title></rect>", gaps[i]);
    }
    svg += format("<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" class=\"limit\"/>", kLeft,
                  y(s.wallLimit), kWidth - kRight, y(s.wallLimit));
    svg += format("<text x=\"%d\" y=\"%.1f\" class=\"tick\">wall limit</text>", kWidth - kRight - 60,
                  y(s.wallLimit) - 4);
    svg += format("<text x=\"%d\" y=\"%.1f\" class=\"tick\">purchases in order</text>", kLeft, bottom + 18);
    return svg + "</svg>\n";
}

// Escapes its text, so a cell that needs a class, a colspan or markup of its own is written out by
// hand instead.
std::string cell(const std::string& text) {
    return "<td>" + escaped(text) + "</td>";
}

// Negative times stand for something that did not happen, as with the -1 of the pacing measures.
std::string seconds(double t) {
    return t < 0 ? "never" : format("%.2f s", t);
}

} // namespace

std::string reportHtml(const std::vector<SeedRun>& runs, const SimSummary& s,
                       const std::vector<TargetResult>& targets, const std::string& profile) {
    // .gap.long must stay after the .gap.salon rules: they weigh the same in CSS, so the later one
    // wins and a long gap turns red. The colour keys further down repeat these colours inline and
    // have to follow a change here.
    std::string html = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<title>salon sim report</title>
<style>
body { font-family: sans-serif; margin: 24px; color: #222; background: #fff; max-width: 960px; }
h1 { font-size: 22px; } h2 { font-size: 17px; margin-top: 28px; }
table { border-collapse: collapse; font-size: 13px; }
td, th { padding: 2px 10px; border-bottom: 1px solid #ddd; text-align: right; }
td:first-child, th:first-child, .text { text-align: left; }
.grid { stroke: #e4e4e4; stroke-width: 1; }
.tick { font-size: 11px; fill: #666; }
.label { font-size: 11px; fill: #333; }
.band { fill: #8fc3ea; fill-opacity: 0.55; stroke: none; }
.median { fill: none; stroke: #1f5f99; stroke-width: 2; }
.spread { stroke: #999; stroke-width: 4; stroke-linecap: round; }
.dot.salon0, .gap.salon0 { fill: #1f77b4; } .dot.salon1, .gap.salon1 { fill: #e07b00; }
.gap.long { fill: #c62828; }
.wall { fill: #c62828; fill-opacity: 0.12; }
.limit { stroke: #c62828; stroke-dasharray: 5 4; stroke-width: 1.5; }
.holds { color: #2e7d32; } .missed { color: #c62828; font-weight: bold; }
.key span { display: inline-block; width: 12px; height: 12px; margin: 0 4px 0 14px; vertical-align: middle; }
</style></head><body>
)";
    html += "<h1>salon sim: profile " + escaped(profile) + ", " + std::to_string(s.seeds) + " seed" +
            (s.seeds == 1 ? "" : "s") + format(" of %.0f game seconds</h1>\n", s.seconds);
    html += "<table><tr><th>seed</th><th>state hash</th><th>tutorial done</th><th>areas bought</th>"
            "<th>served</th><th>idle</th></tr>\n";
    for (const SeedRun& run : runs) {
        // A failed run keeps its row, with its first error across the other five of the six
        // columns; its figures are not read.
        if (!run.ok) {
            html += "<tr>" + cell(std::to_string(run.seed)) + "<td colspan=\"5\">did not run to the end: " +
                    escaped(run.errors.empty() ? "?" : run.errors.front()) + "</td></tr>\n";
            continue;
        }
        html +=
            "<tr>" + cell(std::to_string(run.seed)) + cell(run.hash) + cell(seconds(run.bot.tutorialDoneAt)) +
            cell(seconds(areasDoneIn(run.bot, run.bot.startSalon))) + cell(std::to_string(run.bot.served)) +
            cell(format("%.1f %%", run.seconds > 0 ? 100.0 * run.bot.idleSeconds / run.seconds : 0.0)) +
            "</tr>\n";
    }
    html += "</table>\n";
    if (!targets.empty()) {
        html += "<h2>Pacing targets</h2>\n<ul>\n";
        for (const TargetResult& r : targets)
            html += std::string("<li class=\"") + (r.holds ? "holds\">holds: " : "missed\">MISSED: ") +
                    escaped(r.text) + "</li>\n";
        html += "</ul>\n";
    }
    html += "<h2>Money over time</h2>\n<p class=\"key\">The wallet every 30 s: <span "
            "style=\"background:#8fc3ea\">"
            "</span>lowest to highest seed <span style=\"background:#1f5f99\"></span>median <span "
            "style=\"background:#f3d4d4\"></span>a seed's wall</p>\n";
    html += moneyChart(s);
    html +=
        "<h2>Purchase timeline</h2>\n<p class=\"key\">The bar runs from the earliest seed to the latest, the "
        "dot "
        "is the median: <span style=\"background:#1f77b4\"></span>salon 0 <span style=\"background:#e07b00\">"
        "</span>salon 1</p>\n";
    html += timelineChart(s);
    html += "<h2>Gaps between purchases</h2>\n<p class=\"key\">The median wait before each purchase; <span "
            "style=\"background:#c62828\"></span>as long as the wall limit or longer (a wall only when "
            "nothing was affordable meanwhile)</p>\n";
    html += gapsChart(s);
    html += format("<h2>Walls (%.0f s or longer)</h2>\n", s.wallLimit);
    if (s.walls.empty()) {
        html += "<p>None: something was always affordable or new.</p>\n";
    } else {
        html += "<table><tr><th>seed</th><th>from</th><th>to</th><th>long</th><th>salon</th><th "
                "class=\"text\">waiting for</th>"
                "</tr>\n";
        for (const SeedWall& w : s.walls) {
            const BotWall& b = w.wall;
            // Only a wall with a price above 0 tells the price and the money in the wallet;
            // otherwise the text it waited for stands alone.
            const std::string what = b.price > 0 ? b.waited + " for " + std::to_string(b.price) +
                                                       format(", %.0f in the wallet", b.money)
                                                 : b.waited;
            html += "<tr>" + cell(std::to_string(w.seed)) + cell(seconds(b.start)) + cell(seconds(b.end)) +
                    cell(format("%.0f s", b.end - b.start)) + cell(std::to_string(b.salon)) +
                    "<td class=\"text\">" + escaped(what) + "</td>" + "</tr>\n";
        }
        html += "</table>\n";
    }
    html += "<h2>Summary</h2>\n<table>\n";
    // The pattern goes to printf with one double, so it needs exactly one floating-point
    // placeholder, and a percent sign has to be doubled. A spread with a count of 0 has no numbers
    // to show and reads "never" across all three columns.
    auto row = [&](const std::string& what, const Spread& v, const char* pattern) {
        html += "<tr>" + cell(what) +
                (v.count ? cell(format(pattern, v.min)) + cell(format(pattern, v.median)) +
                               cell(format(pattern, v.max))
                         : "<td colspan=\"3\">never</td>") +
                "</tr>\n";
    };
    html += "<tr><th></th><th>lowest</th><th>median</th><th>highest</th></tr>\n";
    row("tutorial done", s.tutorialDone, "%.2f s");
    // The index in areasDone is the salon's number. A salon that no seed bought out is left out
    // here rather than shown as "never".
    for (size_t salon = 0; salon < s.areasDone.size(); ++salon)
        if (s.areasDone[salon].count)
            row("salon " + std::to_string(salon) + " bought", s.areasDone[salon], "%.2f s");
    row("customers served", s.served, "%.0f");
    // Worked on a copy because the summary is const; the share becomes a percentage, 0.25 giving
    // 25.0 %.
    Spread idle = s.idleShare;
    idle.min *= 100;
    idle.median *= 100;
    idle.max *= 100;
    row("bot idle", idle, "%.1f %%");
    html += "</table>\n</body></html>\n";
    return html;
}
