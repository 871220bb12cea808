#pragma once
// Run-time switches and values kept by a remote-configuration service. Every
// read names the caller's default, which comes back whenever the service has
// no value under the key (not fetched yet, unknown key, or a value of another
// kind), so the game runs the same offline as before any fetch.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class RemoteValues {
public:
    // `ok` is false when the fetch failed; the values are then the defaults.
    using FetchDone = std::function<void(bool ok)>;

    virtual ~RemoteValues() = default;
    virtual int64_t getInt(std::string_view key, int64_t fallback) const = 0;
    virtual bool getBool(std::string_view key, bool fallback) const = 0;
    virtual double getDouble(std::string_view key, double fallback) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
    // True once values have arrived in this process.
    virtual bool fetched() const = 0;
    // Asks for the values; `done` (may be empty) runs on the main thread when
    // they have arrived or the fetch has failed.
    virtual void fetch(FetchDone done) = 0;
};

// No service: every read is the caller's default and every fetch fails at once.
class NullRemoteValues final : public RemoteValues {
public:
    int64_t getInt(std::string_view, int64_t fallback) const override { return fallback; }
    bool getBool(std::string_view, bool fallback) const override { return fallback; }
    double getDouble(std::string_view, double fallback) const override { return fallback; }
    std::string getString(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    bool fetched() const override { return false; }
    void fetch(FetchDone done) override {
        if (done) done(false);
    }
};

// Tests and headless runs: values are given as text, the way remote services
// deliver them, and a fetch arrives at once. Until fetched, reads give the
// defaults. Numbers are decimal; switches are "true"/"false" or "1"/"0".
class LocalRemoteValues final : public RemoteValues {
public:
    void set(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }
    // The next fetches fail (until told otherwise).
    void failFetches(bool fail) { failFetches_ = fail; }

    int64_t getInt(std::string_view key, int64_t fallback) const override;
    bool getBool(std::string_view key, bool fallback) const override;
    double getDouble(std::string_view key, double fallback) const override;
    std::string getString(std::string_view key, std::string_view fallback) const override;
    bool fetched() const override { return fetched_; }
    void fetch(FetchDone done) override;

private:
    const std::string* find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values_;
    bool fetched_ = false;
    bool failFetches_ = false;
};

} // namespace engine
