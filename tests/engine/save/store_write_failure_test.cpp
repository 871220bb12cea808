// A write that cannot reach the disk: the game goes on with the value, the
// caller and the log are told, and the value is stored once writes work again.
#include "engine/save/memory_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace {

using engine::MemoryStore;
using storetest::LogCapture;

TEST(StoreWriteFailure, ValueStaysReadableAndIsReportedAndLogged) {
    MemoryStore store;
    store.setString("Currency", "10");
    // Created after the first write, so the single line expected below belongs to the failed one.
    LogCapture log;
    store.simulateWriteFailure("disk is full");

    EXPECT_FALSE(store.setString("Currency", "20"));
    EXPECT_EQ(store.getString("Currency"), "20");
    EXPECT_EQ(store.pendingCount(), 1u);
    EXPECT_NE(store.lastError().find("\"Currency\""), std::string::npos) << store.lastError();
    EXPECT_NE(store.lastError().find("disk is full"), std::string::npos) << store.lastError();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"Currency\""), std::string::npos) << log.lines()[0];
    // The store in use shows 20 while a reopened one shows 10: the new value lives in memory alone
    // until a write succeeds.
    EXPECT_EQ(store.reopen()->getString("Currency"), "10");
}

TEST(StoreWriteFailure, FailedValuesGoOutWithTheNextSuccessfulWrite) {
    MemoryStore store;
    store.setInt("deleted-while-failing", 1);
    store.simulateWriteFailure("read-only file system");
    EXPECT_FALSE(store.setInt("a", 1));
    EXPECT_FALSE(store.setString("b", "x"));
    EXPECT_FALSE(store.deleteKey("deleted-while-failing"));
    {
        auto batch = store.batch();
        store.setInt("c", 3);
        EXPECT_FALSE(batch.commit());
    }
    // The four are "a", "b", the delete and "c". A delete that failed is pending like a value, and
    // a batch that fails to commit keeps its writes pending instead of undoing them.
    EXPECT_EQ(store.pendingCount(), 4u);

    // An empty reason ends the simulated failure. Nothing is stored by this call itself; the next
    // write carries the four along.
    store.simulateWriteFailure("");
    EXPECT_TRUE(store.setInt("d", 4));
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(store.pendingCount(), 0u);
    auto reopened = store.reopen();
    EXPECT_EQ(reopened->entries(), store.entries());
    EXPECT_FALSE(reopened->hasKey("deleted-while-failing"));
    EXPECT_EQ(reopened->getString("b"), "x");
}

// The order of the redo matters: the delete must go out before "new". The other way round it would
// wipe a value written after it.
TEST(StoreWriteFailure, DeleteAllThatFailedIsRedoneLater) {
    MemoryStore store;
    store.setInt("old", 1);
    store.simulateWriteFailure("disk is full");
    EXPECT_FALSE(store.deleteAll());
    EXPECT_FALSE(store.setInt("new", 2));
    store.simulateWriteFailure("");
    EXPECT_TRUE(store.setInt("newer", 3));
    auto reopened = store.reopen();
    EXPECT_FALSE(reopened->hasKey("old"));
    EXPECT_EQ(reopened->getInt("new"), 2);
    EXPECT_EQ(reopened->getInt("newer"), 3);
}

// Payments write many times a second: a full disk logs a few lines and a note,
// not one line per write, and says when writes work again.
TEST(StoreWriteFailure, RepeatedFailuresDoNotFloodTheLog) {
    MemoryStore store;
    LogCapture log;
    store.simulateWriteFailure("disk is full");
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(store.setInt("k", i));
    // 200 failed writes may leave five lines at most, the note about repeated failures included.
    EXPECT_LE(log.lines().size(), 5u);
    EXPECT_TRUE(log.contains("keep failing"));
    store.simulateWriteFailure("");
    EXPECT_TRUE(store.setInt("k", 1000));
    EXPECT_TRUE(log.contains("writes reach the disk again"));
    EXPECT_EQ(store.reopen()->getInt("k"), 1000);
}

TEST(StoreWriteFailure, RolledBackBatchLeavesEarlierFailedValuesPending) {
    MemoryStore store;
    store.simulateWriteFailure("disk is full");
    EXPECT_FALSE(store.setInt("failed-before", 1));
    {
        auto batch = store.batch();
        store.setInt("in-batch", 2);
        batch.rollback();
    }
    // Just "failed-before" is left: the rollback removes what its own batch wrote and does not
    // touch values that were already waiting.
    EXPECT_EQ(store.pendingCount(), 1u);
    store.simulateWriteFailure("");
    EXPECT_TRUE(store.setInt("later", 3));
    auto reopened = store.reopen();
    EXPECT_EQ(reopened->getInt("failed-before"), 1);
    EXPECT_FALSE(reopened->hasKey("in-batch"));
}

TEST(StoreWriteFailure, RewritingTheStoredValueNeedsNoDisk) {
    MemoryStore store;
    store.setInt("GameVersion1", 1);
    store.setString("Currency", "0");
    store.simulateWriteFailure("disk is full");
    // Succeeds during the failure because the stored value is already 1 and nothing has to be
    // written.
    EXPECT_TRUE(store.setInt("GameVersion1", 1));
    EXPECT_TRUE(store.setString("Currency", "0"));
    EXPECT_FALSE(store.setString("Currency", "1"));
    // Back to the stored text, but the failed write is still pending.
    EXPECT_FALSE(store.setString("Currency", "0"));
    // Two writes of "Currency" failed, but pending values are counted by key, so this is 1.
    EXPECT_EQ(store.pendingCount(), 1u);
}

} // namespace
