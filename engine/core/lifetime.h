#pragma once
// A weak "is it still alive" link to an owner, so that lists of handlers can
// skip handlers whose owner was destroyed instead of calling freed memory.
// The flag is allocated once when the owner is created, never per call.
#include <memory>

namespace engine {

class LifetimeRef {
public:
    LifetimeRef() = default;
    bool alive() const { return alive_ && *alive_; }
    bool operator==(const LifetimeRef& other) const { return alive_ == other.alive_; }

private:
    friend class Lifetime;
    explicit LifetimeRef(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
    std::shared_ptr<const bool> alive_;
};

class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    ~Lifetime() { end(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifetimeRef ref() const { return LifetimeRef(alive_); }
    void end() { *alive_ = false; }
    bool alive() const { return *alive_; }

private:
    std::shared_ptr<bool> alive_;
};

} // namespace engine
