// The free store's entry button: its hint, its two animations and the store it opens.
#include "depends/component/freestore/AdsRewardUILayer.h"

#include "component/helper/NodeHelper.h"
#include "depends/component/freestore/AdsRewardLayer.h"
#include "engine/base/Log.h"
#include "engine/ui/Timeline.h"

using engine::Node;

namespace {

constexpr const char* kLayout = "res/btn_freestore.csb";
constexpr const char* kButton = "btn_freestore";
constexpr const char* kInAnimation = "in";
constexpr const char* kStandbyAnimation = "standby";

}  // namespace

AdsRewardUILayer* AdsRewardUILayer::showInNode(Node* node) {
    if (!node) {
        engine::log("The free store's entry button needs a node to go on.");
        return nullptr;
    }
    AdsRewardUILayer* layer = create(node);
    if (!layer) {
        engine::log("The free store's entry button cannot be shown: its layout \"%s\" cannot be read.",
                    kLayout);
        return nullptr;
    }
    node->addChild(layer, kZOrder);
    return layer;
}

AdsRewardUILayer* AdsRewardUILayer::create(Node* node) {
    auto* layer = new AdsRewardUILayer();
    if (!layer->initWithNode(node)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

AdsRewardUILayer::~AdsRewardUILayer() = default;

bool AdsRewardUILayer::initWithNode(Node* /*node*/) {
    return initWithCSBFile(kLayout) && getRootNode();
}

void AdsRewardUILayer::onEnter() {
    StudioLayer::onEnter();
    if (AdsRewardLayer::isRewardAdsReady()) {
        if (Node* button = findViewByName<Node*>(getRootNode(), kButton)) {
            NodeHelper::getInstance()->removeGuidance(button);  // one hint, never two
            NodeHelper::getInstance()->addGuidanceToNode(button);
        }
    }
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play(kStandbyAnimation, true);
        });
        timeline->play(kInAnimation, false);
    }
}

void AdsRewardUILayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !button || button->getName() != kButton) {
        return;
    }
    NodeHelper::getInstance()->removeGuidance(button);
    AdsRewardLayer::show(nullptr);
}
