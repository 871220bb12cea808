/*
 * Keeps settings in an in-memory cache and hands changes to a backend through persist(). A write
 * changes the cache, adds the key to pending_ and, outside a batch, calls flush() at once; inside
 * one it first records the old state in undo_ and leaves the flush to the end of the outermost
 * batch. pending_ holds key names without values: the backend looks those up in the cache, so
 * several writes to one key collapse into the last. A failed flush leaves pending_ as it was, and
 * the next one takes those changes along.
 */
#include "engine/save/save_store.h"

#include "engine/core/log.h"
#include "engine/core/player_report.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {
namespace {

// Past this many consecutive failed writes the log says so once and waits for
// the next success: a full disk must not flood the log 50 times a second.
constexpr int kLoggedFailures = 3;

std::string describeKey(std::string_view key) {
    std::string text = "key \"";
    text.append(key);
    text += '"';
    return text;
}

} // namespace

// ---- Batch ----

SaveStore::Batch::Batch(SaveStore* store) : store_(store), uncaughtAtStart_(std::uncaught_exceptions()) {}

SaveStore::Batch::Batch(Batch&& other) noexcept
    : store_(other.store_), uncaughtAtStart_(other.uncaughtAtStart_) {
    other.store_ = nullptr;
}

// Comparing counts lets a batch opened during unwinding still commit: it starts at 1 and ends at
// 1, while a scope left by a new exception goes from 0 to 1 and rolls back. The result of the
// write is dropped here; commit() is the way to see it.
SaveStore::Batch::~Batch() {
    if (!store_) return;
    // More exceptions in flight than at the start: the scope is being unwound.
    store_->endBatch(std::uncaught_exceptions() <= uncaughtAtStart_);
}

bool SaveStore::Batch::commit() {
    if (!store_) return true;
    SaveStore* store = store_;
    // Cleared before the call, so the destructor does not end the same batch again and lower
    // batchDepth_ twice.
    store_ = nullptr;
    return store->endBatch(true);
}

void SaveStore::Batch::rollback() {
    if (!store_) return;
    SaveStore* store = store_;
    store_ = nullptr;
    store->endBatch(false);
}

SaveStore::Batch SaveStore::batch() {
    beginBatch();
    return Batch(this);
}

void SaveStore::beginBatch() {
    if (batchDepth_++ != 0) return;
    nothingPendingAtBatchStart_ = pending_.empty();
    // These are changes whose write failed earlier. They predate the batch, so a rollback must
    // bring them back rather than drop them.
    if (!nothingPendingAtBatchStart_) pendingAtBatchStart_ = pending_;
}

SaveStore::Undo& SaveStore::nextUndo() {
    // Slots from undoCount_ on are left over from earlier batches and may hold old contents, so
    // the caller must set each field that rollbackBatch() will read. The reference lasts until the
    // next call, which may grow the vector.
    if (undoCount_ == undo_.size()) undo_.emplace_back();
    return undo_[undoCount_++];
}

bool SaveStore::endBatch(bool keep) {
    // Remembered until the outermost end: an inner rollback() only lowers the depth from 2 to 1,
    // and the outer commit() then undoes everything and returns false.
    if (!keep) batchDoomed_ = true;
    if (--batchDepth_ > 0) return true;
    if (batchDoomed_) {
        rollbackBatch();
        return false;
    }
    for (std::size_t i = 0; i < undoCount_; ++i)
        if (!undo_[i].forKey) undo_[i].previousCache = {}; // a whole cache: not kept
    undoCount_ = 0;
    return flush("batch");
}

void SaveStore::rollbackBatch() {
    const std::size_t undone = undoCount_;
    // Newest first, so a key written twice ends at its oldest value: going 1, 2, 3 records 1 then
    // 2, and undoing puts back 2, then 1. Entries older than a deleteAll() likewise need the cache
    // it took away to be back first.
    for (std::size_t i = undoCount_; i-- > 0;) {
        Undo& u = undo_[i];
        if (!u.forKey) {
            cache_ = std::move(u.previousCache);
            u.previousCache = {};
        } else if (u.hadValue) {
            // Copied rather than moved, so the entry keeps its text buffer for the next batch.
            cache_.insert_or_assign(u.key, u.previous);
        } else {
            cache_.erase(u.key);
        }
    }
    undoCount_ = 0;
    if (nothingPendingAtBatchStart_) {
        clearPending();
    } else {
        pending_ = std::move(pendingAtBatchStart_);
        pendingAtBatchStart_ = {};
    }
    batchDoomed_ = false;
    logWarning("save store: a batch was abandoned (exception or rollback); its " + std::to_string(undone) +
               " change(s) were undone and nothing of it was stored");
}

// ---- reads ----

const SaveStore::Value* SaveStore::find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

int SaveStore::getInt(std::string_view key, int defaultValue) const {
    const Value* value = find(key);
    return value && value->type == ValueType::Int ? value->intValue : defaultValue;
}

std::string SaveStore::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = find(key);
    return value && value->type == ValueType::String ? value->stringValue : std::string(defaultValue);
}

std::optional<std::string_view> SaveStore::findString(std::string_view key) const {
    const Value* value = find(key);
    if (!value || value->type != ValueType::String) return std::nullopt;
    return std::string_view(value->stringValue);
}

bool SaveStore::readString(std::string_view key, std::string& out) const {
    const Value* value = find(key);
    if (!value || value->type != ValueType::String) return false;
    out.assign(value->stringValue);
    return true;
}

bool SaveStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<SaveStore::ValueType> SaveStore::typeOf(std::string_view key) const {
    const Value* value = find(key);
    if (!value) return std::nullopt;
    return value->type;
}

std::vector<SaveStore::Entry> SaveStore::entries() const {
    std::vector<Entry> result;
    result.reserve(cache_.size());
    for (const auto& [key, value] : cache_) {
        result.push_back(Entry{key, value.type, value.intValue, value.stringValue});
    }
    std::sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return result;
}

void SaveStore::forEach(const std::function<void(const Entry&)>& visit) const {
    // Visits a sorted copy, so the callback may write to the store or delete from it without
    // upsetting the loop.
    for (const Entry& entry : entries())
        visit(entry);
}

// ---- writes ----

bool SaveStore::setInt(std::string_view key, int value) {
    return write(key, ValueType::Int, value, {}, false);
}

bool SaveStore::setString(std::string_view key, std::string_view value) {
    return write(key, ValueType::String, 0, value, false);
}

bool SaveStore::deleteKey(std::string_view key) {
    // Absent and not waiting to be stored: the disk has no such key either.
    if (!find(key) && !pending_.keys.contains(key)) return true;
    return write(key, ValueType::Int, 0, {}, true);
}

bool SaveStore::deleteAll() {
    if (inBatch()) {
        Undo& u = nextUndo();
        u.forKey = false;
        u.previousCache = std::move(cache_);
    }
    // Needed after the move as well: a moved-from map is valid, but its contents are unspecified.
    cache_.clear();
    // Changes waiting for single keys are dropped, since emptying the whole store covers them;
    // keys written later are added beside clearAll.
    clearPending();
    pending_.clearAll = true;
    if (inBatch()) return true;
    return flush("delete of all keys");
}

// Values are assigned in place, so a key that changes allocates nothing
// unless its text outgrows what it held.
bool SaveStore::write(std::string_view key, ValueType type, int intValue, std::string_view text, bool erase) {
    auto it = cache_.find(key);
    // Already stored as it is: nothing to wait for (start-up code rewrites the
    // same flags every session).
    if (!erase && it != cache_.end() && it->second.type == type && it->second.intValue == intValue &&
        it->second.stringValue == text && !pending_.clearAll && !pending_.keys.contains(key)) {
        return true;
    }
    if (inBatch()) {
        // Must come before the cache changes, because it copies the old value. When the key was
        // absent, u.previous stays stale and hadValue keeps the rollback from reading it.
        Undo& u = nextUndo();
        u.forKey = true;
        u.key.assign(key);
        u.hadValue = it != cache_.end();
        if (u.hadValue) {
            u.previous.type = it->second.type;
            u.previous.intValue = it->second.intValue;
            u.previous.stringValue.assign(it->second.stringValue);
        }
    }
    if (!erase) {
        if (it != cache_.end()) {
            it->second.type = type;
            it->second.intValue = intValue;
            it->second.stringValue.assign(text);
        } else {
            cache_.emplace(std::string(key), Value{type, intValue, std::string(text)});
        }
    } else if (it != cache_.end()) {
        cache_.erase(it);
    }
    addPending(key);
    if (inBatch()) return true;
    return flush(key, true);
}

void SaveStore::addPending(std::string_view key) {
    if (pending_.keys.contains(key)) return;
    if (spareKeys_.empty()) {
        pending_.keys.emplace(key);
        return;
    }
    // A node taken out of a set keeps its string's buffer, so assign() can reuse it and insert()
    // needs no new node.
    KeySet::node_type node = std::move(spareKeys_.back());
    spareKeys_.pop_back();
    node.value().assign(key);
    pending_.keys.insert(std::move(node));
}

void SaveStore::clearPending() {
    pending_.clearAll = false;
    while (!pending_.keys.empty())
        spareKeys_.push_back(pending_.keys.extract(pending_.keys.begin()));
}

bool SaveStore::flush(std::string_view what, bool isKey) {
    if (pending_.empty()) return true;
    std::string error;
    if (persist(pending_, error)) {
        ++commits_;
        clearPending();
        lastError_.clear();
        if (failedWrites_ > 0) {
            reportToPlayer(LogLevel::Info, "save store: writes reach the disk again; the " +
                                               std::to_string(failedWrites_) +
                                               " failed write(s) before are stored now");
        }
        failedWrites_ = 0;
        return true;
    }

    ++failedWrites_;
    lastError_ = "could not store ";
    lastError_.append(isKey ? describeKey(what) : std::string(what));
    lastError_ += ": ";
    lastError_ += error.empty() ? "unknown error" : error;
    // The third failure in a row logs itself and then the notice below; from the fourth on only
    // lastError_ and failedWrites_ change.
    if (failedWrites_ <= kLoggedFailures) {
        reportToPlayer(LogLevel::Warning,
                       "save store: " + lastError_ +
                           "; the value is kept in memory and stored with the next write that succeeds");
    }
    if (failedWrites_ == kLoggedFailures) {
        reportToPlayer(LogLevel::Warning,
                       "save store: writes keep failing; not logging each one until a write succeeds");
    }
    return false;
}

bool SaveStore::retryPending() {
    // Half a batch is never stored: its end writes it all.
    if (inBatch()) return pending_.empty();
    return flush("pending values");
}

std::size_t SaveStore::pendingCount() const {
    // A pending delete of all keys counts as one change, however many keys it removed.
    return pending_.keys.size() + (pending_.clearAll ? 1 : 0);
}

std::vector<std::string> SaveStore::pendingKeys() const {
    std::vector<std::string> keys(pending_.keys.begin(), pending_.keys.end());
    std::sort(keys.begin(), keys.end());
    if (pending_.clearAll) keys.insert(keys.begin(), std::string());
    return keys;
}

} // namespace engine
