#include "game/supplies/GarbageCollector_Dump.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"

void GarbageCollector_Dump::visitFields(engine::FieldVisitor& v) {
    v.visit("Garbage", Garbage);
    v.visit("TotalActivated_Garbage", TotalActivated_Garbage);
    v.visit("TrashAudio", TrashAudio);
    v.visit("collecting", collecting);
    v.visit("Disposing", Disposing);
}
