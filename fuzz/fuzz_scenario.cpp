// The scenario script reader on any text: commands, or a refusal naming the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/scenario_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto commands = parseScenario(text, error);
    if (!commands && error.empty()) std::abort();
    return 0;
}
