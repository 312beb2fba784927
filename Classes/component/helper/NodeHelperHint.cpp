// The scene helper's hint sprite and screen-sized colour layers.
#include "component/helper/NodeHelperHint.h"

#include "engine/base/Check.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using engine::Director;
using engine::LayerColor;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Fits a colour layer to the visible screen, and adds or removes a pulsing hint sprite on a node.
// The hint is not remembered in a field: adding tags it, and removal finds it again by that tag
// among the node's direct children.
void NodeHelperHint::setLayerColorCenterOfScreen(LayerColor* layer) {
    ENGINE_CHECK(layer != nullptr, "A null colour layer cannot be centred on the screen.");
    const Size visible = Director::getInstance()->getVisibleSize();
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setContentSize(visible);
    // With the middle as anchor, a visible size of 960 x 640 puts the layer at (480, 320), so it
    // spans (0, 0) to (960, 640).
    layer->setPosition(Vec2(visible.width / 2, visible.height / 2));
}

void NodeHelperHint::addGuidanceToNode(Node* node) {
    ENGINE_CHECK(node != nullptr, "A hint sprite cannot be added to a null node.");
    Sprite* hint = Sprite::create(GUIDANCE_PICTURE);
    ENGINE_CHECK(hint != nullptr, "The hint picture %s could not be loaded.", GUIDANCE_PICTURE);
    const Size area = node->getContentSize();
    const Size own = hint->getContentSize();
    // The sprite is placed by its centre, so half its size comes off: a 40 x 20 hint in a 300 x
    // 200 node goes to (280, 190).
    hint->setPosition(Vec2(area.width - own.width / 2, area.height - own.height / 2));
    hint->setTag(GUIDANCE_TAG);
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.2f), engine::ScaleTo::create(1.0f, 1.0f)})));
    node->addChild(hint, GUIDANCE_Z_ORDER);
}

void NodeHelperHint::removeGuidance(Node* node) {
    if (node == nullptr) {
        return;
    }
    // One call takes away one hint, so hints added twice need two removals.
    if (Node* hint = node->getChildByTag(GUIDANCE_TAG)) {
        node->removeChild(hint, true);
    }
}
