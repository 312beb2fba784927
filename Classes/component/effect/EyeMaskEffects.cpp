// The eye-mask tool's animations: the two masks it carries, which one is carried, and where each is.
#include "component/effect/EyeMaskEffects.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Touch.h"

using effect_steps::spritesOf;
using engine::Vec2;

// Moves the eye masks between the tool and the finger by changing opacity, without making or
// removing nodes once the rest effect has built them. DefaultEyeMask_1 creates both masks and the
// other effects find them by name, so it has to run first. UsingEyeMask_1 leaves the chosen side
// in the tool node's name, and AfterEyeMask_1 reads it to know which mask to bring back.
void DefaultEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    const auto [n, s, u] = spritesOf(tool);
    u->setOpacity(0);
    s->setOpacity(0);
    const Vec2 centre = tool->getContentCentre();
    struct Side {
        const char* name;
        bool mirrored;
    };
    for (const Side& side : {Side{LEFT_EYE_MASK, false}, Side{RIGHT_EYE_MASK, true}}) {
        engine::Sprite* mask = engine::Sprite::createWithSpriteFrame(s->getSpriteFrame());
        if (!mask) {
            continue;
        }
        mask->setLocalZOrder(10);
        mask->setName(side.name);
        mask->setFlippedX(side.mirrored);
        mask->setPosition(centre);
        tool->addSlefChild(mask, false);
    }
    tool->saveOriginPos();
}

void UsingEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    const engine::Touch* touch = tool->getCurrentTouch();
    if (!touch) {
        return;
    }
    // The touch is in world space and the box in the parent's: the two meet on the activity's content layer,
    // which covers the screen from the world origin.
    const float across = touch->getLocation().x - tool->getBoundingBox().getMinX();
    // On an unscaled tool 100 wide, a touch 49 from the left edge picks the left mask and one at
    // 50 picks the right.
    const char* side = across >= tool->getContentSize().width / 2 ? RIGHT_EYE_MASK : LEFT_EYE_MASK;
    tool->setName(side);
    engine::Node* mask = tool->getChildByName(side);
    // The name is already written here, so touching a side whose mask is away still renames the
    // tool but shows no use picture.
    if (!mask || mask->getOpacity() == 0) {
        return;
    }
    mask->setOpacity(0);
    engine::Sprite* u = tool->getUseSprite();
    u->setVisible(true);
    u->setOpacity(255);
    u->setPosition(tool->convertToNodeSpace(touch->getLocation()));
}

void ClickEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    auto* mask = tool->getChildByName<engine::Sprite>(RIGHT_EYE_MASK);
    if (!mask || !mask->isVisible() || mask->getOpacity() == 0) {
        return;
    }
    // Jumping to its own position ends the two hops where they began.
    mask->runAction(engine::JumpTo::create(0.5f, mask->getPosition(), 30.0f, 2));
}

void AfterEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    engine::Sprite* u = tool->getUseSprite();
    // Opacity 0 means nothing is carried: no mask was picked up, or the eye-mask logic has put it
    // on the model.
    if (u->getOpacity() == 0) {
        return;
    }
    engine::Node* mask = tool->getName().empty() ? nullptr : tool->getChildByName(tool->getName());
    if (mask) {
        mask->setVisible(true);
        mask->runAction(engine::FadeIn::create(0.35f));
    }
    // From y 80 the picture drops to y 0; it goes back to its origin only after the fade, when the
    // jump cannot be seen.
    u->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.35f, Vec2(0, -u->getPosition().y)),
                              engine::FadeOut::create(0.35f)),
        effect_steps::atEnd(tool, [](Tool* t) { t->getUseSprite()->setPosition(t->getOriginUse()); })));
    engine::log("use sprite pos is %f", static_cast<double>(u->getPosition().x));
}
