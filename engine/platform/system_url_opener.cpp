#include "engine/platform/system_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace engine {

SystemUrlOpener::~SystemUrlOpener() {
    // The opener hands the page to the browser and ends; it never waits on it.
    for (pid_t child : children_)
        waitpid(child, nullptr, 0);
}

void SystemUrlOpener::reapFinished() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

bool SystemUrlOpener::open(std::string_view url, std::string* error) {
    reapFinished();
    std::string address(url);
    if (address.empty() || address.front() == '-') {
        // An empty address or one the opener would read as an option.
        if (error) *error = "not a web address: \"" + address + "\"";
        return false;
    }
    char* argv[] = {program_.data(), address.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        if (error) *error = "cannot start " + program_ + ": " + std::strerror(rc);
        return false;
    }
    children_.push_back(child);
    return true;
}

} // namespace engine
