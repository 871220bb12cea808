#pragma once
// What the house-ad network does, read from "ads.json" in the config
// directory. Every member is optional; an absent file means the defaults:
//     {
//       "startSeconds": 0.5,        game seconds until a network reports ready
//       "loadSeconds": 1.0,         game seconds until a load is answered
//       "fill": 1.0,                share of loads that get an ad (0..1)
//       "loadErrors": 0.0,          share of loads that fail with an error (0..1)
//       "videoSeconds": 15,         the shown video's countdown in the window
//       "mediation": {"units": ["house-mediation-rewarded"]},
//       "mobile": {"units": ["house-mobile-rewarded", ...]}
//     }
// Shares are spread evenly over the loads (a fill of 0.5 fills every second
// one), never drawn at random, so runs repeat exactly.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a headless ad request ends (the window's viewer decides watched or
// closed early by themselves).
enum class AdOutcome { Watched, ClosedEarly, NoFill, LoadError, FailsToShow };

// "watched", "closed-early", "no-fill", "load-error", "fails-to-show".
std::string_view adOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> adOutcomeFromName(std::string_view name);
// The names above joined by "|", for messages and help.
std::string_view adOutcomeNames();
// An outcome decided at the load (no fill, load error) rather than at the show.
bool isLoadOutcome(AdOutcome outcome);

// The ad unit ids each face of the house network serves.
inline constexpr std::string_view kHouseMediationRewardedUnit = "house-mediation-rewarded";
inline constexpr std::string_view kHouseMobileRewardedUnit = "house-mobile-rewarded";
inline constexpr std::string_view kHouseMobileRewardedInterstitialUnit = "house-mobile-rewarded-interstitial";

struct HouseAdSettings {
    static constexpr std::string_view kFileName = "ads.json";

    double startSeconds = 0.5;
    double loadSeconds = 1.0;
    double fill = 1.0;
    double loadErrors = 0.0;
    double videoSeconds = 15.0;
    std::vector<std::string> mediationUnits{std::string(kHouseMediationRewardedUnit)};
    // With the second network's published test units, which its test mode asks for.
    std::vector<std::string> mobileUnits{
        std::string(kHouseMobileRewardedUnit), std::string(kHouseMobileRewardedInterstitialUnit),
        "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/5354046379"};
};

// Reads `text` (from `file`, named in messages) over the defaults; false with
// `error` = "FILE: field: what is wrong" on a bad value or an unknown member.
bool parseHouseAdSettings(std::string_view text, const std::filesystem::path& file, HouseAdSettings& settings,
                          std::string& error);
// The file when it exists, else the defaults; false with `error` when it
// exists but cannot be read or holds a bad value.
bool loadHouseAdSettings(const std::filesystem::path& file, HouseAdSettings& settings, std::string& error);

} // namespace engine
