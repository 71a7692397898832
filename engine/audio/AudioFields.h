#pragma once

namespace engine {

// Registers the audio components with the field registry, so templates can hold sound sources and be
// cloned with their settings. The clip is chosen by code. Call once at start-up, before any template
// naming them is read; later calls do nothing.
class AudioFields {
public:
    static void Register();
};

}  // namespace engine
