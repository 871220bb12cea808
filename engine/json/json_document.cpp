#include "engine/json/json_document.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Builds the document from the library's reading events, refusing nesting past
// the limit and keeping what the library says when it stops. The library reads
// without recursion and hands a number no double holds to parse_error (as
// out_of_range), so nothing it does here can throw or run the stack out.
template <class Json> class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(Json::binary(value)); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        // As the library's own reader: a repeated key keeps its first place and the last value.
        member_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        stoppedAt_ = position;
        token_ = token;
        outOfRange_ = e.id >= 400 && e.id < 500;
        what_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    bool outOfRange() const { return outOfRange_; }
    std::size_t stoppedAt() const { return stoppedAt_; }
    const std::string& token() const { return token_; }
    const std::string& what() const { return what_; }

private:
    // Where the value goes: the root, the end of the open array, or the member just named.
    template <class Value> Json* place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(Json(std::forward<Value>(value)));
            return &container.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }
    template <class Value> bool add(Value&& value) {
        place(std::forward<Value>(value));
        return true;
    }
    bool open(Json&& container) {
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    // The containers being filled, outermost first. A pointer stays good: only
    // the innermost container grows while it is open.
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    bool tooDeep_ = false;
    bool outOfRange_ = false;
    std::size_t stoppedAt_ = 0;
    std::string token_;
    std::string what_;
};

// The offset of the first bracket that opens level kMaxJsonDepth + 1. Only
// called on text the library read without complaint up to there, so strings
// and comments are well formed before it.
std::size_t firstBracketTooDeep(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// "1e400", or the first digits of a longer token and its length.
std::string shortToken(const std::string& token) {
    constexpr std::size_t kShown = 24;
    if (token.size() <= kShown) return token;
    return token.substr(0, kShown) + "... (" + std::to_string(token.size()) + " characters)";
}

void place(std::string_view text, std::size_t byte, JsonError& error) {
    error.byte = byte;
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    error.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            lineStart = i + 1;
        }
    }
    error.column = end - lineStart + 1;
}

// The library's message reads "[json.exception.parse_error.101] parse error at
// line 3, column 5: what": without its tag for `text`, and only the "what".
void takeLibraryMessage(std::string message, JsonError& error) {
    if (message.starts_with("[json.exception")) {
        if (std::size_t end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    // It quotes all it read of the last token, which can be a whole long string.
    constexpr std::string_view kLastRead = "; last read: '";
    constexpr std::size_t kQuoted = 40;
    if (std::size_t at = message.find(kLastRead); at != std::string::npos) {
        std::size_t end = at + kLastRead.size() + kQuoted;
        if (end + 1 < message.size()) {
            while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
                --end;
            message = message.substr(0, end) + "...'";
        }
    }
    error.text = message;
    if (std::size_t at = message.find(", column "); at != std::string::npos) {
        if (std::size_t colon = message.find(": ", at); colon != std::string::npos)
            message = message.substr(colon + 2);
    } else if (std::size_t colon = message.find("parse error: "); colon != std::string::npos) {
        message = message.substr(colon + 13);
    }
    error.what = message;
}

template <class Json>
std::optional<Json> read(std::string_view text, JsonError& error, JsonComments comments) {
    Json document;
    DocumentBuilder<Json> builder(document);
    if (Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true,
                        comments == JsonComments::Allowed))
        return document;

    error = JsonError{};
    if (builder.tooDeep()) {
        place(text, firstBracketTooDeep(text) + 1, error);
        error.what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects";
    } else {
        place(text, builder.stoppedAt(), error);
        if (!builder.outOfRange()) {
            takeLibraryMessage(builder.what(), error);
            return std::nullopt;
        }
        error.what = "number out of range: " + shortToken(builder.token()) + " is beyond what a double holds";
    }
    error.text = "parse error at line " + std::to_string(error.line) + ", column " +
                 std::to_string(error.column) + ": " + error.what;
    return std::nullopt;
}

template <class Json> std::string excerpt(const Json& value, std::size_t maxChars) {
    // Bytes that surely hold maxChars characters and one more.
    const std::size_t enough = maxChars * 4 + 4;
    std::string out;
    struct Frame {
        const Json* container;
        typename Json::const_iterator next;
    };
    std::vector<Frame> open;
    auto text = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
    auto put = [&](const Json& v) {
        if (v.is_array() || v.is_object()) {
            out += v.is_array() ? '[' : '{';
            open.push_back({&v, v.cbegin()});
        } else if (v.is_string() && v.template get_ref<const std::string&>().size() > enough) {
            out += text(Json(v.template get_ref<const std::string&>().substr(0, enough)));
        } else {
            out += text(v);
        }
    };
    put(value);
    while (!open.empty() && out.size() < enough) {
        Frame& frame = open.back();
        if (frame.next == frame.container->cend()) {
            out += frame.container->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (frame.next != frame.container->cbegin()) out += ',';
        const auto item = frame.next++;
        if (frame.container->is_object()) out += text(Json(item.key())) + ":";
        put(*item); // may grow `open`: `frame` is not used after this
    }
    std::size_t chars = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if ((static_cast<unsigned char>(out[i]) & 0xC0) == 0x80) continue;
        if (chars == maxChars) {
            out.resize(i);
            return out + "...";
        }
        ++chars;
    }
    return out;
}

} // namespace

std::optional<nlohmann::ordered_json> readJson(std::string_view text, JsonError& error,
                                               JsonComments comments) {
    return read<nlohmann::ordered_json>(text, error, comments);
}

std::optional<nlohmann::json> readUnorderedJson(std::string_view text, JsonError& error,
                                                JsonComments comments) {
    return read<nlohmann::json>(text, error, comments);
}

std::string toJsonText(const nlohmann::ordered_json& document) {
    // Invalid UTF-8 in a string is replaced rather than thrown on: a stored
    // record must always be writable.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> parseJsonDocument(std::string_view text, std::string* error) {
    JsonError why;
    std::optional<nlohmann::ordered_json> document = readJson(text, why);
    if (!document && error) *error = why.text;
    return document;
}

std::string jsonExcerpt(const nlohmann::ordered_json& value, size_t maxChars) {
    return excerpt(value, maxChars);
}

std::string jsonExcerpt(const nlohmann::json& value, size_t maxChars) {
    return excerpt(value, maxChars);
}

nlohmann::ordered_json jsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = value;
    if (ec == std::errc()) std::from_chars(buffer, end, nearest);
    return nearest;
}

} // namespace engine
