/*
 * Makes the audio source component available to content under the name "AudioSource".
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/component_registry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

} // namespace engine
