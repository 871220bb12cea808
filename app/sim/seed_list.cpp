/*
 * Turns the text of a seed list into numbers, one comma-separated part at a time. A part is a lone
 * number or a range split at its first dash, and a range is written out seed by seed. The first
 * bad part stops the work, and seeds then still holds what was read before it.
 */
#include "app/sim/seed_list.h"

#include <cerrno>
#include <cstdlib>
#include <unordered_set>

namespace {

// Digits are checked first because strtoull would also take leading spaces and a sign. The largest
// uint64_t has 20 digits; errno catches 20-digit values above it.
bool parseNumber(std::string_view text, uint64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const std::string copy(text);
    errno = 0;
    out = std::strtoull(copy.c_str(), nullptr, 10);
    return errno == 0;
}

} // namespace

bool parseSeedList(std::string_view text, std::vector<uint64_t>& seeds, std::string& error) {
    seeds.clear();
    std::unordered_set<uint64_t> seen;
    if (text.empty()) {
        error = "no seeds given";
        return false;
    }
    size_t at = 0;
    // After a trailing comma, at equals the size, so "1," yields an empty last part and is
    // refused.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view part = text.substr(at, comma - at);
        const size_t dash = part.find('-');
        uint64_t first = 0, last = 0;
        const bool read = dash == std::string_view::npos ? parseNumber(part, first) && (last = first, true)
                                                         : parseNumber(part.substr(0, dash), first) &&
                                                               parseNumber(part.substr(dash + 1), last);
        if (!read) {
            error = "\"" + std::string(part) + "\" is not a seed or a range of seeds like 7-9";
            return false;
        }
        if (last < first) {
            error = "the range \"" + std::string(part) + "\" runs backwards";
            return false;
        }
        // The distance is tested first, so that the + 1 cannot wrap to 0 for
        // 0-18446744073709551615.
        if (last - first >= kMaxSeeds || seeds.size() + (last - first + 1) > kMaxSeeds) {
            error = "more than " + std::to_string(kMaxSeeds) + " seeds";
            return false;
        }
        // The break sits after the push because s <= last would hold for ever when last is the
        // largest uint64_t.
        for (uint64_t s = first;; ++s) {
            if (!seen.insert(s).second) {
                error = "seed " + std::to_string(s) + " is given twice";
                return false;
            }
            seeds.push_back(s);
            if (s == last) break;
        }
        at = comma + 1;
    }
    return true;
}
