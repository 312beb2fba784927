// The scene helper's screen lock: a transparent colour layer bound as a swallowing touch area.
#include "component/helper/NodeHelperLock.h"

#include "component/helper/NodeHelper.h"
#include "component/helper/NodeHelperInternal.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"

using engine::Color4B;
using engine::Director;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using node_helper_detail::targetOrRunningScene;

// Locks input by laying an invisible, touch-taking layer over a target node, and unlocks by
// removing that layer. The tag on the layer is the only record of the lock: locking looks for it
// to avoid a second layer, unlocking to find the one to remove. A null node means the running
// scene at the time of each call, so both calls must reach the same target.
void NodeHelperLock::lockScreen(Node* node) {
    Node* target = targetOrRunningScene(node);
    if (target == nullptr || target->getChildByTag(LOCK_TAG) != nullptr) {
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* layer = NodeHelper::getInstance()->createLayerColor(Rect(0, 0, visible.width, visible.height),
                                                                    Color4B(255, 0, 0, 0));
    if (layer == nullptr) {
        engine::log("The screen lock layer could not be created.");
        return;
    }
    // The layer comes back anchored at its centre, which on (0, 0) would leave three quarters of
    // it outside the screen area; the corner anchor makes it start there.
    layer->setAnchorPoint(Vec2(0, 0));
    target->addChild(layer, LOCK_Z_ORDER, LOCK_TAG);
    NodeHelper::getInstance()->addNodeEvent(layer, nullptr, true);
}

void NodeHelperLock::unlockScreen(Node* node) {
    Node* target = targetOrRunningScene(node);
    if (target == nullptr) {
        return;
    }
    if (Node* layer = target->getChildByTag(LOCK_TAG)) {
        layer->removeFromParentAndCleanup(true);
    }
}
