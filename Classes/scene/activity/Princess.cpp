// The shared princess: made once and kept by GameData, moved between the scenes that show her, dressed from
// GameData's clothing indexes.
#include "scene/activity/Princess.h"

#include "depends/component/data/GameData.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

// Makes the princess on the first call that finds none in GameData and hands out that same object
// afterwards. A failed load stores nothing, so the next call tries again. showOn builds on this to
// move her between parents, and callers then dress her.
engine::SkeletonAnimation* Princess::shared() {
    GameData* data = GameData::getInstance();
    if (engine::SkeletonAnimation* kept = data->getDressModel()) {
        return kept;
    }
    engine::SkeletonAnimation* made = engine::SkeletonAnimation::createWithFile(SKELETON, ATLAS, 1.0f);
    if (made != nullptr) {
        data->setDressModel(made);
    }
    return made;
}

engine::SkeletonAnimation* Princess::showOn(engine::Node* parent, int z) {
    engine::SkeletonAnimation* model = shared();
    // With a null parent she is returned as she is, neither given a skin nor moved.
    if (model == nullptr || parent == nullptr) {
        return model;
    }
    model->setSkin(std::to_string(GameData::getInstance()->getModeId()));
    // A node can have only one parent, so she must leave the old one before addChild. Passing
    // false keeps her running actions and schedules.
    if (model->getParent() != nullptr) {
        model->removeFromParentAndCleanup(false);
    }
    parent->addChild(model, z);
    // A scene's clean-up stops the updates of what it holds; she was perhaps held by one.
    model->scheduleUpdate();
    return model;
}

std::string Princess::rootOf(const std::string& type) {
    // The match is exact, so "earings" must stay spelled this way. Any other spelling falls
    // through to the dress root.
    if (type == "eye" || type == "headwear" || type == "necklace" || type == "earings") {
        return MAKEUP_ROOT;
    }
    return DRESS_ROOT;
}

void Princess::dress(engine::SkeletonAnimation* model, const std::string& shoesRoot) {
    if (model == nullptr) {
        return;
    }
    GameData* data = GameData::getInstance();
    data->changedByIndexData(model, &Princess::rootOf);
    // Shoes come last because their folder is the caller's choice, while rootOf would send them to
    // the dress root. Root "content/dress" and index 3 give "content/dress/shoes/3.png".
    showShoes(model, shoesRoot, static_cast<long>(data->getIndexByType("shoes")));
}

void Princess::showShoes(engine::SkeletonAnimation* model, const std::string& root, long index) {
    if (model == nullptr) {
        return;
    }
    const std::string picture = root + "/shoes/" + std::to_string(index) + ".png";
    engine::Slot* slot = model->findSlot(SHOES_SLOT);
    // The existence test comes first, so the texture cache is never asked to load a missing
    // picture.
    engine::Texture2D* texture = engine::FileUtils::getInstance()->isFileExist(picture)
                                     ? engine::TextureCache::getInstance()->addImage(picture)
                                     : nullptr;
    if (slot == nullptr || texture == nullptr) {
        return;
    }
    // An earlier step may have faded or hidden the slot, and a new picture alone would then stay
    // invisible.
    slot->getColor().a = 1;
    SpineUtils::changeDisplay(model, SHOES_SLOT, texture);
}

void Princess::setSlotsAlpha(engine::SkeletonAnimation* model, const std::string& type, float alpha) {
    if (model == nullptr) {
        return;
    }
    // Numbering starts at 1 and the first gap ends the loop. With slots _1, _2 and _4, only the
    // first two change.
    for (int i = 1;; ++i) {
        engine::Slot* slot = model->findSlot(type + "_" + std::to_string(i));
        if (slot == nullptr) {
            return;
        }
        slot->getColor().a = alpha;
    }
}
