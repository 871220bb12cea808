/*
 * Builds the navmesh and then its crowd parts on one std::thread, leaving the results in members
 * that are read once the thread is joined.
 */
#include "engine/navigation/nav_build_job.h"

#include <system_error>
#include <utility>

namespace engine {

bool NavBuildJob::start(NavMeshInput&& in, const NavBuildSettings& settings, NavTileCache* cache) {
    wait();
    input = std::move(in);
    result = NavMeshResult{};
    crowd = NavCrowdParts{};
    crowdFailed = false;
    stale = false;
    settings_ = settings;
    cache_ = cache;
    done_.store(false, std::memory_order_relaxed);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void NavBuildJob::wait() {
    if (thread_.joinable()) thread_.join();
}

void NavBuildJob::drop() {
    wait();
    input = NavMeshInput{};
    result = NavMeshResult{};
    crowd = NavCrowdParts{};
    crowdFailed = false;
    stale = false;
}

void NavBuildJob::run() {
    result = buildNavMesh(input, settings_, cache_);
    if (result.mesh) crowdFailed = !NavCrowd::makeParts(*result.mesh, settings_, crowd);
    // The release store pairs with the acquire load in finished(): whoever reads true there also
    // sees result, crowd and crowdFailed as written above.
    done_.store(true, std::memory_order_release);
}

} // namespace engine
