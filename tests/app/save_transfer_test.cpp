/*
 * Takes saves out of a store to JSON text or a file and back into another store, and checks that
 * nothing changes on the way and that a refused import leaves the save as it was. Entries read
 * from a MemoryStore or an SqliteStore go through exportText or writeExport, come back through
 * parseExport or readExport, and reach a store through replaceStore. The refusals and the commands
 * for list and export run through runSavesCommand on files in a TempDir. SQLite stores are closed
 * by ending their scope before another store or a byte comparison looks at the file.
 */
#include "app/save_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "app/saves_command.h"
#include "app_test_support.h"
#include "engine/save/memory_store.h"
#include "engine/save/sqlite_store.h"

namespace {

using apptest::Captured;
using apptest::readFile;
using apptest::TempDir;
using apptest::writeFile;
using Entry = engine::SaveStore::Entry;
using Type = engine::SaveStore::ValueType;

// Values that are easy to lose on the way through JSON.
void fillAwkward(engine::SaveStore& store) {
    store.setInt("GameVersion1", 1);
    store.setInt("Zero", 0);
    // The two ends of int: the refusal table takes one step past each, 2147483648 and -2147483649,
    // and expects an error.
    store.setInt("Lowest", INT_MIN);
    store.setInt("Highest", INT_MAX);
    store.setString("Currency", "1234");
    store.setString("Empty", "");
    // A key of this shape is read as an upgrade document on import, so its value has to be a whole
    // document or the round trip would be refused.
    store.setString("0UpData01",
                    R"({"currentUpgrade":1,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[)"
                    R"({"PriceToPurchase":150,"PricePaid":0,"value_to_Increment_at_Reward":2}]})");
    store.setString("Notes", R"({"Level":2,"Price":"150","list":[1,2]})");
    store.setString("Lines", "tab\there\nnew \"line\" \\ back");
    store.setString("Unicode", "Ünïcødé ✂ 剪");
    store.setString("Long", std::string(5000, 'x'));
}

// Exports with a fixed time, so the text depends on the entries alone. A failed export marks the
// test as failed and gives an empty text, which parseExport refuses as not JSON, so the caller
// stops at its own ASSERT.
std::string exportOf(const engine::SaveStore& store) {
    std::string error;
    auto text = saves::exportText(store.entries(), "2025-01-01T00:00:00Z", error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

TEST(SaveExport, RoundTripThroughTextGivesTheSameEntries) {
    engine::MemoryStore from;
    fillAwkward(from);
    std::string error;
    auto entries = saves::parseExport(exportOf(from), "save.json", error);
    ASSERT_TRUE(entries) << error;

    engine::MemoryStore into;
    // The target starts with a key the export lacks and a key it holds as a string, so merging
    // instead of replacing, or keeping the old type, would show in the comparison.
    into.setString("Stale", "gone after the import");
    into.setInt("Currency", 7); // same key, other type
    ASSERT_TRUE(saves::replaceStore(into, *entries, error)) << error;
    EXPECT_EQ(into.entries(), from.entries());
    EXPECT_EQ(into.reopen()->entries(), from.entries()) << "the import reached the durable copy";
}

// The install mark goes where the progress goes: an imported save is no new
// install at its next start, and one from before the mark gets none made up.
TEST(SaveExport, TheInstallMarkTravelsWithTheProgressAndIsNeverMadeUp) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "from before the mark");
        engine::MemoryStore from;
        from.setString("Currency", "1234");
        if (marked) from.setInt("DataCleared", 1);
        std::string error;
        auto entries = saves::parseExport(exportOf(from), "save.json", error);
        ASSERT_TRUE(entries) << error;
        engine::MemoryStore into;
        ASSERT_TRUE(saves::replaceStore(into, *entries, error)) << error;
        // hasKey is asked as well because getInt with a default of 0 gives the same answer for a
        // missing mark and for one stored as 0.
        EXPECT_EQ(into.hasKey("DataCleared"), marked);
        EXPECT_EQ(into.getInt("DataCleared", 0), marked ? 1 : 0);
        EXPECT_EQ(into.getString("Currency"), "1234");
    }
}

TEST(SaveExport, RoundTripThroughFilesAndSqliteGivesTheSameEntries) {
    TempDir dir;
    std::vector<Entry> original;
    {
        auto store = engine::SqliteStore::open(dir / "a/save.db");
        ASSERT_TRUE(store);
        fillAwkward(*store);
        original = store->entries();
        std::string error;
        ASSERT_TRUE(saves::writeExport(*store, dir / "export.json", error)) << error;
    }
    std::string error;
    auto entries = saves::readExport(dir / "export.json", error);
    ASSERT_TRUE(entries) << error;
    {
        auto store = engine::SqliteStore::open(dir / "b/save.db");
        ASSERT_TRUE(store);
        ASSERT_TRUE(saves::replaceStore(*store, *entries, error)) << error;
    }
    // A fresh store on the same file: what it lists was read from the disk, not from the object
    // that wrote it.
    auto reopened = engine::SqliteStore::open(dir / "b/save.db");
    EXPECT_EQ(reopened->entries(), original);
    // Nothing but the export itself is left in its folder.
    int files = 0;
    // The iterator does not go into subfolders, so a and b count as 0 and export.json as 1; a
    // leftover temporary file would make it 2.
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        files += f.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(SaveExport, FileCarriesMarkerVersionTimeAndOneSortedEntryPerLine) {
    engine::MemoryStore store;
    store.setString("b", "two");
    store.setInt("a", 1);
    std::string error;
    auto text = saves::exportText(store.entries(), "2025-03-01T12:00:00Z", error);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\"format\":\"salon-save\",\"version\":1,\"exported\":\"2025-03-01T12:00:00Z\",\"entries\":[\n"
              "{\"key\":\"a\",\"type\":\"int\",\"value\":1},\n"
              "{\"key\":\"b\",\"type\":\"string\",\"value\":\"two\"}\n"
              "]}\n");
}

TEST(SaveExport, RefusesAStringJsonCannotCarryAndNamesItsKey) {
    engine::MemoryStore store;
    store.setString("Broken", std::string("\xff\xfe", 2));
    std::string error;
    EXPECT_FALSE(saves::exportText(store.entries(), "now", error));
    EXPECT_NE(error.find("\"Broken\""), std::string::npos) << error;
}

TEST(SaveExport, ReplacesAnOlderExportWhole) {
    TempDir dir;
    writeFile(dir / "out.json", std::string(100000, 'z')); // longer than the new export
    engine::MemoryStore store;
    store.setInt("k", 1);
    std::string error;
    ASSERT_TRUE(saves::writeExport(store, dir / "out.json", error)) << error;
    // With the new text merely written over the start of the old, the rest of the z's would follow
    // the closing brace and the parse would fail.
    EXPECT_TRUE(saves::parseExport(readFile(dir / "out.json"), "out.json", error)) << error;
}

// Links planted where the export writes: at the name a temporary file of this
// process had before, and at the export's own name. The files they point at
// stay as they were, and no file appears where a dangling link points.
TEST(SaveExport, WritesThroughNoPlantedLink) {
    TempDir dir;
    std::filesystem::create_directory(dir / "elsewhere");
    writeFile(dir / "elsewhere/victim", "keep me");
    writeFile(dir / "elsewhere/other", "keep me too");
    const std::string pid = std::to_string(::getpid());
    std::filesystem::create_symlink(dir / "elsewhere/victim", dir / (".out.json.tmp-" + pid));
    std::filesystem::create_symlink(dir / "elsewhere/made", dir / (".again.json.tmp-" + pid));
    // Writing to out.json in place would follow this link and overwrite elsewhere/other; a rename
    // over the name swaps the link itself and leaves its target alone.
    std::filesystem::create_symlink(dir / "elsewhere/other", dir / "out.json");

    engine::MemoryStore store;
    store.setInt("k", 1);
    std::string error;
    ASSERT_TRUE(saves::writeExport(store, dir / "out.json", error)) << error;
    ASSERT_TRUE(saves::writeExport(store, dir / "again.json", error)) << error;
    EXPECT_EQ(readFile(dir / "elsewhere/victim"), "keep me");
    EXPECT_EQ(readFile(dir / "elsewhere/other"), "keep me too");
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere/made"));
    for (const char* name : {"out.json", "again.json"}) {
        SCOPED_TRACE(name);
        // is_symlink looks at the name itself, while readFile below follows links, so the content
        // check alone could not tell a file from a link.
        EXPECT_FALSE(std::filesystem::is_symlink(dir / name)) << "the link at the name is replaced";
        EXPECT_TRUE(saves::parseExport(readFile(dir / name), name, error)) << error;
    }
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".again.json.tmp-" + pid, ".out.json.tmp-" + pid, "again.json",
                                               "elsewhere", "out.json"}))
        << "nothing left but the exports and what was planted";
}

TEST(SaveExport, NamesTheFileItCannotWrite) {
    TempDir dir;
    engine::MemoryStore store;
    std::string error;
    EXPECT_FALSE(saves::writeExport(store, dir / "missing/folder/out.json", error));
    EXPECT_NE(error.find("missing/folder/out.json"), std::string::npos) << error;
    EXPECT_FALSE(saves::writeExport(store, dir.path(), error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

// One file the import must refuse. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct Refusal {
    const char* name;
    std::string text;
    const char* says; // part of the message
};

// The valid start of an export up to the colon after "entries", 60 characters long. The cases that
// use it add their own value for the entries, so the fault lies there, and columns in messages
// about the file itself count these 60.
const std::string kHead = R"({"format":"salon-save","version":1,"exported":"x","entries":)";

// The columns follow from the text. In NumberBeyondADouble, kHead's 60 characters and 33 more come
// before the number, so 1e400 fills columns 94 to 98 and the error names the last one. In
// NestingBeyondTheLimit three levels are open already (object, list, entry), so the 254th bracket
// is level 257, at column 93 + 254 = 347.
std::vector<Refusal> refusals() {
    // For upgrade documents the column counts within the string's own text, after JSON has
    // unescaped it: {"currentUpgrade": takes 18 characters, so 1e400 ends at column 23, and 300
    // bare brackets pass 256 levels at column 257. Entries are numbered from 1 in the file's
    // order, so DuplicateKey reports entry 3 and points back to entry 1.
    return {
        {"NotJson", "this is not json", "not JSON"},
        {"Truncated", kHead + R"([{"key":"a","type":"int","value":1})", "not JSON"},
        {"Empty", "", "not JSON"},
        {"NotAnObject", "[1,2,3]", "not a salon save export"},
        {"NoFormat", R"({"version":1,"entries":[]})", "no \"format\""},
        {"WrongFormat", R"({"format":"other-game","version":1,"entries":[]})",
         "\"format\" is \"other-game\""},
        {"NoVersion", R"({"format":"salon-save","entries":[]})", "no \"version\""},
        {"NewerVersion", R"({"format":"salon-save","version":2,"entries":[]})", "unknown version 2"},
        {"VersionAsText", R"({"format":"salon-save","version":"1","entries":[]})", "unknown version \"1\""},
        {"NoEntries", R"({"format":"salon-save","version":1})", "no \"entries\""},
        {"EntriesNotAList", kHead + R"({"a":1}})", "\"entries\" is not a list"},
        {"EntryNotAnObject", kHead + R"([5]})", "entry 1 is number"},
        {"EntryWithoutKey", kHead + R"([{"type":"int","value":1}]})", "entry 1 has no \"key\""},
        {"EntryWithoutType", kHead + R"([{"key":"a","value":1}]})", "entry 1 has no \"type\""},
        {"EntryWithoutValue", kHead + R"([{"key":"a","type":"int"}]})", "entry 1 has no \"value\""},
        {"KeyNotAString", kHead + R"([{"key":3,"type":"int","value":1}]})", "\"key\" is 3"},
        {"UnknownType", kHead + R"([{"key":"a","type":"float","value":1.5}]})", "\"type\" is \"float\""},
        {"IntGivenAString", kHead + R"([{"key":"a","type":"int","value":"1"}]})", "needs a whole number"},
        {"IntWithFraction", kHead + R"([{"key":"a","type":"int","value":1.5}]})", "needs a whole number"},
        {"IntAboveRange", kHead + R"([{"key":"a","type":"int","value":2147483648}]})", "2147483648"},
        {"IntBelowRange", kHead + R"([{"key":"a","type":"int","value":-2147483649}]})", "-2147483649"},
        {"StringGivenANumber", kHead + R"([{"key":"a","type":"string","value":12}]})", "needs a string"},
        {"DuplicateKey",
         kHead + R"([{"key":"a","type":"int","value":1},{"key":"b","type":"int","value":2},)" +
             R"({"key":"a","type":"string","value":"x"}]})",
         "entry 3 (\"a\"): the key appears twice (also entry 1)"},
        {"NumberBeyondADouble", kHead + R"([{"key":"a","type":"int","value":1e400}]})",
         "not JSON: parse error at line 1, column 98: number out of range: 1e400"},
        {"NestingBeyondTheLimit", kHead + R"([{"key":"a","type":"int","value":)" + std::string(100000, '['),
         "not JSON: parse error at line 1, column 347: nested deeper than 256 levels"},
        // The game reads these strings as its upgrade documents: what it could
        // not read is refused here, before anything is written.
        {"UpgradeDocumentWithANumberBeyondADouble",
         kHead +
             R"([{"key":"Currency","type":"string","value":"5"},{"key":"0Player_Employ_UpData10","type":"string",)" +
             R"("value":"{\"currentUpgrade\":1e400,\"upgrade_Data_Containers\":[]}"}]})",
         "entry 2 (\"0Player_Employ_UpData10\"): the game cannot read this upgrade document: parse error at "
         "line 1, "
         "column 23: number out of range: 1e400"},
        {"StationDocumentNestedBeyondTheLimit",
         kHead + R"([{"key":"1UpData31","type":"string","value":")" + std::string(300, '[') + R"("}]})",
         "entry 1 (\"1UpData31\"): the game cannot read this upgrade document: parse error at line 1, column "
         "257: "
         "nested deeper than 256 levels"},
        {"StationDocumentOfTheWrongShape",
         kHead + R"([{"key":"0UpData11","type":"string","value":"{\"currentUpgrade\":0}"}]})",
         "entry 1 (\"0UpData11\"): the game cannot read this upgrade document: member \"upgrade_Type\" is "
         "missing"},
        {"EmptyUpgradeDocument", kHead + R"([{"key":"1Player_Employ_UpData25","type":"string","value":""}]})",
         "entry 1 (\"1Player_Employ_UpData25\"): the game cannot read this upgrade document"},
    };
}

struct SaveImportRefusal : ::testing::TestWithParam<Refusal> {};

// The whole import path as `salon saves import` runs it, on a real save file:
// a refused file leaves every byte of the save as it was.
TEST_P(SaveImportRefusal, LeavesTheSaveByteForByteAndSaysWhatIsWrong) {
    TempDir dir;
    const auto save = dir / "save.db";
    {
        auto store = engine::SqliteStore::open(save);
        ASSERT_TRUE(store);
        fillAwkward(*store);
    }
    // Read after the scope above has closed the store, so the bytes are those of a save at rest.
    const std::string before = readFile(save);
    ASSERT_FALSE(before.empty());
    const auto file = dir / "bad.json";
    writeFile(file, GetParam().text);

    Captured out, err;
    EXPECT_EQ(runSavesCommand(Command::SavesImport, save, file, out.get(), err.get()), 1);
    EXPECT_EQ(readFile(save), before);
    // In write-ahead mode SQLite keeps new changes in this side file first, so equal bytes in
    // save.db alone would not prove that nothing was written.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db-wal"));
    const std::string message = err.text();
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_EQ(out.text(), "");
}

// Makes one test for each row of refusals() and names it after the row, as in
// LeavesTheSaveByteForByteAndSaysWhatIsWrong/NotJson, instead of by number.
INSTANTIATE_TEST_SUITE_P(Files, SaveImportRefusal, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveImport, TakesUpgradeDocumentsTheGameWroteAndLeavesOtherStringsAlone) {
    // The first two entries are upgrade documents of two shapes: the second has "upgrade_Type" and
    // its own list name, and its key holds negative numbers. In the first, the price is a string
    // and is still taken. UpData and 0UpData1x only resemble document keys, so their texts, which
    // could not be read as documents, pass as plain strings; so does Currency.
    const std::string text =
        kHead + R"([{"key":"0Player_Employ_UpData10","type":"string","value":)" +
        R"("{\"currentUpgrade\":1,\"upgrade_Data_Containers\":[{\"PriceToPurchase\":\"20\",\"value_to_Increment_at_Reward\":5}]}"},)" +
        R"({"key":"-1UpData-23","type":"string","value":)" +
        R"("{\"currentUpgrade\":0,\"upgrade_Type\":3,\"Machines_Counter_upgrade_Data_Containers\":[]}"},)" +
        R"({"key":"0SetFirst_Time_Machine_Upgrade_Default11","type":"int","value":1},)" +
        R"({"key":"UpData","type":"string","value":"1e400"},)" +
        R"({"key":"0UpData1x","type":"string","value":"[[[["},)" +
        R"({"key":"Currency","type":"string","value":"1e400"}]})";
    std::string error;
    auto entries = saves::parseExport(text, "in.json", error);
    ASSERT_TRUE(entries) << error;
    EXPECT_EQ(entries->size(), 6u);
}

TEST(SaveImport, AFileThatCannotBeReadIsRefusedByName) {
    // Neither the save nor the file to import exists, so a store opened before the file was read
    // would leave a new save.db behind.
    TempDir dir;
    Captured out, err;
    EXPECT_EQ(
        runSavesCommand(Command::SavesImport, dir / "save.db", dir / "nowhere.json", out.get(), err.get()),
        1);
    EXPECT_NE(err.text().find("nowhere.json"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db")) << "a refused import creates no save";
}

TEST(SaveImport, ADiskThatRefusesTheBatchLeavesTheStoredCopyAsItWas) {
    engine::MemoryStore store;
    fillAwkward(store);
    const auto before = store.entries();
    store.simulateWriteFailure("disk full");
    std::string error;
    // The entry's fields are key, type, number and text; the one its type does not use stays 0 or
    // empty.
    const std::vector<Entry> incoming = {{"Only", Type::Int, 5, ""}};
    EXPECT_FALSE(saves::replaceStore(store, incoming, error));
    EXPECT_NE(error.find("disk full"), std::string::npos) << error;
    EXPECT_EQ(store.reopen()->entries(), before);
}

TEST(SaveImport, CommandReplacesEverythingAndSaysHowMuch) {
    TempDir dir;
    const auto save = dir / "save.db";
    {
        auto store = engine::SqliteStore::open(save);
        store->setInt("Old1", 1);
        store->setInt("Old2", 2);
    }
    writeFile(dir / "in.json", kHead + R"([{"key":"New","type":"string","value":"v"}]})");
    Captured out, err;
    ASSERT_EQ(runSavesCommand(Command::SavesImport, save, dir / "in.json", out.get(), err.get()), 0)
        << err.text();
    EXPECT_NE(out.text().find("imported 1 key"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("held 2 before"), std::string::npos) << out.text();
    auto store = engine::SqliteStore::open(save);
    EXPECT_EQ(store->entries(), (std::vector<Entry>{{"New", Type::String, 0, "v"}}));
}

TEST(SaveList, ShowsEveryKeySortedWithTypeAndValueCuttingLongOnes) {
    engine::MemoryStore store;
    store.setString("b_doc", std::string(100, 'q'));
    store.setInt("a_count", -3);
    store.setString("c_text", "say \"hi\"");
    // 20 is the widest a value may be shown: for b_doc the opening quote, 16 letters and three
    // dots make 20, and a cut value has no closing quote. c_text takes 12 columns with its escapes
    // and stays whole. The key column is as wide as the longest key, a_count, plus two spaces.
    const std::string table = saves::formatTable(store.entries(), 20);
    EXPECT_EQ(table, "KEY      TYPE    VALUE\n"
                     "a_count  int     -3\n"
                     "b_doc    string  \"qqqqqqqqqqqqqqqq...\n"
                     "c_text   string  \"say \\\"hi\\\"\"\n");
}

TEST(SaveList, CutsByCharactersNotBytes) {
    engine::MemoryStore store;
    store.setString("k", std::string(30, 'a') + "剪剪剪剪剪剪剪剪剪剪");
    // Of 35 columns the dots take 3. The quote and 30 letters fill 31 of the other 32, so one 剪
    // fits when counted as one character; counted as its three bytes it would not.
    const std::string table = saves::formatTable(store.entries(), 35);
    const std::string value = table.substr(table.rfind("  ") + 2);
    EXPECT_EQ(value, "\"" + std::string(30, 'a') + "剪...\n");
}

TEST(SaveList, ShowsControlBytesInKeysAndValuesEscaped) {
    engine::MemoryStore store;
    // A key that would retitle the terminal, one that fakes a row, and values
    // with colours, a line break, a DEL and bytes that are not UTF-8.
    store.setInt("\x1b]0;owned\x07", 1);
    store.setString("a\nCurrency  string  \"999999\"", "x");
    store.setString("b", "\x1b[2J\tgone\x7f\xff");
    store.setString("c", "line\r\nnext");
    // Columns are sized from the escaped text: the second key shows its line break as a backslash
    // and an n and is 29 columns wide, so the types start at column 32.
    const std::string table = saves::formatTable(store.entries());
    EXPECT_EQ(table, "KEY                            TYPE    VALUE\n"
                     "\\x1b]0;owned\\x07               int     1\n"
                     "a\\nCurrency  string  \"999999\"  string  \"x\"\n"
                     "b                              string  \"\\x1b[2J\\tgone\\x7f\\xff\"\n"
                     "c                              string  \"line\\r\\nnext\"\n");
}

TEST(SaveList, CutsNoEscapeInHalf) {
    engine::MemoryStore store;
    store.setString("k", std::string(14, 'a') + "\x1b\x1b\x1b");
    const std::string table = saves::formatTable(store.entries(), 20);
    const std::string value = table.substr(table.rfind("  ") + 2);
    // 17 columns before the dots: the quote and 14 letters take 15, a whole escape would make 19.
    EXPECT_EQ(value, "\"" + std::string(14, 'a') + "...\n");
}

TEST(SaveList, AMissingSaveIsReportedAndNotCreated) {
    TempDir dir;
    Captured out, err;
    // Listing a save that is not there is no error, 0 with a notice, while exporting it is one:
    // there is nothing to write out.
    EXPECT_EQ(runSavesCommand(Command::SavesList, dir / "save.db", {}, out.get(), err.get()), 0);
    EXPECT_NE(out.text().find("no save yet"), std::string::npos);
    EXPECT_EQ(runSavesCommand(Command::SavesExport, dir / "save.db", dir / "x.json", out.get(), err.get()),
              1);
    // SqliteStore::open creates a save where none is, as the tests above rely on, so neither
    // command may simply open one.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.json"));
}

} // namespace
