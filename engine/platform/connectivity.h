#pragma once
// Whether the device can reach the network. Only asked now and then (on
// environment activation, before an ad), never per frame.
namespace engine {

class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool isOnline() = 0;
};

// No network service to ask: taken as online, so the game reports no lost
// connection it cannot know about.
class NullConnectivity final : public Connectivity {
public:
    bool isOnline() override { return true; }
};

// Tests and headless runs say what the answer is.
class FixedConnectivity final : public Connectivity {
public:
    explicit FixedConnectivity(bool online = true) : online_(online) {}
    void setOnline(bool online) { online_ = online; }
    bool isOnline() override { return online_; }

private:
    bool online_;
};

// The machine's network interfaces: online when one that is not a loopback is
// up and has an IPv4 or IPv6 address.
class SystemConnectivity final : public Connectivity {
public:
    bool isOnline() override;
};

} // namespace engine
