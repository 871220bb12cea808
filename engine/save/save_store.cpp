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

SaveStore::Batch::~Batch() {
    if (!store_) return;
    // More exceptions in flight than at the start: the scope is being unwound.
    store_->endBatch(std::uncaught_exceptions() <= uncaughtAtStart_);
}

bool SaveStore::Batch::commit() {
    if (!store_) return true;
    SaveStore* store = store_;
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
    if (batchDepth_++ == 0) pendingAtBatchStart_ = pending_;
}

bool SaveStore::endBatch(bool keep) {
    if (!keep) batchDoomed_ = true;
    if (--batchDepth_ > 0) return true;
    if (batchDoomed_) {
        rollbackBatch();
        return false;
    }
    undo_.clear();
    return flush("batch");
}

void SaveStore::rollbackBatch() {
    std::size_t undone = undo_.size();
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        if (!it->key) {
            cache_ = std::move(it->previousCache);
        } else if (it->previous) {
            cache_.insert_or_assign(*it->key, std::move(*it->previous));
        } else {
            cache_.erase(*it->key);
        }
    }
    undo_.clear();
    pending_ = std::move(pendingAtBatchStart_);
    pendingAtBatchStart_ = {};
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
    for (const Entry& entry : entries())
        visit(entry);
}

// ---- writes ----

bool SaveStore::setInt(std::string_view key, int value) {
    return write(key, Value{ValueType::Int, value, {}});
}

bool SaveStore::setString(std::string_view key, std::string_view value) {
    return write(key, Value{ValueType::String, 0, std::string(value)});
}

bool SaveStore::deleteKey(std::string_view key) {
    // Absent and not waiting to be stored: the disk has no such key either.
    if (!find(key) && !pending_.keys.contains(key)) return true;
    return write(key, std::nullopt);
}

bool SaveStore::deleteAll() {
    if (inBatch()) {
        undo_.push_back(Undo{std::nullopt, std::nullopt, std::move(cache_)});
    }
    cache_.clear();
    pending_.clearAll = true;
    pending_.keys.clear();
    if (inBatch()) return true;
    return flush("delete of all keys");
}

bool SaveStore::write(std::string_view key, std::optional<Value> value) {
    auto it = cache_.find(key);
    // Already stored as it is: nothing to wait for (start-up code rewrites the
    // same flags every session).
    if (value && it != cache_.end() && it->second == *value && !pending_.clearAll &&
        !pending_.keys.contains(key)) {
        return true;
    }
    if (inBatch()) {
        std::optional<Value> previous;
        if (it != cache_.end()) previous = it->second;
        undo_.push_back(Undo{std::string(key), std::move(previous), {}});
    }
    if (value) {
        if (it != cache_.end()) {
            it->second = std::move(*value);
        } else {
            cache_.emplace(std::string(key), std::move(*value));
        }
    } else if (it != cache_.end()) {
        cache_.erase(it);
    }
    if (!pending_.keys.contains(key)) pending_.keys.emplace(key);
    if (inBatch()) return true;
    return flush(describeKey(key));
}

bool SaveStore::flush(std::string_view what) {
    if (pending_.empty()) return true;
    std::string error;
    if (persist(pending_, error)) {
        pending_.clearAll = false;
        pending_.keys.clear();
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
    lastError_.append(what);
    lastError_ += ": ";
    lastError_ += error.empty() ? "unknown error" : error;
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
    return flush("pending values");
}

std::size_t SaveStore::pendingCount() const {
    return pending_.keys.size() + (pending_.clearAll ? 1 : 0);
}

} // namespace engine
