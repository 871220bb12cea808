#pragma once
// Appends a recording's records to a buffer made once, and hands the buffer
// to the file in large chunks: a frame's records cost a few copies, never an
// allocation or a write of their own.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/recording_format.h"

namespace replay {

class RecordingWriter {
public:
    static constexpr size_t kCapacity = 1 << 20; // the buffer
    static constexpr size_t kChunk = 1 << 19;    // written out once this much is held

    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates `file` (replacing one there); false with `error` naming the
    // file and what went wrong.
    bool open(const std::filesystem::path& file, std::string& error);
    // The header comes first, before any record.
    void header(const RecordingStart& start);
    bool isOpen() const { return file_ != nullptr; }

    void tag(Tag t) { u8(static_cast<uint8_t>(t)); }
    void u8(uint8_t v) { put(&v, 1); }
    void u16(uint16_t v) { put(&v, 2); }
    void u32(uint32_t v) { put(&v, 4); }
    void u64(uint64_t v) { put(&v, 8); }
    void i64(int64_t v) { put(&v, 8); }
    void f32(float v) { put(&v, 4); }
    void f64(double v) { put(&v, 8); }
    void text(std::string_view s);

    // Hands what is held to the system now: a crash after it loses none of it.
    void sync();
    // Writes what is held and closes the file; false with `error` when the disk refused some of it.
    bool close(std::string& error);

private:
    void put(const void* bytes, size_t n);
    void flush();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::vector<uint8_t> buffer_;
    size_t used_ = 0;
    bool failed_ = false;
};

} // namespace replay
