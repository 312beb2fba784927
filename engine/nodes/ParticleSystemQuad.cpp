// Particle quads: each particle's square of its size, centred on its position in the emitter's space, turned
// clockwise by its rotation, through the node's world transform; one command for all of them.
#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/internal/Quads.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Creates autoreleased particle systems and draws their living particles as a single batch of
// textured quads. Both create methods hand over a system only if its description loads, and
// otherwise delete it and return null. On drawing, the simulated state from the base class is
// turned into corners and vertex colours in _quads, which one command then passes to the renderer.
// _quads and _command are members, so the pointer given to the command outlives the call; the
// quads must not be changed before the renderer is done with them.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    auto* system = new ParticleSystemQuad();
    if (system->initWithDictionary(dictionary, "")) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform, uint32_t /*flags*/) {
    if (!renderer || !_texture || _particleCount == 0) {
        return;
    }
    // Reserves for the full pool at once, so the buffer does not reallocate as the number of
    // living particles rises.
    if (_quads.capacity() < size_t(_totalParticles)) {
        _quads.reserve(size_t(_totalParticles));
    }
    const bool premultiply = _texture->hasPremultipliedAlpha();
    BlendFunc blend = _blend;
    if (premultiply && blend.src == blend::SRC_ALPHA) {
        blend.src = blend::ONE;  // the vertex colours below are premultiplied instead
    }
    const AffineTransform toNode = emissionToNodeTransform();
    const bool grouped = getPositionType() == PositionType::GROUPED;
    const float opacity = float(_displayedOpacity) / 255.0f;
    const float tintR = float(_displayedColor.r) / 255.0f;
    const float tintG = float(_displayedColor.g) / 255.0f;
    const float tintB = float(_displayedColor.b) / 255.0f;

    _quads.resize(size_t(_particleCount));
    for (int i = 0; i < _particleCount; ++i) {
        const Particle& p = _particles[size_t(i)];
        // Only the start position goes through toNode; pos is already in the emitter's space, so
        // it follows the emitter's present rotation and scale. For GROUPED, startPos is zero and
        // the transform is the identity, so both can be skipped.
        const Vec2 centre = grouped ? p.pos : toNode.apply(p.startPos) + p.pos;
        const float a = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        const float scale = premultiply ? a : 1.0f;
        // Premultiplied example, untinted at full opacity: colour (1, 0.5, 0) with alpha 0.5
        // becomes 128, 64, 0 and 128. Clamping first keeps the products within a byte.
        const Color4B colour(
            static_cast<uint8_t>(std::lround(std::clamp(p.color.r, 0.0f, 1.0f) * tintR * scale * 255)),
            static_cast<uint8_t>(std::lround(std::clamp(p.color.g, 0.0f, 1.0f) * tintG * scale * 255)),
            static_cast<uint8_t>(std::lround(std::clamp(p.color.b, 0.0f, 1.0f) * tintB * scale * 255)),
            static_cast<uint8_t>(std::lround(a * 255)));
        const float half = p.size * 0.5f;
        const float radians = -degreesToRadians(p.rotation);  // clockwise
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Turns the corner about the particle's centre, then applies the node's transform. At
        // rotation 90, c is 0 and s is -1, so (0, half) lands on (half, 0): the top has turned to
        // the right.
        auto corner = [&](float x, float y) {
            return transform.apply(Vec2(centre.x + x * c - y * s, centre.y + x * s + y * c));
        };
        const Vec2 tl = corner(-half, half);
        const Vec2 bl = corner(-half, -half);
        const Vec2 tr = corner(half, half);
        const Vec2 br = corner(half, -half);
        Quad& q = _quads[size_t(i)];
        // Texture v runs downwards, so the top corners take 0 and the bottom ones 1.
        q.tl = {tl.x, tl.y, 0, colour, 0, 0};
        q.bl = {bl.x, bl.y, 0, colour, 0, 1};
        q.tr = {tr.x, tr.y, 0, colour, 1, 0};
        q.br = {br.x, br.y, 0, colour, 1, 1};
    }
    _command.init(_globalZOrder, _texture, inheritedProgramState(this), blend, _quads.data(), _quads.size());
    renderer->addCommand(&_command);
}

}  // namespace engine
