#pragma once
// The game's key-value settings store: ints and strings by key.
//
// Guarantees, the same for every backend:
// - One value per key. The last write decides the key's type: setInt on a key
//   that holds a string replaces the string. Reading a key as the other type
//   gives the caller's default, as if it were absent (hasKey still says true).
// - An absent key reads as the caller's default; the one-argument getInt gives 0.
// - Reads come from an in-memory cache and never touch the disk.
// - Outside a batch every write is its own transaction and is durable when the
//   call returns true. Inside a batch (see Batch) the writes are seen at once by
//   later reads and reach the disk together when the outermost batch ends.
// - A write the backend cannot store (disk full, read-only, locked) stays in the
//   cache so the game goes on, returns false, sets lastError() and is logged. The
//   key stays pending and goes out with the next write that reaches the disk.
// - Writing the value a key already holds on disk costs no disk write.
//
// Backends implement persist(): make the stored copy match the cache for the
// pending keys, in one transaction.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SaveStore {
public:
    enum class ValueType : std::uint8_t { Int = 0, String = 1 };

    struct Value {
        ValueType type = ValueType::Int;
        int intValue = 0;
        std::string stringValue;
        bool operator==(const Value&) const = default;
    };

    struct Entry {
        std::string key;
        ValueType type = ValueType::Int;
        int intValue = 0;        // meaningful when type is Int
        std::string stringValue; // meaningful when type is String
        bool operator==(const Entry&) const = default;
    };

    // Several writes that commit together: a crash leaves all of them or none.
    //   { auto batch = store.batch(); store.setString(...); store.setInt(...); }
    // The outermost batch commits when its scope ends; nested batches join it.
    // A batch scope left by an exception rolls back the whole outermost batch
    // (cache included) when that ends: half a game action is never stored.
    // A batch must end before its store is destroyed.
    class Batch {
    public:
        Batch(Batch&& other) noexcept;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;
        ~Batch();

        // Ends this batch now. For the outermost batch this writes everything and
        // returns whether it reached the disk; a nested batch just leaves (true).
        bool commit();
        // Ends this batch and dooms the outermost one: all its writes are undone.
        void rollback();

    private:
        friend class SaveStore;
        explicit Batch(SaveStore* store);
        SaveStore* store_;
        int uncaughtAtStart_;
    };

    SaveStore() = default;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;
    virtual ~SaveStore() = default;

    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    // Allocation-free reads for the hot path.
    // The view points into the cache: valid until this key is next written or
    // deleted, or deleteAll runs. Empty optional when absent or not a string.
    std::optional<std::string_view> findString(std::string_view key) const;
    // Copies into out (reusing its capacity); false and out untouched when absent.
    bool readString(std::string_view key, std::string& out) const;
    bool hasKey(std::string_view key) const;
    std::optional<ValueType> typeOf(std::string_view key) const;

    // Each returns true when the change reached the disk (inside a batch: true,
    // the batch's commit reports).
    bool setInt(std::string_view key, int value);
    bool setString(std::string_view key, std::string_view value);
    bool deleteKey(std::string_view key);
    bool deleteAll();

    [[nodiscard]] Batch batch();
    bool inBatch() const { return batchDepth_ > 0; }

    // Every key, sorted by key (for export, import and the scenario runner).
    std::vector<Entry> entries() const;
    void forEach(const std::function<void(const Entry&)>& visit) const;

    // Why the latest write did not reach the disk; empty after a write that did.
    const std::string& lastError() const { return lastError_; }
    // Changes held only in memory because their write failed (0 when all is stored).
    std::size_t pendingCount() const;
    // Their keys, sorted ("" first stands for a delete of all keys).
    std::vector<std::string> pendingKeys() const;
    // One more try for changes whose write failed: the game asks now and then,
    // so they reach the disk once it has room again even when nothing else is
    // written. True when nothing is left pending.
    bool retryPending();
    // Transactions that reached the backend so far (for benchmarks that tell
    // frames with a write apart).
    std::uint64_t commitCount() const { return commits_; }

protected:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    // What persist() must write: the whole store emptied first (clearAll), then
    // each key made to match the cache (written when present, deleted when not).
    struct Pending {
        bool clearAll = false;
        KeySet keys;
        bool empty() const { return !clearAll && keys.empty(); }
    };

    // One transaction; on failure nothing of it may be stored and error says why.
    virtual bool persist(const Pending& pending, std::string& error) = 0;

    const Cache& cache() const { return cache_; }
    // For a backend filling the cache at open; not a write.
    void loadCached(std::string key, Value value) {
        cache_.insert_or_assign(std::move(key), std::move(value));
    }

private:
    // Kept for the next batch once used (see undoCount_), so a batch touching
    // keys it touched before allocates nothing.
    struct Undo {
        bool forKey = false;   // false: the entry undoes a deleteAll
        std::string key;       // for a key
        bool hadValue = false; // for a key: whether it had one before the batch touched it
        Value previous;        // and which
        Cache previousCache;   // for a deleteAll: the whole cache before it
    };

    const Value* find(std::string_view key) const;
    // Sets `key` to the value (type, number, text), or deletes it with `erase`.
    bool write(std::string_view key, ValueType type, int intValue, std::string_view text, bool erase);
    // Writes what is pending; `what` names it in an error, `isKey` when it is a key's name.
    bool flush(std::string_view what, bool isKey = false);
    Undo& nextUndo();
    void addPending(std::string_view key);
    void clearPending();
    void beginBatch();
    bool endBatch(bool keep);
    void rollbackBatch();

    Cache cache_;
    Pending pending_;
    std::string lastError_;
    int failedWrites_ = 0; // consecutive writes that did not reach the disk
    std::uint64_t commits_ = 0;

    // Key nodes of pending writes gone to the disk, reused for the next ones:
    // a write allocates only for a key longer than any before it.
    std::vector<KeySet::node_type> spareKeys_;

    int batchDepth_ = 0;
    bool batchDoomed_ = false;
    std::vector<Undo> undo_;
    std::size_t undoCount_ = 0; // entries of undo_ this batch uses
    // What was pending when the batch began, for its rollback: nothing, as a
    // rule (writes go to the disk at once), else a copy.
    bool nothingPendingAtBatchStart_ = true;
    Pending pendingAtBatchStart_;
};

} // namespace engine
