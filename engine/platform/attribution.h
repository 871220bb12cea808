#pragma once
// The attribution service: started once with its keys, told every ad revenue.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Attribution {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    virtual ~Attribution() = default;
    virtual void setIsDebug(bool debug) = 0;
    virtual void initSDK(std::string_view devKey, std::string_view appId) = 0;
    virtual void startSDK() = 0;
    // Every answer of the service to a request: its status code, on the main
    // thread. The token unsubscribes.
    virtual int onRequestResponse(std::function<void(int statusCode)> response) = 0;
    virtual void removeRequestResponse(int token) = 0;
    virtual void startAdRevenue(bool debug) = 0;
    virtual void logAdRevenue(std::string_view monetizationNetwork, std::string_view mediationNetwork,
                              double revenue, std::string_view currency, const Params& params) = 0;
    virtual void updateServerUninstallToken(std::string_view token) = 0;
};

// Push messaging's token: every token it receives (a desktop never receives one).
class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    // The token unsubscribes.
    virtual int onTokenReceived(std::function<void(std::string_view token)> received) = 0;
    virtual void removeTokenReceived(int token) = 0;
};

} // namespace engine
