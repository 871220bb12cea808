#pragma once
// A SaveStore without a disk, for unit tests. It keeps a second copy standing
// for what a file would hold, so a test can "reopen" it and see exactly what a
// crash would have left, and it can be told to fail writes like a full disk.
#include "engine/save/save_store.h"

#include <memory>
#include <string>

namespace engine {

class MemoryStore final : public SaveStore {
public:
    MemoryStore() = default;

    // A new store holding only what was stored durably, as a reopened file would.
    std::unique_ptr<MemoryStore> reopen() const;

    // Every later write fails with this message until called with "".
    void simulateWriteFailure(std::string message) { failure_ = std::move(message); }

protected:
    bool persist(const Pending& pending, std::string& error) override;

private:
    Cache stored_;
    std::string failure_;
};

} // namespace engine
