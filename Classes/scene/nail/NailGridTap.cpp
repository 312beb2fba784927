// The nail screens' answer to a tap on a grid item (NailGridTap.h).
#include "scene/nail/NailGridTap.h"

#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "scene/activity/ToolLocks.h"

namespace {

// Decides what a tap on a grid item means by looking for badges on its node, in the order lock,
// video, price, and leaves videos and application to the caller. Buying is done here and takes two
// taps in a row on the same item: the first shows the price, the second pays. The adapter's last
// selection carries that state between taps.
constexpr int BURST_Z = 100;

}  // namespace

NailGridTap tapNailGridItem(MakeUpLayer& screen, GridView* grid, long index, CoinLayer* coins) {
    NailGridTap tap;
    KVRAdapter* adapter = screen.getGridAdapter();
    if (adapter == nullptr || grid == nullptr) {
        return tap;
    }
    // Read before it is overwritten; otherwise a first tap on a priced item would already look
    // like the confirming one.
    const long previous = adapter->getLastSelected();
    adapter->setLastSelected(index);
    tap.category = adapter->getType();
    // The index counts from 1 but getItem counts from 0; getItemWorldPos below takes the index
    // unchanged.
    engine::Node* place = adapter->getItem(index - 1);
    if (place == nullptr) {
        return tap;
    }
    tap.item = screen.getItemIndex(tap.category, index);
    if (place->getChildByTag(ToolLocks::LOCK_TAG) != nullptr) {
        return tap;
    }
    tap.point = adapter->getItemWorldPos(index);
    if (place->getChildByTag(ToolLocks::VIDEO_TAG) != nullptr) {
        tap.answer = NailGridTap::Answer::VIDEO;
        return tap;
    }
    if (place->getChildByTag(ToolLocks::PRICE_TAG) != nullptr) {
        KVRManager* catalogue = KVRManager::getInstance();
        const int price = catalogue->getVGC(tap.category, tap.item);
        if (previous != index) {
            adapter->setChoose(index);
            if (coins != nullptr) {
                coins->showConfirmText(price, tap.point);
            }
            nailUnlockBurst(screen, tap.point);
            tap.answer = NailGridTap::Answer::PRICE_SHOWN;
            return tap;
        }
        // Prices are negative amounts: with 120 coins and a price of -50, 70 remain and the
        // purchase goes on; with 30 the sum is -20 and the tap ends.
        if (catalogue->getTotalVGC() + price < 0) {
            return tap;
        }
        catalogue->purchase(tap.category, tap.item);
        catalogue->addVGC(price);
        if (coins != nullptr) {
            coins->showText(price, tap.point);
        }
        grid->refresh();
        if (coins != nullptr) {
            coins->updateUI();
        }
    }
    // Reached by items without a badge and by those just paid for.
    tap.answer = NailGridTap::Answer::APPLY;
    return tap;
}

void nailUnlockBurst(DGLayer& screen, const engine::Vec2& world) {
    ZNAudioUtil::getInstance()->playEffect(ToolLocks::UNLOCK_SOUND, false);
    if (engine::ParticleSystemQuad* burst = oneShotParticle(ToolLocks::UNLOCK_PARTICLE)) {
        // The point arrives in world coordinates and the burst becomes a child of the UI layer, so
        // it is converted to that layer's space.
        burst->setPosition(screen.getUILayer()->convertToNodeSpace(world));
        screen.addToUILayer(burst, BURST_Z);
    }
}
