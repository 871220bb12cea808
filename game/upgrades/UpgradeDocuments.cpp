/*
 * Turns upgrade records into JSON text and back, and builds and recognises the save keys they sit
 * under. Writing assembles the text by hand in the caller's buffer and turns to the JSON library
 * when a price needs escaping. Reading parses the text, pulls the members out through Reader,
 * which checks their kind and words the error, and fills a local record that reaches the caller
 * only when complete. readOr and checkStoredDocument both rest on fromDocument, so loading and
 * checking accept the same texts. Member names appear in both the writers and the readers and have
 * to stay equal.
 */
#include "game/upgrades/UpgradeDocuments.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/json/json_document.h"
#include "engine/save/save_store.h"
#include "game/core/Player_Prefs_Manager.h"

namespace upgrade_documents {

namespace {

using Json = nlohmann::ordered_json;

// Reads one member; false (with error naming the member) when it is absent
// or not what the record declares.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    // Both integer and text leave `out` alone and return false on failure, so callers can chain
    // them with || and stop at the first bad member, whose error then stands.
    bool integer(const Json& object, const char* member, int& out) {
        auto it = object.find(member);
        if (it == object.end()) return missing(member);
        if (!it->is_number_integer()) return wrong(member, "a whole number");
        // Held in 64 bits so the range can be tested before narrowing: 2147483648 is refused here,
        // where the cast alone would wrap to a negative int.
        const int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return wrong(member, "a 32-bit number");
        out = static_cast<int>(v);
        return true;
    }
    bool text(const Json& object, const char* member, std::string& out) {
        auto it = object.find(member);
        if (it == object.end()) return missing(member);
        if (!it->is_string()) return wrong(member, "a string");
        out = it->get<std::string>();
        return true;
    }
    // Checks the elements up front because the callers look up members in each one as an object.
    // An empty array passes and gives a record with no levels; null means the error is already
    // set.
    const Json* array(const Json& object, const char* member) {
        auto it = object.find(member);
        if (it == object.end()) {
            missing(member);
            return nullptr;
        }
        // False from the start for anything but an array, so the loop cannot approve, say, an
        // object whose values are all objects.
        bool levelsAreObjects = it->is_array();
        for (const Json& level : *it)
            levelsAreObjects = levelsAreObjects && level.is_object();
        if (!levelsAreObjects) {
            wrong(member, "an array of objects");
            return nullptr;
        }
        return &*it;
    }

private:
    bool missing(const char* member) {
        error_ = std::string("member \"") + member + "\" is missing";
        return false;
    }
    bool wrong(const char* member, const char* expected) {
        error_ = std::string("member \"") + member + "\" is not " + expected;
        return false;
    }
    std::string& error_;
};

// A key that is not stored is parsed as empty text, so it takes the same path as damaged text: the
// error is logged and a copy of `fallback` returned. The view into the store is needed only while
// parsing; the record owns its strings.
template <class Record>
Record readRecord(const engine::SaveStore& store, std::string_view key, const Record& fallback,
                  std::string_view owner) {
    Record record;
    std::string error;
    // Read in place: the store's copy is not needed once parsed.
    const std::optional<std::string_view> text = store.findString(key);
    if (fromDocument(text.value_or(std::string_view()), record, error)) return record;
    engine::logError(std::string(owner) + ": stored document \"" + std::string(key) + "\" is unreadable (" +
                     error + "); the table in memory stays");
    return fallback;
}

void addNumber(std::string& out, int number) {
    const KeyText digits = KeyText().add(number);
    out += digits.view();
}

// A quoted string as the JSON library writes it, when nothing in it needs
// escaping (printable ASCII without quote or backslash); false otherwise.
bool addPlainString(std::string& out, std::string_view text) {
    // The whole text is checked before anything is appended, so a false result leaves `out` as it
    // was. Bytes above 0x7e fail whether char is signed or not: they are negative or too large.
    for (const char c : text)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    out += '"';
    out += text;
    out += '"';
    return true;
}

// ordered_json keeps members in the order they are added, so the assignments below must follow the
// order that writeDocument uses.
std::string toDocumentByLibrary(const Current_Data& record) {
    Json levels = Json::array();
    for (const Upgrade_Data_Container& level : record.upgrade_Data_Containers) {
        Json l = Json::object();
        l["PriceToPurchase"] = level.PriceToPurchase;
        l["value_to_Increment_at_Reward"] = level.value_to_Increment_at_Reward;
        levels.push_back(std::move(l));
    }
    Json document = Json::object();
    document["currentUpgrade"] = record.currentUpgrade;
    document["upgrade_Data_Containers"] = std::move(levels);
    return engine::toJsonText(document);
}

// Valid JSON such as [] or 5 is refused here too, since the readers look members up by name.
std::optional<Json> parseObject(std::string_view text, std::string& error) {
    auto document = engine::parseJsonDocument(text, &error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return document;
}

} // namespace

void writeDocument(const Current_Data& record, std::string& out) {
    out.clear();
    out += R"({"currentUpgrade":)";
    addNumber(out, record.currentUpgrade);
    out += R"(,"upgrade_Data_Containers":[)";
    for (size_t i = 0; i < record.upgrade_Data_Containers.size(); ++i) {
        const Upgrade_Data_Container& level = record.upgrade_Data_Containers[i];
        if (i > 0) out += ',';
        out += R"({"PriceToPurchase":)";
        if (!addPlainString(out, level.PriceToPurchase)) {
            // Text that needs escaping (never a price the game writes): the JSON library's way.
            out = toDocumentByLibrary(record);
            return;
        }
        out += R"(,"value_to_Increment_at_Reward":)";
        addNumber(out, level.value_to_Increment_at_Reward);
        out += '}';
    }
    out += "]}";
}

// Prices are numbers in this record, so no text can need escaping and there is no library path.
void writeDocument(const Data_To_SAVE& record, std::string& out) {
    out.clear();
    out += R"({"currentUpgrade":)";
    addNumber(out, record.currentUpgrade);
    out += R"(,"upgrade_Type":)";
    // The type is stored as its number, so changing the enumerators' values would change what
    // existing saves mean.
    addNumber(out, static_cast<int>(record.upgrade_Type));
    out += R"(,"Machines_Counter_upgrade_Data_Containers":[)";
    for (size_t i = 0; i < record.Machines_Counter_upgrade_Data_Containers.size(); ++i) {
        const Machines_Counter_Upgrade_Data_Container& level =
            record.Machines_Counter_upgrade_Data_Containers[i];
        if (i > 0) out += ',';
        out += R"({"PriceToPurchase":)";
        addNumber(out, level.PriceToPurchase);
        out += R"(,"PricePaid":)";
        addNumber(out, level.PricePaid);
        out += R"(,"value_to_Increment_at_Reward":)";
        addNumber(out, level.value_to_Increment_at_Reward);
        out += '}';
    }
    out += "]}";
}

std::string toDocument(const Current_Data& record) {
    std::string text;
    writeDocument(record, text);
    return text;
}

std::string toDocument(const Data_To_SAVE& record) {
    std::string text;
    writeDocument(record, text);
    return text;
}

// Fills a local record and moves it out last, so a failure at the third level, say, does not leave
// `out` with two new levels. Members the record does not know are ignored.
bool fromDocument(std::string_view text, Current_Data& out, std::string& error) {
    auto document = parseObject(text, error);
    if (!document) return false;
    Reader read(error);
    Current_Data record;
    if (!read.integer(*document, "currentUpgrade", record.currentUpgrade)) return false;
    const Json* levels = read.array(*document, "upgrade_Data_Containers");
    if (!levels) return false;
    for (const Json& l : *levels) {
        Upgrade_Data_Container& level = record.upgrade_Data_Containers.emplace_back();
        if (!read.text(l, "PriceToPurchase", level.PriceToPurchase) ||
            !read.integer(l, "value_to_Increment_at_Reward", level.value_to_Increment_at_Reward))
            return false;
    }
    out = std::move(record);
    return true;
}

// Differs from the other overload in its integer prices: "30" in quotes is refused here, while
// there a bare 30 is.
bool fromDocument(std::string_view text, Data_To_SAVE& out, std::string& error) {
    auto document = parseObject(text, error);
    if (!document) return false;
    Reader read(error);
    Data_To_SAVE record;
    int type = 0;
    if (!read.integer(*document, "currentUpgrade", record.currentUpgrade) ||
        !read.integer(*document, "upgrade_Type", type))
        return false;
    record.upgrade_Type = static_cast<Machines_Counterupgrade_Type>(type);
    const Json* levels = read.array(*document, "Machines_Counter_upgrade_Data_Containers");
    if (!levels) return false;
    for (const Json& l : *levels) {
        Machines_Counter_Upgrade_Data_Container& level =
            record.Machines_Counter_upgrade_Data_Containers.emplace_back();
        if (!read.integer(l, "PriceToPurchase", level.PriceToPurchase) ||
            !read.integer(l, "PricePaid", level.PricePaid) ||
            !read.integer(l, "value_to_Increment_at_Reward", level.value_to_Increment_at_Reward))
            return false;
    }
    out = std::move(record);
    return true;
}

// Takes the key apart from the front. 1UpData20 gives the salon number 1, the name UpData and the
// digits 20, so it is checked as a station document; 1UpData2 has one digit too few and passes
// unchecked as some other key.
bool checkStoredDocument(std::string_view key, std::string_view text, std::string& error) {
    enum class Kind { None, PlayerOrStaff, Station };
    // A decimal number, maybe negative, of at least `least` digits, taken off the front of `rest`.
    auto number = [](std::string_view& rest, size_t least) {
        size_t i = rest.starts_with('-') ? 1 : 0;
        const size_t first = i;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9')
            ++i;
        if (i - first < least) return false;
        rest.remove_prefix(i);
        return true;
    };
    std::string_view rest = key;
    Kind kind = Kind::None;
    if (number(rest, 1)) {
        if (rest.starts_with(kPlayerEmployDocument)) {
            kind = Kind::PlayerOrStaff;
            rest.remove_prefix(kPlayerEmployDocument.size());
        } else if (rest.starts_with(kStationDocument)) {
            kind = Kind::Station;
            rest.remove_prefix(kStationDocument.size());
        }
    }
    // Then the Id and the type, at least a digit each.
    if (kind == Kind::None || !number(rest, 2) || !rest.empty()) return true;
    if (kind == Kind::PlayerOrStaff) {
        Current_Data record;
        return fromDocument(text, record, error);
    }
    Data_To_SAVE record;
    return fromDocument(text, record, error);
}

// With salon 1, the name UpData, Id 2 and type 0 the key is 1UpData20. checkStoredDocument
// recognises this layout, so the two must change together. `key` is untouched on false.
bool assetKey(const engine::Component& asker, std::string_view name, int id, int typeNumber, KeyText& key) {
    int env = 0;
    if (!Player_Prefs_Manager::CurrentEnvironmentId(asker, env)) return false;
    key = KeyText();
    key.add(env).add(name).add(id).add(typeNumber);
    return true;
}

// The type of `fallback` picks the overload, and with it the document layout that is expected.
Current_Data readOr(const engine::SaveStore& store, std::string_view key, const Current_Data& fallback,
                    std::string_view owner) {
    return readRecord(store, key, fallback, owner);
}

Data_To_SAVE readOr(const engine::SaveStore& store, std::string_view key, const Data_To_SAVE& fallback,
                    std::string_view owner) {
    return readRecord(store, key, fallback, owner);
}

} // namespace upgrade_documents
