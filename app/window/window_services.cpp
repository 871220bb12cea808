/*
 * Maps the requested timeout onto SDL's screen saver switch, which knows just on and off.
 */
#include "app/window/window_services.h"

#include <SDL.h>

void SdlScreenSleep::setTimeout(int seconds) {
    timeout_ = seconds;
    if (seconds == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
