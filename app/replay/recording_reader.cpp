/*
 * Loads a whole recording into memory and decodes it front to back through one cursor, at_.
 * Opening checks the magic, format and version before reading the rest of the header, and on
 * success leaves the cursor at the first record. The number and text readers share a sticky
 * cutShort_ flag: once the data runs out they give zeros or empty texts, so a run of reads needs
 * only one test of the flag afterwards.
 */
#include "app/replay/recording_reader.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/terminal_text.h"

namespace replay {

bool RecordingReader::open(const std::filesystem::path& file, std::string& error) {
    file_ = file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "cannot read the recording " + file.string() + ": " +
                (std::filesystem::exists(file, ec) ? "it is not a file" : "no such file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read the recording " + file.string();
        return false;
    }
    data_ = s.str();
    at_ = 0;
    cutShort_ = false;
    const std::string name = file.string();
    if (data_.size() < sizeof kMagic || std::memcmp(data_.data(), kMagic, sizeof kMagic) != 0) {
        error = name +
                " is not a salon recording (it does not begin with \"SALONREC\"; `salon play --record FILE` "
                "makes one)";
        return false;
    }
    at_ = sizeof kMagic;
    const uint32_t format = u32();
    // A file that ends inside this number reads as format 0; testing cutShort_ first leaves it to
    // the cut-short message below.
    if (!cutShort_ && format != kFormatVersion) {
        error = name + " is a recording of format " + std::to_string(format) + "; this salon reads format " +
                std::to_string(kFormatVersion);
        return false;
    }
    start_.gameVersion = text();
    if (!cutShort_ && start_.gameVersion != SALON_VERSION) {
        error = name + " was recorded by salon " + terminalText(start_.gameVersion) + "; this is salon " +
                SALON_VERSION + ", which may play it otherwise (replay it with the salon that recorded it)";
        return false;
    }
    start_.seed = u64();
    // The byte is signed: 0xFF becomes -1, the value for a session that asked.
    start_.consent = static_cast<int8_t>(u8());
    start_.adOutcome = text();
    start_.startFlow = u8() != 0;
    start_.devices = u16();
    start_.script = text();
    start_.save = text();
    const uint32_t files = u32();
    // The count comes from the file, so a damaged one could be huge; the loop ends as soon as the
    // data does.
    for (uint32_t i = 0; i < files && !cutShort_; ++i) {
        RecordingStart::File f;
        f.name = text();
        f.content = text();
        start_.files.push_back(std::move(f));
    }
    if (cutShort_) {
        error = name + " is cut short in its header (" + std::to_string(data_.size()) +
                " bytes): the session it began was never recorded";
        return false;
    }
    if (start_.consent < -1 || start_.consent > 2) {
        error = name + ": the header's consent answer " + std::to_string(start_.consent) +
                " is not one of -1 to 2";
        return false;
    }
    return true;
}

bool RecordingReader::take(void* out, size_t n) {
    // With 10 bytes and at_ at 8, a u32 finds 2 left, fewer than its 4, and fails without using
    // them.
    if (cutShort_ || data_.size() - at_ < n || at_ > data_.size()) {
        cutShort_ = true;
        // The number readers pass an uninitialised variable, so these zeros are what they return
        // after a failure.
        std::memset(out, 0, n);
        at_ = data_.size();
        return false;
    }
    std::memcpy(out, data_.data() + at_, n);
    at_ += n;
    return true;
}

uint8_t RecordingReader::u8() {
    uint8_t v;
    take(&v, 1);
    return v;
}

uint16_t RecordingReader::u16() {
    uint16_t v;
    take(&v, 2);
    return v;
}

uint32_t RecordingReader::u32() {
    uint32_t v;
    take(&v, 4);
    return v;
}

uint64_t RecordingReader::u64() {
    uint64_t v;
    take(&v, 8);
    return v;
}

int64_t RecordingReader::i64() {
    int64_t v;
    take(&v, 8);
    return v;
}

float RecordingReader::f32() {
    float v;
    take(&v, 4);
    return v;
}

double RecordingReader::f64() {
    double v;
    take(&v, 8);
    return v;
}

std::string RecordingReader::text() {
    const uint32_t n = u32();
    // The length is compared with what is left before anything is copied, so a damaged one cannot
    // ask for a huge string.
    if (cutShort_ || data_.size() - at_ < n) {
        cutShort_ = true;
        at_ = data_.size();
        return {};
    }
    std::string s = data_.substr(at_, n);
    at_ += n;
    return s;
}

// There is no default case, so a compiler can warn when a new Tag is missing here. Any byte may be
// cast, as Tag has a fixed underlying type.
bool knownTag(uint8_t tag) {
    switch (static_cast<Tag>(tag)) {
    case Tag::Step:
    case Tag::Pump:
    case Tag::Stick:
    case Tag::Wall:
    case Tag::Online:
    case Tag::Viewer:
    case Tag::AdClick:
    case Tag::AdClose:
    case Tag::Click:
    case Tag::StoreInt:
    case Tag::Rebind:
    case Tag::Call:
    case Tag::Answer:
    case Tag::LaunchResult:
    case Tag::Result:
    case Tag::FrameEnd:
    case Tag::Hash:
    case Tag::End:
        return true;
    }
    return false;
}

} // namespace replay
