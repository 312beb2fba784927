// Render textures: begin/end around visits, immediate rendering, read-back and saving.
#include "engine/nodes/RenderTexture.h"

#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Redirects drawing into an off-screen target by opening and closing a group on the director's
// renderer. Each begin variant goes through beginWith(), which opens the group and takes a
// reference on the node; end() closes it, renders if no other group is open, and drops that
// reference. visitAsRoot() is valid only between the two. The immediate clears are a begin and end
// with nothing drawn between them. Reading back goes through newImage(), which saveToFile() also
// uses.
Renderer* currentRenderer() {
    return Director::getInstance()->getRenderer();
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format,
                                     unsigned depthStencilFormat) {
    auto* texture = new RenderTexture();
    return finishCreate(texture, texture->initWithWidthAndHeight(width, height, format, depthStencilFormat));
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                           unsigned depthStencilFormat) {
    if (!Node::init()) {
        return false;
    }
    if (width <= 0 || height <= 0) {
        log("Cannot create a render texture of %d x %d: both sides must be positive.", width, height);
        return false;
    }
    RenderTarget* target = RenderTarget::create(width, height, format, depthStencilFormat != 0);
    if (!target) {
        log("Cannot create a render texture of %d x %d: the render target cannot be made.", width, height);
        return false;
    }
    // From here on a failed initialisation leaves the target set; the destructor lets go of it.
    setRetained(_target, target);
    Sprite* sprite = Sprite::createWithTexture(target->getTexture());
    if (!sprite) {
        return false;
    }
    // This reference is separate from the one held through the child list, so `_sprite` stays
    // valid even if the sprite is removed from this node.
    setRetained(_sprite, sprite);
    sprite->setFlippedY(true);
    // Colours blended into a transparent target are already multiplied by their alpha. Plain alpha
    // blending would multiply again: white at half alpha is stored as 0.5 and would be shown as
    // 0.25, which darkens soft edges.
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(Vec2::ZERO);
    setContentSize(target->getContentSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(sprite);
    return true;
}

RenderTexture::~RenderTexture() {
    clearRetained(_sprite);
    clearRetained(_target);
}

Texture2D* RenderTexture::getTexture() const {
    return _target ? _target->getTexture() : nullptr;
}

void RenderTexture::begin() {
    // With no clear flag set, the colour, depth and stencil arguments only fill the parameter
    // list. The other variants likewise pass a neutral value for whatever they do not flag.
    beginWith(RenderTargetCommand::CLEAR_NONE, Color4F(), 1.0f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWith(RenderTargetCommand::CLEAR_COLOR, Color4F(r, g, b, a), 1.0f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue) {
    beginWith(RenderTargetCommand::CLEAR_COLOR | RenderTargetCommand::CLEAR_DEPTH, Color4F(r, g, b, a),
              depthValue, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue) {
    beginWith(RenderTargetCommand::CLEAR_COLOR | RenderTargetCommand::CLEAR_DEPTH |
                  RenderTargetCommand::CLEAR_STENCIL,
              Color4F(r, g, b, a), depthValue, stencilValue);
}

// The command is a member, so one node can have only one drawing open at a time, which `_begun`
// enforces. The flag is set only after the group is opened, so callers can tell from it whether
// the checks passed.
void RenderTexture::beginWith(unsigned clearFlags, const Color4F& color, float depthValue, int stencilValue) {
    Renderer* renderer = currentRenderer();
    ENGINE_CHECK(renderer, "Cannot begin drawing into a render texture: the director has no renderer.");
    ENGINE_CHECK(!_begun, "Cannot begin drawing into a render texture twice; end() the first drawing.");
    _beginCommand.init(_globalZOrder, _target, clearFlags, color, depthValue, stencilValue);
    renderer->beginRenderTarget(&_beginCommand);
    _begun = true;
    retain();  // the queued command points at this node until it is rendered
}

void RenderTexture::end() {
    ENGINE_CHECK(_begun, "Cannot end drawing into a render texture that was not begun.");
    Renderer* renderer = currentRenderer();
    // Reset before the renderer is tested, so a missing renderer does not leave the node marked as
    // begun.
    _begun = false;
    if (renderer) {
        renderer->endRenderTarget();
        // The outermost group closed: render now. Inside another target (or a grid's capture) the drawing
        // stays queued in order and lands when that one renders.
        if (renderer->getOpenGroupCount() == 0) {
            renderer->render();
        }
    }
    // Balances the retain() in beginWith(). It may drop the last reference, so nothing may touch
    // the node after it.
    release();
}

void RenderTexture::visitAsRoot(Node* node) {
    ENGINE_CHECK(node, "Cannot draw a null node into a render texture.");
    ENGINE_CHECK(_begun, "Cannot draw a node into a render texture outside begin() and end().");
    // The identity transform replaces the node's real parent chain. The dirty flag makes the visit
    // recompute transforms that were worked out for the usual parent.
    node->visit(currentRenderer(), AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clearNow(RenderTargetCommand::CLEAR_COLOR, Color4F(r, g, b, a), 1.0f, 0);
}

void RenderTexture::clearDepth(float depthValue) {
    clearNow(RenderTargetCommand::CLEAR_DEPTH, Color4F(), depthValue, 0);
}

void RenderTexture::clearStencil(int stencilValue) {
    clearNow(RenderTargetCommand::CLEAR_STENCIL, Color4F(), 1.0f, stencilValue);
}

// The clear travels with the begin command, so an empty begin and end pair is enough to carry it
// out. If another target's group is open, end() does not render, and the clear waits in the queue
// with the rest of that drawing.
void RenderTexture::clearNow(unsigned clearFlags, const Color4F& color, float depthValue, int stencilValue) {
    ENGINE_CHECK(!_begun, "Cannot clear a render texture between begin() and end(); use beginWithClear().");
    beginWith(clearFlags, color, depthValue, stencilValue);
    // When a check in beginWith() fails no group is open, and calling end() would only fail its
    // own check as well.
    if (_begun) {
        end();
    }
}

void RenderTexture::setAntiAliasTexParameters() {
    // There is no texture when initialisation did not get as far as making the target.
    if (getTexture()) {
        getTexture()->setAntiAliasTexParameters();
    }
}

void RenderTexture::setAliasTexParameters() {
    if (getTexture()) {
        getTexture()->setAliasTexParameters();
    }
}

Image* RenderTexture::newImage() const {
    Renderer* renderer = currentRenderer();
    ENGINE_CHECK_RETURN(renderer, nullptr,
                        "Cannot read a render texture back: the director has no renderer.");
    Image* image = renderer->readPixels(_target);
    if (image) {
        // This is the reference the caller must release. A failed read passes through as null.
        image->retain();
    }
    return image;
}

// Reads back, encodes into memory, then writes, so a failure in the first two steps leaves the
// disk untouched. `isRGBA` matters only for PNG; the other format ignores it.
bool RenderTexture::saveToFile(const std::string& filename, ImageFormat format, bool isRGBA) const {
    ENGINE_CHECK_RETURN(!filename.empty(), false, "Cannot save a render texture: the file name is empty.");
    Image* image = newImage();
    ENGINE_CHECK_RETURN(image, false, "Cannot save the render texture to %s: it cannot be read back.",
                        filename.c_str());
    std::vector<uint8_t> bytes;
    const bool encoded =
        format == ImageFormat::PNG ? image->encodePNG(bytes, isRGBA) : image->encodeJPEG(bytes);
    // Released before the encoding result is checked, so the failure return does not leak the
    // image.
    image->release();
    ENGINE_CHECK_RETURN(encoded, false, "Cannot save the render texture to %s: encoding failed.",
                        filename.c_str());
    // The name is appended without a separator, so the writable path has to end with its own.
    const std::string path = FileUtils::isAbsolutePath(filename)
                                 ? filename
                                 : FileUtils::getInstance()->getWritablePath() + filename;
    ENGINE_CHECK_RETURN(FileUtils::writeBytesAtomically(bytes.data(), bytes.size(), path), false,
                        "Cannot save the render texture to %s: the file cannot be written.", path.c_str());
    return true;
}

}  // namespace engine
