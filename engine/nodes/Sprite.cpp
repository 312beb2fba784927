// Sprite geometry (region, trim offset, flips, rotated atlas regions), colour and the one quad it queues.
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/nodes/internal/Quads.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// A change of texture, region, flip or colour marks the local quad dirty; draw() rebuilds that
// quad only when needed, moves a copy of it into world space and queues it unless it is culled.
// Geometry goes through onContentSizeChanged(), which places the region inside the content rect,
// so the region fields must be assigned before it runs. Blend mode and vertex colour both follow
// the texture's premultiplied flag. One static pointer, shared by all nodes that ask for their
// program state here, can force a state for the life of a scope.
ProgramState*& forcedProgramState() {
    static ProgramState* state = nullptr;
    return state;
}

// Takes over a sprite fresh from `new`: autoreleased on success, deleted on failure, so the create
// functions can return the result directly without leaking.
Sprite* finish(Sprite* sprite, bool initialised) {
    if (initialised) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

}  // namespace

// The walk starts at the node itself, so its own state beats an ancestor's. Nothing is cached: a
// state set on a parent takes effect at the next draw.
ProgramState* inheritedProgramState(const Node* node) {
    if (forcedProgramState()) {
        return forcedProgramState();
    }
    for (const Node* n = node; n; n = n->getParent()) {
        if (n->getProgramState()) {
            return n->getProgramState();
        }
    }
    return nullptr;
}

// The old pointer is saved in the initialiser list, before the body overwrites it. A null `state`
// lifts an outer override for this scope, and nodes use their own states again.
ScopedProgramStateOverride::ScopedProgramStateOverride(ProgramState* state)
    : _previous(forcedProgramState()) {
    forcedProgramState() = state;
}

// Scopes must end in reverse order of creation. If an outer one ended first, the inner one would
// later put the outer state back and leave it forced.
ScopedProgramStateOverride::~ScopedProgramStateOverride() {
    forcedProgramState() = _previous;
}

// ---- creation ---------------------------------------------------------------------------------------

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Cannot create a sprite from %s: the picture cannot be loaded.", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Cannot create a sprite from %s: the picture cannot be loaded.", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Cannot create a sprite from a null texture.");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

// `rect` has the size of the picture as displayed, even when `rotated`; updateQuad() swaps width
// and height to find the texels.
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Cannot create a sprite from a null texture.");
        return nullptr;
    }
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Cannot create a sprite from a null sprite frame.");
        return nullptr;
    }
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Cannot create a sprite from the sprite frame %s: there is no such frame.", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    // The empty rect makes draw() return early, so such a sprite queues nothing until it gets a
    // region.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setRetained(_texture, texture);
    // Reads _texture, so it must come after the assignment above.
    updateDefaultBlend();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Sets up the node and its anchor with an empty region first; the frame then replaces texture,
    // region and size.
    if (!initWithTexture(nullptr, Rect(), false)) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

Sprite::~Sprite() {
    clearRetained(_texture);
}

// ---- texture and region -----------------------------------------------------------------------------

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("Cannot show %s on a sprite: the picture cannot be loaded; the sprite is unchanged.",
            filename.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
    updateDefaultBlend();
    if (texture) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
    // Needed for a null texture, which skips setTextureRect(): the stored texture coordinates and
    // colour still belong to the old texture.
    markQuadDirty();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // A plain rect has no trim offset, so one left from an earlier sprite frame must not shift it.
    _unflippedOffset = Vec2::ZERO;
    setContentSize(untrimmedSize);
    // Called directly so that the corner and the quad are refreshed even when the content size
    // stays the same and only the region moved.
    onContentSizeChanged();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Cannot show a null sprite frame on a sprite; the sprite is unchanged.");
        return;
    }
    setRetained(_texture, frame->getTexture());
    updateDefaultBlend();
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    _unflippedOffset = frame->getOffset();
    Size original = frame->getOriginalSize();
    // A frame without a usable original size counts as untrimmed: a 40x30 region with original
    // size 0x0 gives a 40x30 content size.
    if (original.width <= 0 || original.height <= 0) {
        original = _rect.size;
    }
    setContentSize(original);
    onContentSizeChanged();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("Cannot show the sprite frame %s: there is no such frame; the sprite is unchanged.",
            frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The offset is passed unflipped, so giving this frame back to a flipped sprite applies the
    // flip once, not twice.
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffset, _contentSize);
}

// Trim offset and original size are not compared, so two frames that share a region but differ in
// trimming both match.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect().equals(_rect) &&
           frame->isRotated() == _rectRotated;
}

// Centres the region in the content rect, then adds the trim offset, mirrored for each flip.
// Content 100x80, region 60x40 and offset (5, -3) give the corner (25, 17); flipped in x it
// becomes (15, 17).
void Sprite::onContentSizeChanged() {
    Vec2 offset = _unflippedOffset;
    if (_flippedX) {
        offset.x = -offset.x;
    }
    if (_flippedY) {
        offset.y = -offset.y;
    }
    _offsetPosition.x = (_contentSize.width - _rect.size.width) * 0.5f + offset.x;
    _offsetPosition.y = (_contentSize.height - _rect.size.height) * 0.5f + offset.y;
    markQuadDirty();
}

// ---- appearance -------------------------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX != flipped) {
        _flippedX = flipped;
        // A flip moves a trimmed region as well as mirroring its texels, so the corner is
        // recomputed too.
        onContentSizeChanged();
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY != flipped) {
        _flippedY = flipped;
        onContentSizeChanged();
    }
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    _blend = blend;
    // Stops later texture changes from replacing the blend. The quad stays valid, since draw()
    // passes the blend separately.
    _blendSet = true;
}

void Sprite::updateDefaultBlend() {
    if (_blendSet) {
        return;
    }
    // No texture counts as premultiplied. updateQuad() makes the same test for the vertex colour;
    // the two must agree or the default blend would get the wrong kind of colour.
    const bool premultiplied = !_texture || _texture->hasPremultipliedAlpha();
    _blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    markQuadDirty();
}

void Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    markQuadDirty();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    // The displayed opacity is baked into the vertices, so a change inherited from the parent
    // needs a rebuild as well.
    markQuadDirty();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    markQuadDirty();
}

// ---- the quad ---------------------------------------------------------------------------------------

const Quad& Sprite::getLocalQuad() const {
    // Rebuilding on demand means several setter calls before a draw cost one rebuild.
    if (_quadDirty) {
        updateQuad();
    }
    return _localQuad;
}

void Sprite::updateQuad() const {
    _quadDirty = false;
    // Positions: the region inside the content rect.
    const float x0 = _offsetPosition.x;
    const float y0 = _offsetPosition.y;
    const float x1 = x0 + _rect.size.width;
    const float y1 = y0 + _rect.size.height;
    // Node space grows upwards, so the top corners take y1, while v below grows downwards.
    _localQuad.tl.x = x0;
    _localQuad.tl.y = y1;
    _localQuad.bl.x = x0;
    _localQuad.bl.y = y0;
    _localQuad.tr.x = x1;
    _localQuad.tr.y = y1;
    _localQuad.br.x = x1;
    _localQuad.br.y = y0;

    // Texture coordinates, (0,0) at the top left of the texture.
    float tw = 1.0f;
    // A divisor of 1 avoids dividing by zero for a texture without a size.
    float th = 1.0f;
    if (_texture && _texture->getContentSize().width > 0 && _texture->getContentSize().height > 0) {
        tw = _texture->getContentSize().width;
        th = _texture->getContentSize().height;
    }
    Vec2 tl, bl, tr, br;
    if (_texture) {
        // A rotated region is stored turned 90 degrees clockwise: it covers height x width texels.
        const float regionW = _rectRotated ? _rect.size.height : _rect.size.width;
        // A rotated 40x30 rect at (10, 20) in a 100x100 texture covers 30x40 texels: left 0.1,
        // right 0.4, top 0.2, bottom 0.6.
        const float regionH = _rectRotated ? _rect.size.width : _rect.size.height;
        const float left = _rect.origin.x / tw;
        const float right = (_rect.origin.x + regionW) / tw;
        const float top = _rect.origin.y / th;
        const float bottom = (_rect.origin.y + regionH) / th;
        if (_rectRotated) {
            // The upright picture's top edge runs down the stored region's right side: in the
            // example above tl is (0.4, 0.2) and tr is (0.4, 0.6).
            tl = {right, top};
            tr = {right, bottom};
            bl = {left, top};
            br = {left, bottom};
        } else {
            tl = {left, top};
            tr = {right, top};
            bl = {left, bottom};
            br = {right, bottom};
        }
    }
    // Flips swap texture coordinates only, after the rotation is resolved, so they act on the
    // displayed axes. Both together turn the picture by 180 degrees.
    if (_flippedX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (_flippedY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    _localQuad.tl.u = tl.x;
    _localQuad.tl.v = tl.y;
    _localQuad.bl.u = bl.x;
    _localQuad.bl.v = bl.y;
    _localQuad.tr.u = tr.x;
    _localQuad.tr.v = tr.y;
    _localQuad.br.u = br.x;
    _localQuad.br.v = br.y;

    // Colour: premultiplied textures take the opacity into RGB as well.
    const bool premultiplied = !_texture || _texture->hasPremultipliedAlpha();
    // White at opacity 128 becomes (128, 128, 128, 128) when premultiplied and (255, 255, 255,
    // 128) when straight.
    const Color4B color = premultiplied
                              ? quads::premultiplied(Color4B(_displayedColor, 255), _displayedOpacity)
                              : Color4B(_displayedColor, _displayedOpacity);
    _localQuad.tl.color = color;
    _localQuad.bl.color = color;
    _localQuad.tr.color = color;
    _localQuad.br.color = color;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t /*flags*/) {
    if (!renderer || _rect.size.width <= 0 || _rect.size.height <= 0) {
        return;
    }
    const Quad& local = getLocalQuad();
    // The copy brings texture coordinates and colour along; only positions are replaced, so the
    // local quad stays reusable when the node moves.
    _worldQuad = local;
    auto place = [&transform](Vertex& out, const Vertex& in) {
        const Vec2 p = transform.apply(Vec2(in.x, in.y));
        out.x = p.x;
        out.y = p.y;
        out.z = 0;
    };
    place(_worldQuad.tl, local.tl);
    place(_worldQuad.bl, local.bl);
    place(_worldQuad.tr, local.tr);
    place(_worldQuad.br, local.br);
    if (renderer->cullsQuad(_worldQuad)) {
        return;  // wholly outside the view it would be drawn into
    }
    // The command gets the address of a member, not of a local, because it is queued here and the
    // quad must outlive this call.
    _command.init(_globalZOrder, _texture, inheritedProgramState(this), _blend, &_worldQuad, 1);
    renderer->addCommand(&_command);
}

}  // namespace engine
