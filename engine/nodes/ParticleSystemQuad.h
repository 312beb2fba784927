// The particle system that draws each living particle as one quad of its texture, turned by the particle's
// rotation and coloured by its colour, all in one command. The quads keep their capacity, so a steady frame
// allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
  public:
    // Null (logged) when the file is missing or is not a particle description.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // `dictionary` holds the keys of a particle plist; textures are found by their names as given.
    static ParticleSystemQuad* create(const ValueMap& dictionary);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  private:
    ParticleSystemQuad() = default;

    std::vector<Quad> _quads;
    QuadCommand _command;
};

}  // namespace engine
