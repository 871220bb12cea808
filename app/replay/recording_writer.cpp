/*
 * Gathers a recording's fields in one fixed buffer and passes them to a C file stream in larger
 * pieces. Fields go through put(), which copies them in and calls flush() once enough is held. A
 * failed write does not stop the caller: failed_ keeps it until close() reports it. open() has to
 * come first, since without a file put() drops what it is given.
 */
#include "app/replay/recording_writer.h"

#include <cerrno>
#include <cstring>

// f32() and f64() copy 4 and 8 bytes straight from the value, so these sizes are part of the
// format.
static_assert(sizeof(double) == 8 && sizeof(float) == 4);

namespace replay {

RecordingWriter::~RecordingWriter() {
    std::string ignored;
    close(ignored);
}

bool RecordingWriter::open(const std::filesystem::path& file, std::string& error) {
    path_ = file;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    buffer_.assign(kCapacity, 0);
    used_ = 0;
    failed_ = false;
    return true;
}

void RecordingWriter::header(const RecordingStart& start) {
    put(kMagic, sizeof kMagic);
    u32(kFormatVersion);
    text(start.gameVersion);
    u64(start.seed);
    // No consent answer is -1, which goes out as the byte 255.
    u8(static_cast<uint8_t>(static_cast<int8_t>(start.consent)));
    text(start.adOutcome);
    u8(start.startFlow ? 1 : 0);
    u16(start.devices);
    text(start.script);
    text(start.save);
    u32(static_cast<uint32_t>(start.files.size()));
    for (const RecordingStart::File& f : start.files) {
        text(f.name);
        text(f.content);
    }
    // The header is on the disk before the game starts: a crash leaves a recording cut short, not none.
    flush();
    std::fflush(file_);
}

// The length goes first and no terminator follows: "abc" takes 4 + 3 bytes.
void RecordingWriter::text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    put(s.data(), s.size());
}

void RecordingWriter::put(const void* bytes, size_t n) {
    if (!file_ || n == 0) return; // an empty text's data may be null
    if (used_ + n > buffer_.size()) flush();
    // The flush above has emptied the buffer, so these bytes cannot overtake earlier ones.
    if (n > buffer_.size()) { // a long text of the header: straight through
        if (std::fwrite(bytes, 1, n, file_) != n) failed_ = true;
        return;
    }
    std::memcpy(buffer_.data() + used_, bytes, n);
    used_ += n;
    // Keeps at least half the buffer free between calls: a field of up to 524288 bytes fits
    // without the early flush.
    if (used_ >= kChunk) flush();
}

void RecordingWriter::flush() {
    if (!file_ || used_ == 0) return;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) failed_ = true;
    // Emptied even after a failed write; failed_ remembers the loss.
    used_ = 0;
}

void RecordingWriter::sync() {
    flush();
    if (file_ && std::fflush(file_) != 0) failed_ = true;
}

// fclose() runs even when fflush() failed, and a second close() finds no file and returns true.
bool RecordingWriter::close(std::string& error) {
    if (!file_) return true;
    flush();
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !flushed || !closed) {
        error = "the recording " + path_.string() + " was not written in full: " + std::strerror(errno);
        return false;
    }
    return true;
}

const char* tagName(Tag tag) {
    switch (tag) {
    case Tag::Step:
        return "a frame";
    case Tag::Pump:
        return "the services' answers without a frame";
    case Tag::Stick:
        return "a stick sample";
    case Tag::Wall:
        return "a wall-clock reading";
    case Tag::Online:
        return "a connectivity answer";
    case Tag::Viewer:
        return "the ad viewer";
    case Tag::AdClick:
        return "a tap on the ad";
    case Tag::AdClose:
        return "the ad closed";
    case Tag::Click:
        return "a button click";
    case Tag::StoreInt:
        return "a setting written to the save";
    case Tag::Rebind:
        return "the sticks bound again";
    case Tag::Call:
        return "a call to a service";
    case Tag::Answer:
        return "a service's answer";
    case Tag::LaunchResult:
        return "the review's launch";
    case Tag::Result:
        return "a device's answer";
    case Tag::FrameEnd:
        return "the end of a frame";
    case Tag::Hash:
        return "a state hash";
    case Tag::End:
        return "the end of the session";
    }
    return "an unknown record";
}

} // namespace replay
