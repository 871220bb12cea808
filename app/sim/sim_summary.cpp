/*
 * Boils the runs of a batch down to spreads (least, median, greatest) and writes them as text or
 * JSON. summarize first collects plain lists of values over the runs that finished, then passes
 * each list to spreadOf. A run without a value, such as a tutorial never done, adds nothing to
 * that list, so a spread's count tells how many seeds it speaks for. printSummary and summaryJson
 * only format the result, though the text also goes back to the runs for its line per seed.
 */
#include "app/sim/sim_summary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Times to the hundredth of a second, as printed.
double hundredths(double t) {
    // For example, 12.346 becomes 12.35.
    return std::round(t * 100.0) / 100.0;
}

nlohmann::ordered_json spreadJson(const Spread& s) {
    // With no values, min, median and max are left out, so that a reader cannot take their default
    // 0.0 for a real time.
    if (s.count == 0) return {{"count", 0}};
    return {{"min", hundredths(s.min)},
            {"median", hundredths(s.median)},
            {"max", hundredths(s.max)},
            {"count", s.count}};
}

// `of` is the number of seeds that could have had a value; the line mentions the count only when
// some lacked one. The scale changes just the printed figures: the idle share 0.25 with scale 100
// shows as 25.00 %.
void printSpread(std::FILE* out, const char* what, const Spread& s, size_t of, const char* unit,
                 double scale = 1.0, int decimals = 2) {
    if (s.count == 0) {
        std::fprintf(out, "  %-17s never\n", what);
        return;
    }
    std::fprintf(out, "  %-17s %.*f%s min, %.*f%s median, %.*f%s max", what, decimals, s.min * scale, unit,
                 decimals, s.median * scale, unit, decimals, s.max * scale, unit);
    if (s.count < of) std::fprintf(out, " (%zu of %zu seeds)", s.count, of);
    std::fprintf(out, "\n");
}

} // namespace

// Takes its own copy because it has to sort. The middle value is the median of an odd count, as 4
// in 1, 4, 9. An even count takes the mean of the middle two, so 1, 4, 6, 9 gives 5.
Spread spreadOf(std::vector<double> values) {
    Spread s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    const size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return s;
}

// A wall from 100 to 400 looked at between 200 and 300 counts as 100 seconds. One that lies wholly
// outside gives a negative length, which loses to the starting 0.
double longestWall(const BotReport& report, double from, double to) {
    double longest = 0.0;
    for (const BotWall& w : report.walls)
        longest = std::max(longest, std::min(w.end, to) - std::max(w.start, from));
    return longest;
}

SimSummary summarize(const std::vector<SeedRun>& runs, double wallLimit) {
    SimSummary s;
    s.seeds = runs.size();
    s.wallLimit = wallLimit;
    // Purchases by (salon, name, which of that name); their first place in a seed keeps the table
    // in the order a player meets them when medians tie.
    struct Seen {
        int price;
        std::vector<double> times;
        double order;
    };
    std::map<std::tuple<int, std::string>, Seen> purchases;
    std::vector<std::vector<double>> money;
    std::vector<double> tutorial, served, idle;
    std::vector<std::vector<double>> areas(2);
    for (const SeedRun& run : runs) {
        // Failed runs are counted and then skipped, so their default zeros do not pull the spreads
        // down.
        if (!run.ok) {
            ++s.failed;
            continue;
        }
        s.seconds = std::max(s.seconds, run.seconds);
        const BotReport& r = run.bot;
        // Counts repeats of a name within this one seed and starts afresh for the next. The second
        // purchase of a name in one seed is thus compared with the second in the others, not with
        // their first.
        std::map<std::tuple<int, std::string>, int> named;
        for (size_t i = 0; i < r.purchases.size(); ++i) {
            const BotPurchase& p = r.purchases[i];
            std::string name = purchaseName(p);
            // The count uses the bare name, before the suffix is added. Otherwise a third purchase
            // would not be counted along with the first two.
            const int nth = ++named[{p.salon, name}];
            if (nth > 1) name += " (" + std::to_string(nth) + ")";
            // try_emplace leaves an existing entry as it is, so the price stays that of the first
            // run that made the purchase. The time is added in either case.
            auto [it, made] = purchases.try_emplace({p.salon, name}, Seen{p.price, {}, p.time});
            it->second.times.push_back(p.time);
        }
        // Samples are matched by index, and the table grows to the longest run. Where runs differ
        // in length, the late samples cover only those that got that far.
        for (size_t i = 0; i < r.money.size(); ++i) {
            if (money.size() <= i) money.emplace_back();
            money[i].push_back(r.money[i].second);
        }
        // A negative time means it never happened, here and in the areas below; 0 is a valid time.
        if (r.tutorialDoneAt >= 0) tutorial.push_back(r.tutorialDoneAt);
        for (int salon = 0; salon < 2; ++salon)
            if (const double t = areasDoneIn(r, salon); t >= 0)
                areas[static_cast<size_t>(salon)].push_back(t);
        served.push_back(r.served);
        // The share is taken per run before the spread, so each seed weighs the same however long
        // it played. The test avoids dividing by zero for a run of no length.
        idle.push_back(run.seconds > 0 ? r.idleSeconds / run.seconds : 0.0);
        // A wall of exactly the limit counts too. Walls are added run by run, so they follow the
        // order of the runs.
        for (const BotWall& w : r.walls)
            if (w.end - w.start >= wallLimit) s.walls.push_back({run.seed, w});
    }
    for (auto& [key, seen] : purchases) {
        PurchaseSpread p;
        p.salon = std::get<0>(key);
        p.name = std::get<1>(key);
        p.price = seen.price;
        p.time = spreadOf(seen.times);
        s.purchases.push_back(std::move(p));
    }
    std::stable_sort(
        s.purchases.begin(), s.purchases.end(),
        [](const PurchaseSpread& a, const PurchaseSpread& b) { return a.time.median < b.time.median; });
    // The time comes from the index alone: sample 10 stands for 300 s. This holds only while the
    // bot records its wallet every 30 seconds from the start, so the two must change together.
    for (size_t i = 0; i < money.size(); ++i)
        s.money.push_back({30.0 * static_cast<double>(i), spreadOf(money[i])});
    s.tutorialDone = spreadOf(tutorial);
    // Both salons get an entry even if no seed finished one, so the index into areasDone remains
    // the salon number.
    for (auto& a : areas)
        s.areasDone.push_back(spreadOf(a));
    s.served = spreadOf(served);
    s.idleShare = spreadOf(idle);
    return s;
}

void printSummary(std::FILE* out, const SimSummary& s, const std::vector<SeedRun>& runs) {
    std::fprintf(out, "salon %s, headless, %zu seeds\n", SALON_VERSION, s.seeds);
    // The head of the report is taken from the first run that has JSON. A failed run's JSON is
    // null, for which contains returns false, and if every run failed these lines are left out.
    for (const SeedRun& run : runs) {
        if (run.json.contains("run")) {
            const auto& r = run.json["run"];
            const std::string save = s.saveFile.empty() ? r["saveFile"].get<std::string>() : s.saveFile;
            std::fprintf(out, "  save file     %s\n", save.c_str());
            if (r.contains("bot"))
                std::fprintf(out, "  bot           %s\n", r["bot"].get<std::string>().c_str());
            std::fprintf(out, "  ran           %.2f game seconds each\n", r["seconds"].get<double>());
            break;
        }
    }
    std::fprintf(out, "  seeds\n");
    for (const SeedRun& run : runs) {
        if (!run.ok) {
            std::fprintf(out, "    seed %-6llu did not run to the end: %s\n",
                         static_cast<unsigned long long>(run.seed),
                         run.errors.empty() ? "?" : run.errors.front().c_str());
            continue;
        }
        const BotReport& r = run.bot;
        // Both forms are ten characters wide, so the columns stay in line whether or not the event
        // happened.
        auto at = [](double t) {
            char text[24];
            if (t < 0)
                std::snprintf(text, sizeof text, "     never");
            else
                std::snprintf(text, sizeof text, "%8.2f s", t);
            return std::string(text);
        };
        std::fprintf(out, "    seed %-6llu state hash %s  tutorial %s  areas %s  served %5d  idle %5.1f %%\n",
                     static_cast<unsigned long long>(run.seed), run.hash.c_str(),
                     at(r.tutorialDoneAt).c_str(), at(areasDoneIn(r, r.startSalon)).c_str(), r.served,
                     run.seconds > 0 ? 100.0 * r.idleSeconds / run.seconds : 0.0);
    }
    // Failed seeds could not have bought anything, so the "of" counts below are measured against
    // the seeds that ran. With 20 seeds, 2 of them failed, a purchase made in 15 shows as 15 of
    // 18.
    const size_t ran = s.seeds - s.failed;
    std::fprintf(out, "  purchases (time over the seeds: earliest, median, latest)\n");
    for (const PurchaseSpread& p : s.purchases) {
        char name[96];
        // snprintf cuts a very long name to the buffer instead of writing past it; the column is
        // padded to 34 characters.
        std::snprintf(name, sizeof name, "%s for %d", p.name.c_str(), p.price);
        std::fprintf(out, "    salon %d  %-34s %8.2f s %8.2f s %8.2f s", p.salon, name, p.time.min,
                     p.time.median, p.time.max);
        if (p.time.count < ran) std::fprintf(out, "  (%zu of %zu seeds)", p.time.count, ran);
        std::fprintf(out, "\n");
    }
    printSpread(out, "tutorial done", s.tutorialDone, ran, " s");
    for (size_t salon = 0; salon < s.areasDone.size(); ++salon) {
        // A salon that no seed completed gets no line at all, where printSpread would have written
        // "never".
        if (s.areasDone[salon].count == 0) continue;
        char what[40];
        std::snprintf(what, sizeof what, "salon %zu bought", salon);
        printSpread(out, what, s.areasDone[salon], ran, " s");
    }
    // Every five minutes: an hour is a dozen lines.
    std::fprintf(out, "  money (wallet every 5 min: lowest, median, highest)\n");
    // The samples are 30 s apart, so a step of 10 prints 0 s, 300 s, 600 s and so on. The JSON
    // keeps every sample.
    for (size_t i = 0; i < s.money.size(); i += 10) {
        const MoneyBand& m = s.money[i];
        std::fprintf(out, "    %6.0f s %8.0f %8.0f %8.0f\n", m.time, m.wallet.min, m.wallet.median,
                     m.wallet.max);
    }
    printSpread(out, "customers served", s.served, ran, "", 1.0, 0);
    printSpread(out, "bot idle", s.idleShare, ran, " %", 100.0);
    std::fprintf(out, "  walls (no purchase possible, nothing new, %.0f s or longer): %zu\n", s.wallLimit,
                 s.walls.size());
    for (const SeedWall& w : s.walls) {
        const BotWall& b = w.wall;
        std::fprintf(out, "    seed %-6llu %8.2f s to %8.2f s (%4.0f s) salon %d: ",
                     static_cast<unsigned long long>(w.seed), b.start, b.end, b.end - b.start, b.salon);
        // Without a price there is no purchase to name, and the waited text is printed as it
        // stands.
        if (b.price > 0)
            std::fprintf(out, "waiting for %s for %d, %.0f in the wallet\n", b.waited.c_str(), b.price,
                         b.money);
        else
            std::fprintf(out, "%s\n", b.waited.c_str());
    }
}

nlohmann::ordered_json summaryJson(const SimSummary& s) {
    using Json = nlohmann::ordered_json;
    // Each list starts as an explicit array, so that one without entries is written as [] and not
    // as null.
    Json purchases = Json::array();
    for (const PurchaseSpread& p : s.purchases)
        purchases.push_back(
            {{"salon", p.salon}, {"name", p.name}, {"price", p.price}, {"time", spreadJson(p.time)}});
    Json money = Json::array();
    for (const MoneyBand& m : s.money)
        money.push_back({{"time", m.time}, {"wallet", spreadJson(m.wallet)}});
    Json areas = Json::array();
    for (const Spread& a : s.areasDone)
        areas.push_back(spreadJson(a));
    Json walls = Json::array();
    for (const SeedWall& w : s.walls)
        walls.push_back({{"seed", w.seed},
                         {"start", hundredths(w.wall.start)},
                         {"end", hundredths(w.wall.end)},
                         {"salon", w.wall.salon},
                         {"price", w.wall.price},
                         {"money", hundredths(w.wall.money)},
                         {"waited", w.wall.waited}});
    Json idle = spreadJson(s.idleShare);
    // ordered_json keeps the keys in the order given here. The seconds are those of the longest
    // run, and the lists are moved in, so they must not be used after this.
    return {{"saveFile", s.saveFile},
            {"seeds", s.seeds},
            {"failed", s.failed},
            {"seconds", hundredths(s.seconds)},
            {"purchases", std::move(purchases)},
            {"tutorialDoneAt", spreadJson(s.tutorialDone)},
            {"areasDone", std::move(areas)},
            {"money", std::move(money)},
            {"served", spreadJson(s.served)},
            {"idleShare", std::move(idle)},
            {"wallLimit", s.wallLimit},
            {"walls", std::move(walls)}};
}
