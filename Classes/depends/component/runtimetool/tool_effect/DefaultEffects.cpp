// The framework's rest animations: the tool laid out for the shelf and its sprites' origins recorded.
#include "depends/component/runtimetool/tool_effect/DefaultEffects.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Action.h"

using effect_steps::placeAtAlignment;
using effect_steps::spritesOf;
using engine::Vec2;

namespace {

// Shows the normal and use pictures and hides the select one.
void showNormalAndUse(Tool* tool) {
    // The visibility flags have no bearing on the origins, so callers may set them before or after
    // placing the sprites.
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(true);
    s->setVisible(false);
    u->setVisible(true);
}

void showAll(Tool* tool) {
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(true);
    s->setVisible(true);
    u->setVisible(true);
}

}  // namespace

void Default_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->saveOriginPos();
}

void Default_2::execute(Tool* tool, bool /*activeTouch*/) {
    showNormalAndUse(tool);
    // The placing has to come before saveOriginPos: the recorded point is where later release and
    // tap animations send the use picture.
    effect_steps::placeUseOnRightEdge(tool);
    tool->saveOriginPos();
}

void Default_3::execute(Tool* tool, bool /*activeTouch*/) {
    showNormalAndUse(tool);
    engine::Sprite* u = tool->getUseSprite();
    const engine::Size& size = u->getContentSize();
    const Vec2& anchor = u->getAnchorPoint();
    // For a tool 100 wide and a 40 x 60 use picture with its anchor in the middle, this gives (100
    // + 20 + 5, 30) = (125, 30): the left edge lies at 105 and the bottom at 0.
    u->setPosition(Vec2(tool->getContentSize().width + size.width * anchor.x + 5, size.height * anchor.y));
    tool->saveOriginPos();
}

void Default_4::execute(Tool* tool, bool /*activeTouch*/) {
    showNormalAndUse(tool);
    // Uses the sprite's own anchor, so the picture is centred even when that anchor is not its
    // middle.
    placeAtAlignment(tool, tool->getUseSprite(), Vec2::ANCHOR_MIDDLE);
    tool->saveOriginPos();
}

void DefaultShadow_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->saveOriginPos();
}

void DefaultShadow_3::execute(Tool* tool, bool /*activeTouch*/) {
    placeAtAlignment(tool, tool->getSelectSprite(), Vec2::ANCHOR_MIDDLE);
    placeAtAlignment(tool, tool->getUseSprite(), Vec2::ANCHOR_MIDDLE);
    // Both placements are done by now, so the origins are the centred positions; showing the
    // sprites afterwards does not change them.
    tool->saveOriginPos();
    showAll(tool);
}

void DefaultShadow_4::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    n->setVisible(true);
    s->setVisible(true);
    // The position alone is copied, so the two pictures meet at their anchor points; they line up
    // as pictures just when their anchors and sizes match.
    u->setPosition(s->getPosition());
    tool->saveOriginPos();
}

void DefaultShadow_6::execute(Tool* tool, bool /*activeTouch*/) {
    showAll(tool);
    placeAtAlignment(tool, tool->getUseSprite(), Vec2::ANCHOR_MIDDLE_TOP);
    // Needs the use picture in its final place, since it copies that position and anchor to the
    // select picture; both then go into the recorded origins.
    effect_steps::coverWith(tool->getSelectSprite(), tool->getUseSprite());
    tool->saveOriginPos();
}

void DefaultShadow_7::execute(Tool* tool, bool /*activeTouch*/) {
    showAll(tool);
    placeAtAlignment(tool, tool->getSelectSprite(), Vec2::ANCHOR_MIDDLE_TOP);
    // For a use picture 60 high with its anchor in the middle, y becomes 0 + (0.5 - 0) * 60 = 30,
    // which puts its bottom edge on the tool's bottom edge.
    placeAtAlignment(tool, tool->getUseSprite(), Vec2::ANCHOR_MIDDLE_BOTTOM);
    tool->saveOriginPos();
}

void DefaultNext::execute(Tool* tool, bool /*activeTouch*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(false);
    // An endless action, ended when a later animation stops the tool's actions. It changes opacity
    // alone, so the origins recorded next are not affected.
    tool->getNormalSprite()->runAction(effect_steps::blink(25, 0.85f));
    tool->saveOriginPos();
}
