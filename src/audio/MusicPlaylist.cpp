/*
 * Draws a random track index from the engine's shared random generator.
 */
#include "src/audio/MusicPlaylist.h"

#include "engine/math/Random.h"

namespace Tavo {

int MusicPlaylist::RandomIndex() const {
    return engine::Random::shared().Range(0, static_cast<int>(tracks.size()));
}

}  // namespace Tavo
