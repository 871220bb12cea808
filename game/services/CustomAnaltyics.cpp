/*
 * Keeps one analytics sender alive across scene loads and forwards named events to the platform's
 * analytics. SalonGame holds the instance pointer, so instance() gives null without a game or
 * before awake() has run.
 */
#include "game/services/CustomAnaltyics.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "game/core/SalonGame.h"

void CustomAnaltyics::visitFields(engine::FieldVisitor& v) {
    v.visit("showEventLogsForEditor", showEventLogsForEditor);
}

CustomAnaltyics* CustomAnaltyics::instance(const engine::World& world) {
    SalonGame* game = SalonGame::of(world);
    return game ? game->CustomAnaltyics_instance : nullptr;
}

void CustomAnaltyics::awake() {
    SalonGame* game = SalonGame::of(*this);
    // A second copy, as when its scene is loaded again, destroys its whole game object and leaves
    // the first registered.
    if (game && game->CustomAnaltyics_instance) {
        world().destroy(gameObject());
        return;
    }
    if (game) game->CustomAnaltyics_instance = this;
    gameObject().setSurvivesLoad(true);
    // Release builds stay quiet from here on: every log line of this game.
    world().log().setEnabled(false);
}

void CustomAnaltyics::onDestroy() {
    // Senders test the instance; a destroyed one must not be reachable.
    SalonGame* game = SalonGame::of(*this);
    // The comparison matters for such a copy: its destruction must not clear the first one's
    // pointer.
    if (game && game->CustomAnaltyics_instance == this) game->CustomAnaltyics_instance = nullptr;
}

void CustomAnaltyics::CustomEvent(std::string_view name) {
    // The switch affects only this log line; the event is sent either way, unless the platform has
    // no analytics.
    if (showEventLogsForEditor) engine::logError("___ Design" + std::string(name));
    if (engine::Analytics* analytics = world().platform().analytics) analytics->logEvent(name);
}
