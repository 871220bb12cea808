#pragma once
// The store's own review sheet, shown inside the game. It takes two steps:
// prepare() asks the store for what a review needs (once per process), and
// launch() shows the sheet with it, at most once per preparation.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class InAppReview {
public:
    // `error` names what failed when `ok` is false.
    using Done = std::function<void(bool ok, std::string_view error)>;

    virtual ~InAppReview() = default;
    // `done` (may be empty) runs on the main thread with the store's answer.
    virtual void prepare(Done done) = 0;
    // False, with nothing run, when nothing is prepared (never prepared, the
    // preparation failed, or it was used). Otherwise the sheet is shown and
    // `done` runs when its flow has ended.
    virtual bool launch(Done done) = 0;
};

// No store: nothing is ever prepared and no sheet is shown.
class NullInAppReview final : public InAppReview {
public:
    void prepare(Done done) override {
        if (done) done(false, "there is no store review on this device");
    }
    bool launch(Done) override { return false; }
};

// Tests and headless runs: a preparation succeeds (or fails when told), and
// every launch of a prepared review counts and ends at once.
class LocalInAppReview final : public InAppReview {
public:
    void failWith(std::string error) { error_ = std::move(error); }
    void prepare(Done done) override {
        prepared_ = error_.empty();
        if (done) done(prepared_, error_);
    }
    bool launch(Done done) override {
        if (!prepared_) return false;
        prepared_ = false;
        ++launches_;
        if (done) done(true, {});
        return true;
    }
    int launches() const { return launches_; }

private:
    std::string error_;
    bool prepared_ = false;
    int launches_ = 0;
};

} // namespace engine
