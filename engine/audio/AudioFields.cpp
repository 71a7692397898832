/*
 * Binds field names to the private members of AudioSource themselves, which friendship makes
 * reachable, so a value is not routed through the clamping setters. The flag makes repeat calls
 * return before the registry is touched.
 */
#include "engine/audio/AudioFields.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/templates/FieldRegistry.h"

namespace engine {

void AudioFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    FieldRegistry::Register<AudioSource>()
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("spatialBlend", &AudioSource::spatialBlend_)
        .Field("minDistance", &AudioSource::minDistance_)
        .Field("maxDistance", &AudioSource::maxDistance_)
        .Field("panStereo", &AudioSource::pan_);
}

}  // namespace engine
