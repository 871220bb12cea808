#pragma once
// Reads a recording back: the header checked at open, then the records one
// field at a time. A read past the end returns zeros and marks the recording
// cut short, so the replay can say where it ran out.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/replay/recording_format.h"

namespace replay {

class RecordingReader {
public:
    // Reads `file` and its header; false with `error` naming the file and
    // what is wrong: missing, not a recording, of another format or game
    // version, cut short in its header.
    bool open(const std::filesystem::path& file, std::string& error);

    const RecordingStart& start() const { return start_; }
    const std::filesystem::path& file() const { return file_; }

    bool atEnd() const { return at_ >= data_.size(); }
    bool cutShort() const { return cutShort_; }
    // The next record's tag, without taking it; only when not atEnd().
    Tag peek() const { return static_cast<Tag>(data_[at_]); }
    size_t offset() const { return at_; }
    // The byte `ahead` places after the next one; -1 past the end.
    int peekByte(size_t ahead) const {
        return at_ + ahead < data_.size() ? static_cast<uint8_t>(data_[at_ + ahead]) : -1;
    }

    Tag tag() { return static_cast<Tag>(u8()); }
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    int64_t i64();
    float f32();
    double f64();
    std::string text();

private:
    bool take(void* out, size_t n);

    std::filesystem::path file_;
    std::string data_;
    size_t at_ = 0;
    bool cutShort_ = false;
    RecordingStart start_;
};

// Whether `tag` is one a recording may hold.
bool knownTag(uint8_t tag);

} // namespace replay
