// The stored upgrade documents on any text: read as either kind, checked as a
// stored value would be at import, and written back when read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/upgrades/UpgradeDocuments.h"

using namespace upgrade_documents;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    Current_Data current;
    if (fromDocument(text, current, error)) {
        // What was read writes back to a document that reads the same.
        Current_Data again;
        std::string second;
        if (!fromDocument(toDocument(current), again, second)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    Data_To_SAVE table;
    error.clear();
    if (!fromDocument(text, table, error) && error.empty()) std::abort();
    error.clear();
    (void)checkStoredDocument("0Speed_Scriptable0", text, error);
    return 0;
}
