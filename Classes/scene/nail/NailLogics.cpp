// The bottles' polish and glitter strokes and the removers' erasing strokes on the finger's polish canvas.
#include "scene/nail/NailLogics.h"

#include <algorithm>
#include <cmath>

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/smearnode/SmearMath.h"
#include "depends/component/smearnode/SmearNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using engine::Vec2;

namespace {

// The stroke step, in points, of the bottles' and the removers' canvases.
constexpr int STROKE_STEP = 5;
// Glitter stamps lie this many glitter widths apart.
constexpr float POWDER_STEP_WIDTHS = 0.5f;
// Divisor for the random number behind a stamp's angle: the remainder is a whole angle short of a
// full turn.
constexpr int FULL_TURN_DEGREES = 360;

// The tool's brush picture; empty without a bean.
std::string brushOf(const OperateLogic* logic) {
    const ToolBean* bean = logic->getData();
    return bean ? bean->brushPath : std::string();
}

}  // namespace

// --- NailLogic_1 ------------------------------------------------------------------------------------------

NailLogic_1::~NailLogic_1() {
    // Balances the retain taken by setPowder. The canvas needs no such step, being held by a weak
    // pointer.
    engine::clearRetained(_powder);
}

void NailLogic_1::setPowder(engine::Sprite* powder) {
    engine::setRetained(_powder, powder);
}

// Prepares the canvas for one stroke. In glitter mode the target stays as it is, because
// powderDraw stamps straight into the canvas and has no picture to reveal; the brush is renewed in
// both modes.
void NailLogic_1::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    SmearNode* canvas = _smearNode.get();
    if (!canvas) {
        return;
    }
    if (!_powderEnable) {
        if (!_patternTarget.empty()) {
            // Loaded afresh, so the pattern replaces the target even when it is the picture shown already.
            engine::TextureCache::getInstance()->removeTexture(canvas->getTarget()->getTexture());
            canvas->setTarget(_patternTarget);
        } else {
            canvas->setTarget(_pureColor);
        }
    }
    // The brush is loaded again at each touch, since the last touch left the rendered copy from
    // updateBrushTexture in its place. The copy is made from this brush, so this line must come
    // before that call.
    canvas->setPaint(brushOf(this), SmearNode::PAINT);
    canvas->setInterpolateValue(STROKE_STEP);
    updateBrushTexture();
}

void NailLogic_1::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (_powderEnable) {
        powderDraw(previous, current);
    } else if (SmearNode* canvas = _smearNode.get()) {
        canvas->draw(previous, current);
    }
}

// Expects the canvas to have a brush already, as touchDown ensures by calling setPaint first.
void NailLogic_1::updateBrushTexture() {
    SmearNode* canvas = _smearNode.get();
    if (!canvas) {
        return;
    }
    engine::Sprite* brush = canvas->getPaint();
    const engine::Size size = brush->getContentSize();
    engine::RenderTexture* texture = engine::RenderTexture::create(int(size.width), int(size.height),
                                                                   engine::Texture2D::PixelFormat::RGBA8888,
                                                                   engine::RenderTexture::DEPTH24_STENCIL8);
    if (!texture) {
        return;  // an empty brush keeps its picture
    }
    // At scale 1 and with a centred anchor, the brush fills the new texture exactly: a 64 by 64
    // brush is centred at (32, 32). Another scale or place would crop it or leave an empty border.
    brush->setScale(1.0f);
    brush->setPosition(size.width / 2, size.height / 2);
    // Cleared to transparent, so that the pixels around the brush's shape add nothing to a stroke.
    texture->beginWithClear(0, 0, 0, 0);
    texture->visitAsRoot(brush);
    texture->end();  // renders at once
    texture->getSprite()->getTexture()->setAntiAliasTexParameters();
    brush->setScale(1.0f);
    // The canvas keeps the texture; the render texture itself goes with the release pool.
    canvas->setPaint(texture->getSprite()->getTexture(), SmearNode::PAINT);
}

void NailLogic_1::powderDraw(const Vec2& previous, const Vec2& current) {
    SmearNode* canvas = _smearNode.get();
    if (!_powder || !canvas) {
        return;
    }
    // The scaled width is halved and cut to whole points: a sprite 30 wide at scale 0.5 gives 30 *
    // 0.5 * 0.5 = 7.5, so a step of 7.
    const float step =
        std::trunc(_powder->getContentSize().width * POWDER_STEP_WIDTHS * _powder->getScaleX());
    engine::Sprite* picture = canvas->getSprite();
    const engine::Size size = picture->getContentSize();
    const engine::Rect inside(0, 0, size.width, size.height);
    // Each point is tested by itself, so a stroke that starts outside the canvas begins to stamp
    // where it comes in. The points are in world space and must be converted before the test.
    for (const Vec2& world : smearMath::interpolate(previous, current, step)) {
        const Vec2 point = picture->convertToNodeSpace(world);
        if (!inside.containsPoint(point)) {
            continue;
        }
        _powder->setRotation(float(engine::Chance::rand() % FULL_TURN_DEGREES));
        _powder->setPosition(point);
        // Stamping goes past the canvas's own draw(), so the canvas is told of the point here.
        canvas->updateDrawStatus(point);
        // begin() without a clear keeps the polish and the earlier stamps under the new one.
        canvas->begin();
        canvas->visitAsRoot(_powder);
        canvas->end();  // renders at once, before the next stamp
    }
}

// --- NailRemoverLogic_1 -----------------------------------------------------------------------------------

void NailRemoverLogic_1::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    if (SmearNode* canvas = _smearNode.get()) {
        // Set at each touch-down because a bottle working on the same canvas leaves its own brush
        // there in paint mode.
        canvas->setPaint(brushOf(this), SmearNode::ERASE);
    }
}

void NailRemoverLogic_1::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (SmearNode* canvas = _smearNode.get()) {
        canvas->draw(previous, current);
    }
}

// --- NailsRemoverLogic ------------------------------------------------------------------------------------

void NailsRemoverLogic::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    for (SmearNode* canvas : getSmearNodes()) {
        canvas->setPaint(brushOf(this), SmearNode::ERASE);
        canvas->setInterpolateValue(STROKE_STEP);
    }
}

void NailsRemoverLogic::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    for (SmearNode* canvas : getSmearNodes()) {
        canvas->draw(previous, current);
    }
}

// Canvases that have gone are skipped but their entries stay in the list. The plain pointers
// returned keep nothing alive, so they are asked for again at each touch and move.
std::vector<SmearNode*> NailsRemoverLogic::getSmearNodes() const {
    std::vector<SmearNode*> canvases;
    for (const engine::WeakPtr<SmearNode>& held : _smearNodes) {
        if (SmearNode* canvas = held.get()) {
            canvases.push_back(canvas);
        }
    }
    return canvases;
}

void NailsRemoverLogic::setSmearNodes(const std::vector<SmearNode*>& canvases) {
    // Replaces the whole list and, unlike addSmearNode, does not look for duplicates.
    _smearNodes.assign(canvases.begin(), canvases.end());
}

void NailsRemoverLogic::addSmearNode(SmearNode* canvas) {
    // An entry whose canvas has gone reads as null, so it can match only a null argument, which
    // the next test turns away as well.
    const bool held =
        std::any_of(_smearNodes.begin(), _smearNodes.end(),
                    [canvas](const engine::WeakPtr<SmearNode>& one) { return one.get() == canvas; });
    if (canvas && !held) {
        _smearNodes.emplace_back(canvas);
    }
}
