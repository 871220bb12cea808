#pragma once
// Opens a web page in the user's browser (the privacy policy).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no page could be opened; `error` (when given) then says why.
    virtual bool open(std::string_view url, std::string* error = nullptr) = 0;
};

// Keeps the addresses it was asked to open, opens nothing.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view url, std::string* error = nullptr) override {
        opened_.emplace_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace engine
