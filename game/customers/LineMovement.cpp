#include "game/customers/LineMovement.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/customers/LineManager.h"

void LineMovement::visitFields(engine::FieldVisitor& v) {
    v.visit("animator", animator);
    v.visit("path", path);
    v.visit("LinePath", LinePath);
    v.visit("speed", speed);
    v.visit("index", index);
    v.visit("StopMovement", StopMovement);
    v.visit("Is_Moving_to_Table", Is_Moving_to_Table);
    v.visit("is_Going_Out", is_Going_Out);
    v.visit("isInLine", isInLine);
    v.visit("lineManager", lineManager);
    v.visit("chair_Pos", chair_Pos);
    v.visit("currentChairSystem", currentChairSystem);
    v.visit("distance", distance);
    v.visit("celebrationAudio", celebrationAudio);
    v.visit("celebrationClip", celebrationClip);
}
