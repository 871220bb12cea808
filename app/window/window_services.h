#pragma once
// The outside services a desktop gives the game in its window: the real wall
// clock, the machine's network interfaces, the desktop's page opener, and the
// screen saver held off while the game asks for it.
#include "engine/platform/connectivity.h"
#include "engine/platform/screen_sleep.h"
#include "engine/platform/system_url_opener.h"
#include "engine/platform/wall_clock.h"

// The screen saver is SDL's to hold off; any other timeout gives it back.
class SdlScreenSleep final : public engine::ScreenSleep {
public:
    void setTimeout(int seconds) override;
    int timeout() const override { return timeout_; }

private:
    int timeout_ = kSystemSetting;
};

struct WindowServices {
    engine::SystemWallClock wallClock;
    engine::SystemConnectivity connectivity;
    engine::SystemUrlOpener urlOpener;
    SdlScreenSleep screenSleep;
};
