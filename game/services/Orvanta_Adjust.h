#pragma once
// The second attribution service, with no operation in use.
#include "engine/platform/ad_networks.h"

class Orvanta_Adjust {
public:
    void trackAdmobRevenue(const engine::AdValue&) {}
    void trackMaxRevenue(const engine::MediationAdInfo&) {}
};
