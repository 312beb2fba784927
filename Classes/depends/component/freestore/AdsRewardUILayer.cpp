// The free store's entry button: its hint, its two animations and the store it opens.
#include "depends/component/freestore/AdsRewardUILayer.h"

#include "component/helper/NodeHelper.h"
#include "depends/component/freestore/AdsRewardLayer.h"
#include "engine/base/Log.h"
#include "engine/ui/Timeline.h"

using engine::Node;

namespace {

constexpr const char* LAYOUT = "res/btn_freestore.csb";
constexpr const char* BUTTON = "btn_freestore";
constexpr const char* IN_ANIMATION = "in";
constexpr const char* STANDBY_ANIMATION = "standby";

}  // namespace

// The layer is built before the node is touched, so a failed build adds nothing. The caller gets a
// plain pointer and must not release it: the reference from new goes with the release pool, and
// the parent keeps the layer from then on.
AdsRewardUILayer* AdsRewardUILayer::showInNode(Node* node) {
    if (!node) {
        engine::log("The free store's entry button needs a node to go on.");
        return nullptr;
    }
    AdsRewardUILayer* layer = create(node);
    if (!layer) {
        engine::log("The free store's entry button cannot be shown: its layout \"%s\" cannot be read.",
                    LAYOUT);
        return nullptr;
    }
    node->addChild(layer, Z_ORDER);
    return layer;
}

AdsRewardUILayer* AdsRewardUILayer::create(Node* node) {
    auto* layer = new AdsRewardUILayer();
    // Nothing else refers to the layer before autorelease(), so a failed load can delete it
    // directly.
    if (!layer->initWithNode(node)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

AdsRewardUILayer::~AdsRewardUILayer() = default;

bool AdsRewardUILayer::initWithNode(Node* /*node*/) {
    // The root is required too, because onEnter() searches for the button under it.
    return initWithCSBFile(LAYOUT) && getRootNode();
}

void AdsRewardUILayer::onEnter() {
    StudioLayer::onEnter();
    // Asked once per entry: a pause that ends while the button is on the stage brings no hint
    // until it enters again.
    if (AdsRewardLayer::isRewardAdsReady()) {
        if (Node* button = findViewByName<Node*>(getRootNode(), BUTTON)) {
            NodeHelper::getInstance()->removeGuidance(button);  // one hint, never two
            NodeHelper::getInstance()->addGuidanceToNode(button);
        }
    }
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        // Registered before "in" starts, so that its last frame cannot pass unheard.
        NodeHelper::callOnceAtLastFrame(timeline, [timeline] { timeline->play(STANDBY_ANIMATION, true); });
        timeline->play(IN_ANIMATION, false);
    }
}

void AdsRewardUILayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Node*>(sender);
    // Other touch phases, other widgets and senders that are not nodes all stop here.
    if (type != engine::ui::TouchEventType::ENDED || !button || button->getName() != BUTTON) {
        return;
    }
    NodeHelper::getInstance()->removeGuidance(button);
    AdsRewardLayer::show(nullptr);
}
