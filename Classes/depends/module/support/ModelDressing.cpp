// Dressing a model: an item's pictures on the bones or slots of its category, one picture on one bone.
#include "depends/module/support/ModelDressing.h"

#include "depends/module/support/ItemPictures.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"

// Puts pictures on a model's numbered parts, counting from 1 until a name is not found, so parts
// behind a gap are not reached. Bones are brought to display 0 before it takes the new frame,
// while slots take a texture and use alpha to show or hide.
void ModelDressing::showFirstDisplay(engine::Bone* bone) {
    // A bone without displays has no first display to show.
    if (bone->getDisplayManager()->getDisplayCount() > 0) {
        bone->changeDisplayWithIndex(0, true);
    }
}

// The picture loads before the bone is touched, so after false the caller can try another picture.
// True means only that it loaded: a display that is not a sprite keeps its look.
bool ModelDressing::showOnFirstDisplay(engine::Bone* bone, const std::string& picture) {
    engine::Sprite* loaded = engine::Sprite::create(picture);
    if (!loaded) {
        return false;
    }
    showFirstDisplay(bone);
    if (auto* display = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode())) {
        display->setSpriteFrame(loaded->getSpriteFrame());
    }
    return true;
}

bool ModelDressing::dressBones(engine::Armature* armature, const std::string& root,
                               const std::string& category, long item, Missing first, Missing others) {
    for (int i = 1;; ++i) {
        engine::Bone* bone = armature->getBone(ItemPictures::part(category, i));
        if (!bone) {
            break;
        }
        if (showOnFirstDisplay(bone, ItemPictures::partPicture(root, category, item, i))) {
            continue;
        }
        // For item 5, part 1 tries "5_1.png" and then "5.png"; part 2 tries only "5_2.png".
        if (i == 1 && showOnFirstDisplay(bone, ItemPictures::itemPicture(root, category, item))) {
            continue;
        }
        if ((i == 1 ? first : others) == Missing::HIDE) {
            // Index -1 leaves the bone showing no display; a later item with a picture brings it
            // back through showFirstDisplay.
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    // Runs after the loop, when the replaced pictures have lost their users on these bones.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The loop ends silently when part 1 is missing, so the bone is looked up again for the
    // answer.
    return armature->getBone(ItemPictures::part(category, 1)) != nullptr;
}

void ModelDressing::dressSlots(engine::SkeletonAnimation* skeleton, const std::string& root,
                               const std::string& category, long item, bool hideMissing) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (int i = 1;; ++i) {
        const std::string slotName = ItemPictures::part(category, i);
        engine::Slot* slot = skeleton->findSlot(slotName);
        if (!slot) {
            break;
        }
        engine::Texture2D* texture = cache->addImage(ItemPictures::partPicture(root, category, item, i));
        if (!texture && i == 1) {
            texture = cache->addImage(ItemPictures::itemPicture(root, category, item));
        }
        if (texture) {
            // An earlier item without a picture may have left this slot at alpha 0.
            slot->getColor().a = 1;
            SpineUtils::changeDisplay(skeleton, slotName, texture);
        } else if (hideMissing) {
            slot->getColor().a = 0;
        }
    }
    cache->removeUnusedTextures();
}

void ModelDressing::changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                                   const std::string& picture) {
    engine::Bone* bone = armature->getBone(boneName);
    if (!bone) {
        return;
    }
    // Comes before loading, so a picture that fails still leaves the bone on display 0.
    showFirstDisplay(bone);
    engine::Sprite* loaded = engine::Sprite::create(picture);
    if (!loaded) {
        return;
    }
    if (auto* skin = dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode())) {
        skin->setSpriteFrame(loaded->getSpriteFrame());
        return;
    }
    // A display that is not a Skin cannot take the frame this way, so the new sprite goes in at
    // index 0 and is then selected.
    bone->addDisplay(loaded, 0);
    bone->changeDisplayWithIndex(0, true);
}
