// The store's contract, run against every backend: the memory store the unit
// tests use must behave exactly like the file the game uses.
#include "engine/save/memory_store.h"
#include "engine/save/sqlite_memory.h"
#include "engine/save/sqlite_store.h"
#include "store_test_support.h"
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using engine::SaveStore;
using storetest::LogCapture;
using storetest::TempDir;

// As the game does before its first save: SQLite's memory from the pool, set
// before any test of this program starts SQLite.
const bool kSqlitePool = engine::useSqliteMemoryPool();

// Holds the concrete type because reopen() is called on MemoryStore itself; the tests see it as a
// SaveStore.
class MemoryBackend {
public:
    SaveStore& store() { return *store_; }
    // The right side runs first, so the new store is made from the old one before the assignment
    // destroys it. References from store() end here.
    void reopen() { store_ = store_->reopen(); }
    // What a crash right now would leave.
    std::unique_ptr<SaveStore> durable() const { return store_->reopen(); }

private:
    std::unique_ptr<engine::MemoryStore> store_ = std::make_unique<engine::MemoryStore>();
};

// Has the same store(), reopen() and durable() as MemoryBackend, which is all the fixture below
// asks of a backend.
class SqliteBackend {
public:
    SqliteBackend() { reopen(); }
    SaveStore& store() { return *store_; }
    void reopen() {
        // Closes the first connection before the next one opens. With a plain assignment both
        // would be open for a moment, and a reopen would not show what is left after a close.
        store_.reset();
        store_ = open();
    }
    // A second connection sees only what was committed.
    std::unique_ptr<SaveStore> durable() const { return open(); }

private:
    // The EXPECT checks do not stop the test, and a function that returns a value cannot use
    // ASSERT, so a failed open is recorded here and the null pointer still goes back to the
    // caller.
    std::unique_ptr<engine::SqliteStore> open() const {
        std::string message;
        auto store = engine::SqliteStore::open(dir_ / "save.db", &message);
        EXPECT_TRUE(store) << message;
        // Checked apart from the pointer, so a message that comes with a working store fails the
        // test as well.
        EXPECT_EQ(message, "");
        return store;
    }
    // Must stay above store_: members are destroyed in reverse order, so the database is closed
    // before its folder is removed.
    TempDir dir_;
    std::unique_ptr<engine::SqliteStore> store_;
};

// GoogleTest builds a new fixture for each test, so each one starts with an empty store. The base
// class depends on the template argument, which is why the test bodies must write this-> before
// store(), reopen() and durable().
template <class Backend> class StoreSemantics : public testing::Test {
protected:
    SaveStore& store() { return backend_.store(); }
    void reopen() { backend_.reopen(); }
    std::unique_ptr<SaveStore> durable() const { return backend_.durable(); }
    Backend backend_;
};

// Puts a readable name in the test path, such as StoreSemantics/Memory, where GoogleTest would
// otherwise show the index of the type.
struct BackendNames {
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreSemantics, Backends, BackendNames);

// One unrelated key is written first, so the store is not simply empty. With no default given, a
// missing number reads as 0 and a missing text as "".
TYPED_TEST(StoreSemantics, AbsentKeyReadsTheCallersDefault) {
    SaveStore& store = this->store();
    store.setInt("other", 5);
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", 4), 4);
    EXPECT_EQ(store.getInt("missing", -1), -1);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getString("missing", "0"), "0");
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_FALSE(store.findString("missing"));
    EXPECT_FALSE(store.typeOf("missing"));
    std::string out = "untouched";
    // A failed read leaves the caller's string as it was, so the return value is the sign to go by
    // and not an empty string.
    EXPECT_FALSE(store.readString("missing", out));
    EXPECT_EQ(out, "untouched");
}

TYPED_TEST(StoreSemantics, WrittenValuesReadBackBeforeAndAfterReopen) {
    struct IntCase {
        const char* key;
        int value;
    };
    // The value 0 is also the plain default, and the two limits catch a backend that narrows the
    // number on its way to the file.
    const IntCase ints[] = {
        {"zero", 0}, {"0PlayerSpeed", 4}, {"negative", -7}, {"min", INT_MIN}, {"max", INT_MAX}};
    const std::string digits96(96, '9');
    const std::string big(20000, 'x');
    // The length is given because building from the literal alone would stop at the zero byte and
    // store just "a".
    const std::string withNul("a\0b", 3);
    struct StringCase {
        std::string key;
        std::string value;
    };
    // These are the texts a backend can easily change: an empty one must differ from an absent
    // one, a zero byte must not end the value, and a key with quotes must not be taken as part of
    // an SQL statement.
    const StringCase strings[] = {{"Currency", digits96},
                                  {"empty", ""},
                                  {"json", R"({"level":3,"price":"1000"})"},
                                  {"utf8", "caf\xC3\xA9 \xE2\x82\xAC"},
                                  {"nul", withNul},
                                  {"big", big},
                                  {"", "the empty key"},
                                  {"key with 'quotes' and spaces", "v"}};

    for (const IntCase& c : ints)
        EXPECT_TRUE(this->store().setInt(c.key, c.value)) << c.key;
    for (const StringCase& c : strings)
        EXPECT_TRUE(this->store().setString(c.key, c.value)) << c.key;

    // The first pass reads from the store that did the writing. The reopen at the end of that pass
    // makes the second one read what was kept.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        SaveStore& store = this->store();
        for (const IntCase& c : ints) {
            // 12345 and "default" are not among the written values, so a read that falls back to
            // the default cannot pass.
            EXPECT_EQ(store.getInt(c.key, 12345), c.value) << c.key;
            EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        }
        for (const StringCase& c : strings) {
            EXPECT_EQ(store.getString(c.key, "default"), c.value) << c.key;
            EXPECT_EQ(store.findString(c.key), std::optional<std::string_view>(c.value)) << c.key;
            std::string out;
            EXPECT_TRUE(store.readString(c.key, out));
            EXPECT_EQ(out, c.value) << c.key;
            EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        }
        this->reopen();
    }
}

// Writing "" is an overwrite and not a delete: the later read gives "" although the caller's
// default is "0". The count of 2 shows that the second write of a key replaces its row and adds
// none.
TYPED_TEST(StoreSemantics, OverwriteKeepsTheLatestValue) {
    this->store().setInt("TotalEmploys", 1);
    this->store().setInt("TotalEmploys", 2);
    this->store().setString("Currency", "100");
    this->store().setString("Currency", "");
    this->reopen();
    EXPECT_EQ(this->store().getInt("TotalEmploys"), 2);
    EXPECT_EQ(this->store().getString("Currency", "0"), "");
    EXPECT_EQ(this->store().entries().size(), 2u);
}

// One value per key: the last write decides its type, and a read of the other
// type gives the default as if the key were absent.
TYPED_TEST(StoreSemantics, ReadingTheOtherTypeGivesTheDefault) {
    SaveStore& store = this->store();
    store.setString("shared", "5");
    // The text "5" is not turned into the number 5; the caller gets 9.
    EXPECT_EQ(store.getInt("shared", 9), 9);
    EXPECT_EQ(store.getInt("shared"), 0);
    EXPECT_EQ(store.getString("shared"), "5");
    EXPECT_EQ(store.typeOf("shared"), SaveStore::ValueType::String);

    store.setInt("shared", 3);
    this->reopen();
    // Fetched again because reopen() destroyed the store that the first reference named. The
    // change from text to number must have reached the stored form too.
    SaveStore& reopened = this->store();
    EXPECT_TRUE(reopened.hasKey("shared"));
    EXPECT_EQ(reopened.getInt("shared", 9), 3);
    EXPECT_EQ(reopened.getString("shared", "d"), "d");
    EXPECT_FALSE(reopened.findString("shared"));
    EXPECT_EQ(reopened.typeOf("shared"), SaveStore::ValueType::Int);
}

TYPED_TEST(StoreSemantics, DeleteKeyRemovesOnlyThatKey) {
    SaveStore& store = this->store();
    store.setInt("a", 1);
    store.setString("b", "two");
    EXPECT_TRUE(store.deleteKey("a"));
    // Deleting a key that does not exist counts as success: false is for a delete that could not
    // be stored.
    EXPECT_TRUE(store.deleteKey("never-written"));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("a", 8), 8);
    this->reopen();
    EXPECT_FALSE(this->store().hasKey("a"));
    EXPECT_EQ(this->store().getString("b"), "two");
}

TYPED_TEST(StoreSemantics, DeleteAllEmptiesTheStoreAndLaterWritesStay) {
    for (int i = 0; i < 20; ++i)
        this->store().setInt("k" + std::to_string(i), i);
    this->store().setString("Currency", "5");
    EXPECT_TRUE(this->store().deleteAll());
    EXPECT_TRUE(this->store().entries().empty());
    EXPECT_FALSE(this->store().hasKey("k3"));
    this->store().setInt("DataCleared", 1);
    this->reopen();
    // An exact list, so it shows both halves at once: the 21 old keys stay gone after the reopen,
    // and the write made after the delete is not swept away with them.
    const std::vector<SaveStore::Entry> expected = {{"DataCleared", SaveStore::ValueType::Int, 1, ""}};
    EXPECT_EQ(this->store().entries(), expected);
}

TYPED_TEST(StoreSemantics, EntriesListEveryKeySortedWithItsType) {
    SaveStore& store = this->store();
    // Written as b, a, c, so a list in order of writing would fail.
    store.setString("b", "text");
    store.setInt("a", 2);
    store.setString("c", "");
    // An entry has room for both types; the field that does not match its type holds 0 or "".
    const std::vector<SaveStore::Entry> expected = {{"a", SaveStore::ValueType::Int, 2, ""},
                                                    {"b", SaveStore::ValueType::String, 0, "text"},
                                                    {"c", SaveStore::ValueType::String, 0, ""}};
    EXPECT_EQ(store.entries(), expected);
    std::vector<std::string> visited;
    store.forEach([&](const SaveStore::Entry& entry) { visited.push_back(entry.key); });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
}

TYPED_TEST(StoreSemantics, WriteOutsideABatchIsDurableAtOnce) {
    this->store().setString("Currency", "250");
    this->store().deleteKey("Currency");
    this->store().setInt("0Remaining_PriceCuttingChairs2", 40);
    // Read while the writing store is still open, so nothing could have been saved by closing it.
    // The write and the delete of "Currency" must both have arrived, in that order.
    auto durable = this->durable();
    EXPECT_FALSE(durable->hasKey("Currency"));
    EXPECT_EQ(durable->getInt("0Remaining_PriceCuttingChairs2"), 40);
}

// One payment step: the wallet and the area's remaining price go together.
TYPED_TEST(StoreSemantics, BatchCommitsTogetherAtScopeEnd) {
    SaveStore& store = this->store();
    store.setString("Currency", "100");
    store.setInt("0Remaining_PriceCuttingChairs2", 50);
    {
        auto batch = store.batch();
        EXPECT_TRUE(store.inBatch());
        EXPECT_TRUE(store.setString("Currency", "95"));
        EXPECT_TRUE(store.setInt("0Remaining_PriceCuttingChairs2", 45));
        // Seen at once by reads, not yet on the disk.
        EXPECT_EQ(store.getString("Currency"), "95");
        // Opened in the middle of the batch. It must show the old pair, 100 and 50, and not one
        // new value beside an old one.
        auto durable = this->durable();
        EXPECT_EQ(durable->getString("Currency"), "100");
        EXPECT_EQ(durable->getInt("0Remaining_PriceCuttingChairs2"), 50);
    }
    // There was no call to commit(): leaving the scope normally is what stored the pair.
    EXPECT_FALSE(store.inBatch());
    auto durable = this->durable();
    EXPECT_EQ(durable->getString("Currency"), "95");
    EXPECT_EQ(durable->getInt("0Remaining_PriceCuttingChairs2"), 45);
}

TYPED_TEST(StoreSemantics, NestedBatchJoinsTheOuterOne) {
    SaveStore& store = this->store();
    {
        auto outer = store.batch();
        store.setInt("a", 1);
        {
            auto inner = store.batch();
            store.setInt("b", 2);
        }
        // The end of the inner batch stores nothing by itself; "b" waits for the outer commit.
        EXPECT_TRUE(store.inBatch());
        EXPECT_FALSE(this->durable()->hasKey("b"));
        store.setInt("c", 3);
        // An explicit commit ends the batch at once, although the object lives on to the closing
        // brace.
        EXPECT_TRUE(outer.commit());
        EXPECT_FALSE(store.inBatch());
    }
    this->reopen();
    EXPECT_EQ(this->store().entries().size(), 3u);
    EXPECT_EQ(this->store().getInt("b"), 2);
}

// Half a game action is never kept: an exception out of a batch undoes all of
// it, in memory and on disk.
TYPED_TEST(StoreSemantics, BatchLeftByAnExceptionRollsBackEverything) {
    SaveStore& store = this->store();
    store.setString("Currency", "100");
    store.setInt("price", 50);
    LogCapture log;
    try {
        // Declared inside the try block, so the exception destroys it while the stack unwinds.
        // That is what tells this case from a normal scope end, which commits.
        auto batch = store.batch();
        store.setString("Currency", "95");
        store.setInt("price", 45);
        store.setInt("added", 1);
        // "price" changes twice in the batch, to 45 and then to nothing. The undo must go back to
        // 50, the value before the batch, and not to the step before the delete.
        store.deleteKey("price");
        throw std::runtime_error("payment step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store.inBatch());
    EXPECT_TRUE(log.contains("batch was abandoned"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(this->store().getString("Currency"), "100");
        EXPECT_EQ(this->store().getInt("price"), 50);
        EXPECT_FALSE(this->store().hasKey("added"));
        this->reopen();
    }
}

TYPED_TEST(StoreSemantics, ExceptionInANestedBatchDoomsTheOuterOne) {
    SaveStore& store = this->store();
    store.setInt("kept", 1);
    {
        auto outer = store.batch();
        store.setInt("a", 1);
        store.deleteAll();
        try {
            auto inner = store.batch();
            store.setInt("b", 2);
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        // Still part of the failed batch, although the exception was caught: "c" is lost with the
        // rest, commit() returns false, and the undone deleteAll() brings "kept" back.
        store.setInt("c", 3);
        EXPECT_FALSE(outer.commit());
    }
    this->reopen();
    const std::vector<SaveStore::Entry> expected = {{"kept", SaveStore::ValueType::Int, 1, ""}};
    EXPECT_EQ(this->store().entries(), expected);
}

TYPED_TEST(StoreSemantics, ExplicitRollbackUndoesTheBatch) {
    SaveStore& store = this->store();
    store.setString("s", "before");
    auto batch = store.batch();
    store.setString("s", "after");
    // Follows an overwrite of the same key, so the undo has to get past both the delete and the
    // value "after" to reach "before".
    store.deleteAll();
    store.setInt("n", 1);
    batch.rollback();
    EXPECT_FALSE(store.inBatch());
    EXPECT_EQ(store.getString("s"), "before");
    EXPECT_FALSE(store.hasKey("n"));
    EXPECT_TRUE(store.setInt("after-rollback", 1));
    this->reopen();
    // The two are "s" and "after-rollback": the store takes normal writes again once the batch is
    // undone.
    EXPECT_EQ(this->store().entries().size(), 2u);
}

TYPED_TEST(StoreSemantics, HotPathReadsAllocateNothing) {
    if (!testsupport::allocationCounterActive()) GTEST_SKIP() << "allocation counter is off in this build";
    SaveStore& store = this->store();
    store.setInt("0PlayerSpeed", 6);
    // 96 characters do not fit in the short form of a std::string, so a read that copied the value
    // would allocate and be counted.
    store.setString("Currency", std::string(96, '7'));
    std::string out;
    // Room for the 96 characters, so readString can fill the string without growing it.
    out.reserve(128);
    int sum = 0;
    // Starts after the setup, so just the five reads below are counted.
    testsupport::AllocationScope scope;
    sum += store.getInt("0PlayerSpeed", 4);
    sum += store.getInt("absent", 4);
    sum += store.hasKey("Currency") ? 1 : 0;
    sum += static_cast<int>(store.findString("Currency")->size());
    sum += store.readString("Currency", out) ? 1 : 0;
    EXPECT_EQ(scope.count(), 0u);
    // 6 is the stored speed, 4 the default for the absent key, 1 for hasKey, 96 the text length
    // and 1 for readString: 108 when each read gave the right answer.
    EXPECT_EQ(sum, 6 + 4 + 1 + 96 + 1);
}

// What a steady game writes: a payment (wallet and remaining price in one
// batch), a plain setting, a short value in place of a long one and back.
// Once each key has been written, none of it allocates.
TYPED_TEST(StoreSemantics, WritesToKnownKeysAllocateNothing) {
    if (!testsupport::allocationCounterActive()) GTEST_SKIP() << "allocation counter is off in this build";
    if (std::is_same_v<TypeParam, SqliteBackend> && !kSqlitePool)
        GTEST_SKIP() << "SQLite started before its memory pool could be set";
    SaveStore& store = this->store();
    int price = 100;
    std::string wallet(40, '5');
    // The last digit of the wallet uses the price before it drops. The first call writes a wallet
    // ending in 0, price 99, speed 0 and the long text; the second a wallet ending in 9, price 98,
    // speed 2 and "9".
    auto play = [&] {
        {
            auto batch = store.batch();
            wallet[39] = static_cast<char>('0' + price % 10);
            store.setString("Currency", wallet);
            store.setInt("0Remaining_PriceCuttingChairs2", --price);
            EXPECT_TRUE(batch.commit());
        }
        store.setInt("0PlayerSpeed", price % 3);
        store.setString("0Remaining_PriceWashChairs1",
                        price % 2 ? "long enough to leave the short form" : "9");
    };
    // Warm-up with prices 99, 98 and 97: every key is written, and the last one has held the long,
    // the short and again the long text before counting starts.
    for (int i = 0; i < 3; ++i)
        play();
    testsupport::AllocationScope scope;
    // Takes the price from 97 to 47, so the long and the short text change places on each call.
    for (int i = 0; i < 50; ++i)
        play();
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(store.getInt("0Remaining_PriceCuttingChairs2"), price);
    EXPECT_EQ(this->durable()->getString("Currency"), wallet);
}

} // namespace
