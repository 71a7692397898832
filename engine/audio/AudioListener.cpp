/*
 * Keeps the enabled listeners in the order they were enabled and answers with the front one.
 * Disabling the front listener passes hearing to the next; enabling it again puts it at the back.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<AudioListener*>& listeners() {
    static std::vector<AudioListener*> all;
    return all;
}

}  // namespace

AudioListener::~AudioListener() {
    std::erase(listeners(), this);
}

void AudioListener::OnEnable() {
    listeners().push_back(this);
    if (listeners().size() == 2) Log::Warning("More than one audio listener is enabled; the first one hears");
}

void AudioListener::OnDisable() {
    std::erase(listeners(), this);
}

AudioListener* AudioListener::main() {
    return listeners().empty() ? nullptr : listeners().front();
}

}  // namespace engine
