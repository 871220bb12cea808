#pragma once
// Opens pages with the desktop's own opener (xdg-open), started directly, never
// through a shell, so an address cannot smuggle in a command.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/platform/url_opener.h"

namespace engine {

class SystemUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH.
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    // False when the opener could not be started (not installed); whether a
    // browser then shows the page is the desktop's matter.
    bool open(std::string_view url, std::string* error = nullptr) override;

private:
    void reapFinished();
    std::string program_;
    std::vector<pid_t> children_; // openers started and not yet reaped
};

} // namespace engine
