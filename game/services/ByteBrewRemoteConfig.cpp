#include "game/services/ByteBrewRemoteConfig.h"

#include "engine/core/field_visitor.h"
#include "game/services/ServiceInstances.h"

// Skeleton: the analytics services fill this in.

ByteBrewRemoteConfig* ByteBrewRemoteConfig::instance(engine::World& world) {
    return ServiceInstances::of(world).ByteBrewRemoteConfig_instance;
}
void ByteBrewRemoteConfig::visitFields(engine::FieldVisitor& v) {
    v.visit("DefaultValue", DefaultValue);
}
void ByteBrewRemoteConfig::start() {
    ServiceInstances::of(world()).ByteBrewRemoteConfig_instance = this;
}
void ByteBrewRemoteConfig::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.ByteBrewRemoteConfig_instance == this) services.ByteBrewRemoteConfig_instance = nullptr;
}
void ByteBrewRemoteConfig::GetValuesHandler() {}
void ByteBrewRemoteConfig::GetValues() {}
int ByteBrewRemoteConfig::Get_Sound() {
    return 0;
}
