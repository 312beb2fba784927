// The scene helper's screen capture and debug aids. Captures change the nodes they draw (position, anchor,
// both scale factors) and put every one of them back before returning.
#include "component/helper/NodeHelper.h"
#include "component/helper/NodeHelperInternal.h"

#include <algorithm>

#include "engine/base/Check.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"

using engine::Color4B;
using engine::Director;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::RenderTexture;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using node_helper_detail::targetOrRunningScene;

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

const Color4B DEBUG_COLOR(255, 255, 0, 160);

}  // namespace

// --- screen capture -----------------------------------------------------------------------------------

RenderTexture* NodeHelper::captureScreen(const std::vector<Node*>& nodes, const Size& size, bool unscaled) {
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

RenderTexture* NodeHelper::captureScreenWithSize(const std::vector<Node*>& nodes, const Size& size) {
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

Sprite* NodeHelper::getScaleSprite(Sprite* sprite, float scale) {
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

// --- debug aids ---------------------------------------------------------------------------------------

void NodeHelper::debugRect(const Rect& rect, Node* node) {
    if (!_debugEnable) {
        return;
    }
    Node* target = targetOrRunningScene(node);
    if (target == nullptr) {
        return;
    }
    LayerColor* box = createLayerColor(rect, DEBUG_COLOR);
    if (box == nullptr) {
        return;
    }
    box->setAnchorPoint(Vec2(0, 0));
    target->addChild(box, DEBUG_Z_ORDER);
    addNodeMoveEvent(box, [](_EventParams params) {
        if (!params.isTouchEnded()) {
            return;
        }
        const Rect bounds = params.getRef<Node*>()->getBoundingBox();
        engine::log("Rect(%.01f, %.01f, %.01f, %.01f);", static_cast<double>(bounds.origin.x),
                    static_cast<double>(bounds.origin.y), static_cast<double>(bounds.size.width),
                    static_cast<double>(bounds.size.height));
    });
}

void NodeHelper::debugEnter(const Vec2& position, Node* node, std::function<void()> function) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    LayerColor* box = createLayerColor(Rect(position, Size(100, 100)), DEBUG_COLOR);
    if (box == nullptr) {
        return;
    }
    addNodeEvent(
        box,
        [function](_EventParams params) {
            if (params.isTouchEnded() && function) {
                function();
            }
        },
        true);
    node->addChild(box, DEBUG_Z_ORDER);
}

void NodeHelper::debugPosition(Node* node, const Vec2& base) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    addNodeMoveEvent(node, [base](_EventParams params) {
        if (!params.isTouchEnded()) {
            return;
        }
        const Vec2 offset = params.getRef<Node*>()->getPosition() - base;
        engine::log("Vec2(%.2ff, %.2ff)", static_cast<double>(offset.x), static_cast<double>(offset.y));
    });
}

void NodeHelper::debugScale(Node* node, float step) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    const Size size = node->getContentSize();
    const float offsets[2] = {-35.0f, 35.0f};
    for (float offset : offsets) {
        LayerColor* box =
            createLayerColor(Rect(Vec2(size.width / 2 + offset, size.height / 2), Size(50, 50)), DEBUG_COLOR);
        if (box == nullptr) {
            return;
        }
        const float change = offset < 0 ? -step : step;
        addNodeEvent(
            box,
            [node, change](_EventParams params) {
                if (!params.isTouchEnded()) {
                    return;
                }
                // Both scales move by the step; an unevenly scaled node keeps the gap between them.
                node->setScale(node->getScaleX() + change, node->getScaleY() + change);
                engine::log("scaleX:%f, scaleY:%f", static_cast<double>(node->getScaleX()),
                            static_cast<double>(node->getScaleY()));
            },
            true);
        node->addChild(box);
    }
}
