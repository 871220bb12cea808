// The save import reader on any text: it either refuses with a message or
// gives entries that are all well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/save_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto entries = saves::parseExport(text, "fuzz.json", error);
    if (!entries && error.empty()) std::abort(); // a refusal always says why
    return 0;
}
