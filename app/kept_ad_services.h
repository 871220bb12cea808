#pragma once
// The kept ad service objects for a game that starts in "Gameplay": the
// facade with its video managers and both network starters, initialised as
// the facade's start leaves them and with the networks asked to start, as the
// end of remote configuration does. A start scene that holds these objects
// itself replaces this.
namespace engine {
class World;
}

void addKeptAdServices(engine::World& world);
