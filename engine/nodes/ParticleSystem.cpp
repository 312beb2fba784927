// Particle description reading, emission and simulation. Random draws happen in a fixed order per particle
// (life, position, colours, sizes, spins, then the mode's values), so a seed gives the same run every time.
// The picture is the file named by textureFileName (beside the plist first, then by its own name), else the
// embedded textureImageData (base64, optionally gzip or zlib compressed).
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/internal/Base64Inflate.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Reads a particle description into base values and variances, then emits and ages particles in a
// pool whose size is fixed at loading. Once onEnter has scheduled it, update first emits the
// particles that are due, then moves the living ones, and last may remove the node. Living
// particles fill the front of _particles, and _particleCount marks where they end. Start positions
// are kept in the space picked by _positionType: emissionOrigin writes them in it and
// emissionToNodeTransform leads back out of it, so the two must agree for each type.
constexpr size_t MAX_EMBEDDED_PICTURE_BYTES = 64u * 1024u * 1024u;

float number(const ValueMap& map, const char* key, float fallback = 0.0f) {
    auto found = map.find(key);
    return found == map.end() ? fallback : found->second.asFloat();
}

// A whole number, clamped into +-1e6 before the conversion (a float past the int range is undefined).
int wholeNumber(const ValueMap& map, const char* key, int fallback = 0) {
    const float value = number(map, key, float(fallback));
    if (!(value == value)) {
        return fallback;  // NaN
    }
    // The conversion drops the fraction, so 1.9 gives 1; a value of 3e9 gives 1000000.
    return int(std::clamp(value, -1.0e6f, 1.0e6f));
}

// A blend factor: one of the standard GL factors, else `fallback`.
unsigned blendFactor(const ValueMap& map, const char* key, unsigned fallback) {
    const int value = wholeNumber(map, key, int(fallback));
    for (unsigned factor : {blend::ZERO, blend::ONE, blend::SRC_COLOR, blend::ONE_MINUS_SRC_COLOR,
                            blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA, blend::DST_ALPHA,
                            blend::ONE_MINUS_DST_ALPHA, blend::DST_COLOR, blend::ONE_MINUS_DST_COLOR}) {
        if (value == int(factor)) {
            return factor;
        }
    }
    return fallback;
}

std::string text(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

// Builds the four keys from the prefix, "startColor" giving "startColorRed" and so on. A missing
// component reads as 0, so a colour left out altogether is transparent black.
Color4F colour(const ValueMap& map, const char* prefix) {
    const std::string p(prefix);
    return Color4F(number(map, (p + "Red").c_str()), number(map, (p + "Green").c_str()),
                   number(map, (p + "Blue").c_str()), number(map, (p + "Alpha").c_str()));
}

// Uniform in [-1, 1).
float randomMinus1To1() {
    return Chance::uniformReal() * 2.0f - 1.0f;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// One draw per channel, in separate statements to fix their order; as constructor arguments they
// could be evaluated in any order under some call forms. A zero variance still uses up its draw.
// Base 0.9 with variance 0.3 ranges from 0.6 to 1, as the top is cut off.
Color4F varied(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = clamp01(base.r + variance.r * randomMinus1To1());
    c.g = clamp01(base.g + variance.g * randomMinus1To1());
    c.b = clamp01(base.b + variance.b * randomMinus1To1());
    c.a = clamp01(base.a + variance.a * randomMinus1To1());
    return c;
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    clearRetained(_texture);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plistFile)) {
        log("ParticleSystem: the particle file \"%s\" does not exist.", plistFile.c_str());
        return false;
    }
    const ValueMap dictionary = files->getValueMapFromFile(plistFile);
    if (dictionary.empty()) {
        log("ParticleSystem: the particle file \"%s\" cannot be read as a plist dictionary.",
            plistFile.c_str());
        return false;
    }
    return initWithDictionary(dictionary, plistFile);
}

// Fails only when the base node fails or maxParticles is not positive; other missing keys take
// their defaults. A missing picture is no failure either: the system still runs, but draws
// nothing.
bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& plistPath) {
    if (!Node::init()) {
        return false;
    }
    _plistFile = plistPath;
    const char* name = plistPath.empty() ? "(dictionary)" : plistPath.c_str();
    const int total = wholeNumber(dictionary, "maxParticles");
    if (total <= 0) {
        log("ParticleSystem: \"%s\" is not a particle description (maxParticles is missing or not positive).",
            name);
        return false;
    }
    _totalParticles = total;
    if (total > MAX_PARTICLES) {
        log("ParticleSystem: \"%s\" asks for %d particles; limited to %d.", name, total, MAX_PARTICLES);
        _totalParticles = MAX_PARTICLES;
    }
    // The whole pool is allocated here, so emitting never grows the vector and the references
    // taken into it in addParticle and update stay valid.
    _particles.assign(size_t(_totalParticles), Particle());

    _duration = number(dictionary, "duration", DURATION_INFINITY);
    if (_duration < 0.0f) {
        // Any negative duration becomes exactly DURATION_INFINITY, because update tests for that
        // value by equality.
        _duration = DURATION_INFINITY;
    }
    _mode = wholeNumber(dictionary, "emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
    const int positionType = wholeNumber(dictionary, "positionType");
    _positionType = positionType == 1   ? PositionType::RELATIVE
                    : positionType == 2 ? PositionType::GROUPED
                                        : PositionType::FREE;

    _blend.src = blendFactor(dictionary, "blendFuncSource", blend::ONE);
    _blend.dst = blendFactor(dictionary, "blendFuncDestination", blend::ONE_MINUS_SRC_ALPHA);

    _angle = number(dictionary, "angle");
    _angleVar = number(dictionary, "angleVariance");
    _life = std::max(0.0f, number(dictionary, "particleLifespan"));
    _lifeVar = number(dictionary, "particleLifespanVariance");
    _startSize = number(dictionary, "startParticleSize");
    _startSizeVar = number(dictionary, "startParticleSizeVariance");
    // Without this key the size stays constant: addParticle recognises the default by equality and
    // sets no change of size.
    _endSize = number(dictionary, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    _endSizeVar = number(dictionary, "finishParticleSizeVariance");
    _startColor = colour(dictionary, "startColor");
    _startColorVar = colour(dictionary, "startColorVariance");
    _endColor = colour(dictionary, "finishColor");
    _endColorVar = colour(dictionary, "finishColorVariance");
    _startSpin = number(dictionary, "rotationStart");
    _startSpinVar = number(dictionary, "rotationStartVariance");
    _endSpin = number(dictionary, "rotationEnd");
    _endSpinVar = number(dictionary, "rotationEndVariance");
    _posVar =
        Vec2(number(dictionary, "sourcePositionVariancex"), number(dictionary, "sourcePositionVariancey"));
    // The designer's emitter position; callers normally place the system themselves afterwards.
    setPosition(number(dictionary, "sourcePositionx"), number(dictionary, "sourcePositiony"));

    _gravity = Vec2(number(dictionary, "gravityx"), number(dictionary, "gravityy"));
    _speed = number(dictionary, "speed");
    _speedVar = number(dictionary, "speedVariance");
    _radialAccel = number(dictionary, "radialAcceleration");
    _radialAccelVar = number(dictionary, "radialAccelVariance");
    _tangentialAccel = number(dictionary, "tangentialAcceleration");
    _tangentialAccelVar = number(dictionary, "tangentialAccelVariance");
    _rotationIsDir = number(dictionary, "rotationIsDir") != 0.0f;

    // The maximum radius is where a particle starts and the minimum is where it ends, so with max
    // above min the particles spiral inwards.
    _startRadius = number(dictionary, "maxRadius");
    _startRadiusVar = number(dictionary, "maxRadiusVariance");
    _endRadius = number(dictionary, "minRadius");
    _endRadiusVar = number(dictionary, "minRadiusVariance");
    _rotatePerSecond = number(dictionary, "rotatePerSecond");
    _rotatePerSecondVar = number(dictionary, "rotatePerSecondVariance");

    const float rate = number(dictionary, "emissionRate");
    // Without a given rate, the pool is spread over one lifespan: 250 particles living 2 seconds
    // give 125 per second. With no lifespan either, the rate is 0 and nothing is emitted.
    _emissionRate = rate > 0.0f ? rate : (_life > 0.0f ? float(_totalParticles) / _life : 0.0f);

    loadTexture(dictionary, plistPath);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    return true;
}

// Tries the named file first and turns to the embedded data only when no candidate loads. Whatever
// the outcome, the caller carries on.
void ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& plistPath) {
    const char* plistName = plistPath.empty() ? "(dictionary)" : plistPath.c_str();
    const std::string textureName = text(dictionary, "textureFileName");
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    if (!textureName.empty()) {
        std::vector<std::string> candidates;
        const std::string folder = FileUtils::getFolderOf(plistPath);
        // The folder and the name are joined without a separator, so the folder must end in one.
        // For a plist in fx/, "fire.png" is tried as "fx/fire.png" and then as "fire.png".
        if (!FileUtils::isAbsolutePath(textureName) && !folder.empty()) {
            candidates.push_back(folder + textureName);
        }
        candidates.push_back(textureName);
        for (const std::string& candidate : candidates) {
            if (files->isFileExist(candidate)) {
                if (Texture2D* texture = cache->addImage(candidate)) {
                    setTexture(texture);
                    return;
                }
            }
        }
    }
    const std::string embedded = text(dictionary, "textureImageData");
    if (!embedded.empty()) {
        // The key joins the plist's full path and the texture name, so another system made from
        // the same plist finds the picture in the cache and skips the decoding.
        const std::string key =
            (plistPath.empty() ? std::string("particle-dictionary") : files->fullPathForFilename(plistPath)) +
            "#" + textureName;
        if (Texture2D* cached = cache->getTextureForKey(key)) {
            setTexture(cached);
            return;
        }
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> inflated;
        bool ok = packed::base64Decode(embedded, bytes) && !bytes.empty();
        if (ok && packed::looksCompressed(bytes.data(), bytes.size())) {
            // The limit bounds the memory that a small compressed block can expand to. The swap
            // below also runs after a failure, but ok is then false and the bytes are not used.
            ok = packed::inflate(bytes.data(), bytes.size(), inflated, MAX_EMBEDDED_PICTURE_BYTES);
            bytes.swap(inflated);
        }
        Image* image = new Image();
        ok = ok && image->initWithImageData(bytes.data(), bytes.size());
        if (ok) {
            setTexture(cache->addImage(image, key));
        } else {
            log("ParticleSystem: the picture embedded in \"%s\" cannot be decoded.", plistName);
        }
        // Gives up the reference held since new, on success and failure alike.
        image->release();
        // Tests the texture and not ok, since the cache may return null even for a decoded
        // picture; that case goes on to the final message.
        if (_texture) {
            return;
        }
    }
    log("ParticleSystem: \"%s\" has no usable picture (\"%s\"); its particles are not drawn.", plistName,
        textureName.c_str());
}

void ParticleSystem::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // A node can enter the scene more than once; the test keeps a second entry from scheduling the
    // update again.
    if (scheduler && !scheduler->isUpdateScheduled(this)) {
        scheduleUpdate();
    }
}

// Living particles are left alone, because the simulation half of update runs whether or not the
// system is active.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

// Setting the count to 0 is enough to drop the particles: their slots stay allocated and
// addParticle fills them again.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particleCount = 0;
}

// The caller must make sure that a slot is free, as there is no check here. A reused slot still
// holds its last particle's values, so each field that the current mode reads must be set below.
void ParticleSystem::addParticle(const Vec2& startPos) {
    Particle& p = _particles[size_t(_particleCount++)];
    // A life of 1 with variance 0.5 gives 0.5 up to 1.5 seconds. A particle that gets 0 dies in
    // the same update that emitted it.
    p.timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    p.pos.x = _posVar.x * randomMinus1To1();
    p.pos.y = _posVar.y * randomMinus1To1();

    const Color4F start = varied(_startColor, _startColorVar);
    const Color4F end = varied(_endColor, _endColorVar);
    const float ttl = p.timeToLive;
    // Turns a start and an end value into a rate per second: from 10 to 30 over 2 seconds is 10. A
    // zero lifetime gives 0 instead of a division by zero.
    auto perSecond = [ttl](float from, float to) { return ttl > 0.0f ? (to - from) / ttl : 0.0f; };
    p.color = start;
    p.deltaColor = Color4F(perSecond(start.r, end.r), perSecond(start.g, end.g), perSecond(start.b, end.b),
                           perSecond(start.a, end.a));

    const float startSize = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    p.size = startSize;
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
        p.deltaSize = perSecond(startSize, endSize);
    }

    const float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    const float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = perSecond(startSpin, endSpin);

    p.startPos = startPos;

    // Serves both modes: the direction of flight under gravity, the starting place on the circle
    // in radius mode.
    const float angle = degreesToRadians(_angle + _angleVar * randomMinus1To1());
    if (_mode == Mode::GRAVITY) {
        const float speed = _speed + _speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
        if (_rotationIsDir) {
            // The direction's angle runs counter-clockwise in radians, while rotation is clockwise
            // in degrees, hence the minus sign: a particle flying straight up gets -90. This
            // replaces the start spin, but deltaRotation still applies.
            p.rotation = -radiansToDegrees(p.dir.getAngle());
        }
    } else {
        const float startRadius = _startRadius + _startRadiusVar * randomMinus1To1();
        const float endRadius = _endRadius + _endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = perSecond(startRadius, endRadius);
        p.angle = angle;
        p.radiansPerSecond = degreesToRadians(_rotatePerSecond + _rotatePerSecondVar * randomMinus1To1());
        // Replaces the random offset drawn at the top, so the position variance does not show in
        // radius mode. Its two draws are still made, which keeps the random sequence the same in
        // both modes up to here.
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
}

// Emission comes before simulation, so a new particle is aged and moved by the full step in which
// it was born.
void ParticleSystem::update(float dt) {
    if (dt < 0.0f) {
        dt = 0.0f;
    }
    if (_active && _emissionRate > 0.0f) {
        const float interval = 1.0f / _emissionRate;
        // Time is not collected while the pool is full; otherwise a long full spell would end in a
        // burst once slots came free.
        if (_particleCount < _totalParticles) {
            _emitCounter += dt;
        }
        if (_particleCount < _totalParticles && _emitCounter > interval) {
            // The emitter does not move within a step: its place is worked out once for all it emits.
            const Vec2 origin = emissionOrigin();
            // The remainder carries over to the next step. At 50 per second the interval is 0.02,
            // so a step of 0.05 emits two particles and keeps 0.01.
            while (_particleCount < _totalParticles && _emitCounter > interval) {
                addParticle(origin);
                _emitCounter -= interval;
            }
        }
        // Counted after emitting, so a system with duration 0 still emits during its first step
        // before it stops.
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) {
            stopSystem();
        }
    } else if (_active && _duration != DURATION_INFINITY) {
        _elapsed += dt;
        if (_duration < _elapsed) {
            stopSystem();
        }
    }

    int i = 0;
    // Removal keeps the living particles packed at the front but not in their order: if the first
    // of three dies, the third moves to slot 0 and the count becomes 2. The index stays put so
    // that the moved one is not skipped.
    while (i < _particleCount) {
        Particle& p = _particles[size_t(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = _particles[size_t(_particleCount - 1)];  // the last one takes its place and is updated next
            --_particleCount;
            continue;
        }
        if (_mode == Mode::GRAVITY) {
            // The radial direction points away from the emission point and the tangential one is
            // it turned 90 degrees counter-clockwise: at (3, 4) they are (0.6, 0.8) and (-0.8,
            // 0.6). Velocity changes before position, so the new velocity already counts in this
            // step.
            Vec2 radial = p.pos.getNormalized();
            Vec2 tangential(-radial.y, radial.x);
            radial *= p.radialAccel;
            tangential *= p.tangentialAccel;
            p.dir += (radial + tangential + _gravity) * dt;
            p.pos += p.dir * dt;
        } else {
            // The position is rebuilt from angle and radius, so dir and the accelerations play no
            // part in this mode.
            p.angle += p.radiansPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Channels may drift outside 0 to 1 here; they are clamped when drawn.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Unscheduling comes first because it needs this object, which may be gone after the removal.
    // resetSystem makes the system active again and so holds the removal off.
    if (_autoRemoveOnFinish && !_active && _particleCount == 0 && _parent) {
        unscheduleUpdate();
        _parent->removeChild(this, true);  // may delete this object: nothing may follow
    }
}

Vec2 ParticleSystem::emissionOrigin() const {
    if (_positionType == PositionType::FREE) {
        return getNodeToWorldTransform().apply(Vec2::ZERO);
    }
    if (_positionType == PositionType::RELATIVE) {
        return getNodeToParentTransform().apply(Vec2::ZERO);
    }
    return Vec2::ZERO;
}

// Uses the emitter's transform as it is now, not as it was at emission. A FREE particle emitted at
// world x 100 maps to -50 once an unrotated, unscaled emitter has moved to 150, so it still shows
// at 100.
AffineTransform ParticleSystem::emissionToNodeTransform() const {
    if (_positionType == PositionType::FREE) {
        return getWorldToNodeTransform();
    }
    if (_positionType == PositionType::RELATIVE) {
        return getParentToNodeTransform();
    }
    return AffineTransform::IDENTITY;
}

}  // namespace engine
