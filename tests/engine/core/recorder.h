#pragma once
// A component that writes every lifecycle call it receives into a shared log,
// so tests can pin the order in which the world calls them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace enginetest {

using CallLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onEnableHook, onUpdate;

    void awake() override {
        record("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override {
        record("onEnable");
        if (onEnableHook) onEnableHook(*this);
    }
    void start() override { record("start"); }
    void fixedUpdate() override { record("fixedUpdate"); }
    void update() override {
        record("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { record("lateUpdate"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }

    void record(const char* what) { log_.push_back(label_ + "." + what); }

private:
    CallLog& log_;
    std::string label_;
};

// The entries of `log` whose call name is `call` (e.g. "update"), labels only.
inline std::vector<std::string> callsOf(const CallLog& log, const std::string& call) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        auto dot = e.rfind('.');
        if (e.substr(dot + 1) == call) out.push_back(e.substr(0, dot));
    }
    return out;
}

} // namespace enginetest
