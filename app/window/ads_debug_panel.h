#pragma once
// The ad networks' test-mode debugger in the window: a small panel listing
// each face of the house-ad network (started, ad units, ads loaded, loads,
// fills and shows, the last error) and how headless requests end. It opens
// when the game asks for the mediation debugger; F9 opens and closes it.
namespace engine {
class HouseAdNetwork;
}

class AdsDebugPanel {
public:
    // Inside the UI frame.
    void draw(engine::HouseAdNetwork& ads);
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};
