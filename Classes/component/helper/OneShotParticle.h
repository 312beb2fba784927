// One-shot particle effects: a particle system from a file that stops emitting after the file's duration
// (or the seconds given) and leaves its parent once its last particle has died, so a burst that nobody keeps
// never stays on the screen. Every burst the game adds without removing it itself is made here: the title's
// and the map's sparkles, the activities' unlock, sparkle and star bursts, the tool logics' bursts. A file
// whose duration is endless emits until its parent goes. Engine thread only.
#pragma once

#include <string>

namespace engine {
class ParticleSystemQuad;
}  // namespace engine

// Null when the file cannot be read; the caller places it and adds it.
engine::ParticleSystemQuad* oneShotParticle(const std::string& file, float seconds = 0);
