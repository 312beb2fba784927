// A particle emitter read from a particle plist (the usual designer keys), simulated on the node's per-frame
// update and drawn as one textured quad per particle. Every random draw goes through engine::Chance, so runs
// are repeatable under a seed. With auto-remove on, the system removes itself from its parent (with clean-up)
// once it has stopped emitting and its last particle has died; the update that does so touches nothing after.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
  public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE: particles stay where they were emitted in the world; RELATIVE: they follow the emitter's parent
    // but not the emitter; GROUPED: they move with the emitter.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr int MAX_PARTICLES = 10000;

    ~ParticleSystem() override;

    // --- running --------------------------------------------------------------------------------------
    // Seconds of emission; DURATION_INFINITY (-1) emits for ever.
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    // Stops emitting; living particles play out.
    void stopSystem();
    // Starts again from nothing: no particles, emission from the beginning.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return _active; }
    bool isFull() const { return _particleCount >= _totalParticles; }
    int getParticleCount() const { return _particleCount; }
    int getTotalParticles() const { return _totalParticles; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    Mode getEmitterMode() const { return _mode; }
    // Particles per second.
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    float getLife() const { return _life; }
    float getLifeVar() const { return _lifeVar; }

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    // The blend as read from the file; over a premultiplied texture a SRC_ALPHA source factor draws as ONE
    // with premultiplied vertex colours (the same result).
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void onEnter() override;
    void update(float dt) override;

  protected:
    struct Particle {
        Vec2 pos;       // offset from where it was emitted, in the emitter's space
        Vec2 startPos;  // the emitter's origin at emission (world for FREE, parent space for RELATIVE)
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // radius mode
        float angle = 0;
        float radiansPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    ParticleSystem() = default;
    // Reads the description; `plistPath` names the file (textures are looked up beside it first).
    bool initWithDictionary(const ValueMap& dictionary, const std::string& plistPath);
    bool initWithFile(const std::string& plistFile);
    // Maps a particle's startPos into this node's space now (depends on the position type).
    AffineTransform emissionToNodeTransform() const;

    std::vector<Particle> _particles;  // capacity _totalParticles; the first _particleCount are alive
    int _particleCount = 0;
    int _totalParticles = 0;
    Texture2D* _texture = nullptr;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;

  private:
    // Starts a particle at `startPos`, the emitter's place as emissionOrigin() answers it.
    void addParticle(const Vec2& startPos);
    // Where the emitter is now, in the space its particles' start positions are kept in.
    Vec2 emissionOrigin() const;
    void loadTexture(const ValueMap& dictionary, const std::string& plistPath);

    std::string _plistFile;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _duration = DURATION_INFINITY;
    float _emissionRate = 0;
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;

    Vec2 _posVar;
    float _angle = 0, _angleVar = 0;
    float _life = 0, _lifeVar = 0;
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    Color4F _startColor, _startColorVar, _endColor, _endColorVar;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    // gravity mode
    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    bool _rotationIsDir = false;
    // radius mode
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;
};

}  // namespace engine
