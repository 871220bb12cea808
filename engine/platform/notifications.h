#pragma once
// Local notifications the device shows while the game is closed: the daily
// reminder that invites the player back.
#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name; // shown in the device's settings
    std::string description;
};

struct Notification {
    int id = 0; // scheduling the same id again replaces it
    std::string channel;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point firstFire;
    std::chrono::seconds repeatEvery{0}; // zero: once
};

class Notifications {
public:
    virtual ~Notifications() = default;
    // The answer is not awaited: the game schedules right after asking.
    virtual void requestPermission() = 0;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // False when the device refused; `error` (when given) then says why.
    virtual bool cancelAll(std::string* error = nullptr) = 0;
    virtual bool schedule(const Notification& notification, std::string* error = nullptr) = 0;
};

// No notification system: everything is accepted and nothing is shown.
class NullNotifications final : public Notifications {
public:
    void requestPermission() override {}
    void registerChannel(const NotificationChannel&) override {}
    bool cancelAll(std::string* = nullptr) override { return true; }
    bool schedule(const Notification&, std::string* = nullptr) override { return true; }
};

// Keeps what the game asked for, shows nothing; tests read it back.
class StoredNotifications final : public Notifications {
public:
    void requestPermission() override { permissionRequested_ = true; }
    void registerChannel(const NotificationChannel& channel) override { channels_.push_back(channel); }
    bool cancelAll(std::string* = nullptr) override {
        pending_.clear();
        ++cancels_;
        return true;
    }
    bool schedule(const Notification& notification, std::string* error = nullptr) override;

    bool permissionRequested() const { return permissionRequested_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Scheduled and not cancelled, in the order scheduled.
    const std::vector<Notification>& pending() const { return pending_; }
    int cancels() const { return cancels_; }

private:
    bool permissionRequested_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> pending_;
    int cancels_ = 0;
};

} // namespace engine
