// The scene helper's screen capture. Captures change the nodes they draw (position, anchor, both scale
// factors) and put every one of them back before returning.
#include "component/helper/NodeHelperCapture.h"

#include <algorithm>
#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

using engine::Director;
using engine::Node;
using engine::RenderTexture;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// What a capture changes on a node, kept to put back.
struct NodePlacement {
    Node* node;
    float scaleX;
    float scaleY;
    bool ignoreAnchor;
    Vec2 position;
    Vec2 anchor;
};

std::vector<NodePlacement> rememberPlacements(const std::vector<Node*>& nodes) {
    std::vector<NodePlacement> placements;
    for (Node* node : nodes) {
        if (node != nullptr) {
            placements.push_back({node, node->getScaleX(), node->getScaleY(),
                                  node->isIgnoreAnchorPointForPosition(), node->getPosition(),
                                  node->getAnchorPoint()});
        }
    }
    return placements;
}

void restorePlacements(const std::vector<NodePlacement>& placements) {
    for (const NodePlacement& p : placements) {
        p.node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
        p.node->setAnchorPoint(p.anchor);
        p.node->setScale(p.scaleX, p.scaleY);
        p.node->setPosition(p.position);
    }
}

// The larger of the two side ratios of size to the visible size.
float coverScale(const Size& size) {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (visible.width <= 0 || visible.height <= 0) {
        return 1.0f;
    }
    return std::max(size.width / visible.width, size.height / visible.height);
}

// A render texture of the whole pixels of width x height, in the capture format when `capture`, else the
// default one; null (logged) when a side is below one pixel or above the largest picture (which also keeps
// the conversion to int defined), when there is no renderer, or when it cannot be made.
RenderTexture* drawingTexture(float width, float height, bool capture) {
    const float largest = static_cast<float>(engine::Image::MAX_SIDE);
    if (!(width >= 1.0f && height >= 1.0f && width <= largest && height <= largest)) {
        engine::log("A render texture of %.1f x %.1f pixels cannot be drawn; nothing was drawn.",
                    static_cast<double>(width), static_cast<double>(height));
        return nullptr;
    }
    if (Director::getInstance()->getRenderer() == nullptr) {
        engine::log("Drawing into a render texture needs the director's renderer; nothing was drawn.");
        return nullptr;
    }
    RenderTexture* texture = RenderTexture::create(static_cast<int>(width), static_cast<int>(height),
                                                   engine::Texture2D::PixelFormat::RGBA8888,
                                                   capture ? RenderTexture::DEPTH24_STENCIL8 : 0);
    if (texture == nullptr) {
        engine::log("The render texture of %.1f x %.1f pixels could not be made.", static_cast<double>(width),
                    static_cast<double>(height));
    }
    return texture;
}

// Draws the placed nodes, in order, into the cleared texture; end() renders at once.
void drawNodes(RenderTexture* texture, const std::vector<NodePlacement>& placements) {
    texture->beginWithClear(0, 0, 0, 0, 1.0f, 0);
    for (const NodePlacement& p : placements) {
        texture->visitAsRoot(p.node);
    }
    texture->end();
    if (Sprite* sprite = texture->getSprite()) {
        if (engine::Texture2D* picture = sprite->getTexture()) {
            picture->setAntiAliasTexParameters();
        }
    }
}

}  // namespace

RenderTexture* NodeHelperCapture::captureScreen(const std::vector<Node*>& nodes, const Size& size,
                                                bool unscaled) {
    const float scale = unscaled ? 1.0f : coverScale(size);
    RenderTexture* texture = drawingTexture(size.width, size.height, true);
    if (texture == nullptr) {
        return nullptr;
    }
    const std::vector<NodePlacement> placements = rememberPlacements(nodes);
    for (const NodePlacement& p : placements) {
        p.node->setIgnoreAnchorPointForPosition(false);
        p.node->setScale(scale);
        p.node->setAnchorPoint(Vec2(0.5f, 0.5f));
        p.node->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    drawNodes(texture, placements);
    restorePlacements(placements);
    return texture;
}

RenderTexture* NodeHelperCapture::captureScreenWithSize(const std::vector<Node*>& nodes, const Size& size) {
    const float scale = coverScale(size);
    if (!(scale > 0.0f)) {
        engine::log("A screen capture of %.1f x %.1f cannot be fitted to the screen.",
                    static_cast<double>(size.width), static_cast<double>(size.height));
        return nullptr;
    }
    const Size render(size.width / scale, size.height / scale);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 offset((render.width - visible.width) * 0.5f, (render.height - visible.height) * 0.5f);
    RenderTexture* texture = drawingTexture(render.width, render.height, true);
    if (texture == nullptr) {
        return nullptr;
    }
    const std::vector<NodePlacement> placements = rememberPlacements(nodes);
    for (const NodePlacement& p : placements) {
        p.node->setIgnoreAnchorPointForPosition(false);
        p.node->setAnchorPoint(Vec2(0, 0));
        p.node->setPosition(offset);
    }
    drawNodes(texture, placements);
    restorePlacements(placements);
    return texture;
}

Sprite* NodeHelperCapture::getScaleSprite(Sprite* sprite, float scale) {
    if (sprite == nullptr) {
        ENGINE_ASSERT(false, "");
        return nullptr;
    }
    const Size content = sprite->getContentSize();
    RenderTexture* texture = drawingTexture(content.width * scale, content.height * scale, false);
    ENGINE_CHECK_RETURN(texture != nullptr, nullptr, "A sprite of %.1f x %.1f cannot be drawn at scale %.2f.",
                        static_cast<double>(content.width), static_cast<double>(content.height),
                        static_cast<double>(scale));
    const Vec2 anchor = sprite->getAnchorPoint();
    const Vec2 position = sprite->getPosition();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(0, 0));
    sprite->setScale(scale);
    texture->begin();
    texture->visitAsRoot(sprite);
    texture->end();
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);

    Sprite* shown = texture->getSprite();
    shown->getTexture()->setAntiAliasTexParameters();
    // The texture holds the picture bottom row first; the render texture's own sprite flips it upright, and
    // the new sprite keeps that flip so that it too shows the picture upright.
    Sprite* result = Sprite::createWithSpriteFrame(shown->getSpriteFrame());
    if (result != nullptr) {
        result->setFlippedY(shown->isFlippedY());
        result->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }
    return result;
}
