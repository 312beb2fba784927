// The dress-up base layer: the grid and its icons, items on the armature or the skeleton, scaled pictures.
#include "depends/module/dressup/DressLayer.h"

#include "component/progress/KVRManager.h"
#include "depends/module/support/ItemPictures.h"
#include "depends/module/support/ModelDressing.h"
#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/skeleton/Skin.h"

namespace {

constexpr const char* DRESS_ROOT = "content/dress";
constexpr const char* NO_DRESS_MODEL = "没有初始化dress界面的模特...";
constexpr const char* NO_MODEL_LOG = "dress model 未初始化...";

}  // namespace

DressLayer::~DressLayer() = default;

// The model comes before the grid, because a tap in the grid dresses whichever model is set.
void DressLayer::setUp() {
    initModel();
    replaceModel();
    initGridAndAdapter();
}

// --- the grid

void DressLayer::itemClick(GridView*, long index) {
    KVRAdapter* adapter = _gridAdapter.get();
    if (!adapter) {
        return;
    }
    const std::string category = adapter->getType();
    const long item = getItemIndex(category, index);
    // Despite the method's name, 0 is the answer that lets the dressing go on.
    if (KVRManager::getInstance()->isFree(category, item) != 0) {
        return;  // the activity unlocks it its own way, then calls this again
    }
    // The armature is asked first, so a layer that has both models dresses the armature and leaves
    // the skeleton as it is.
    if (_armatureModel.get()) {
        changeClothes(category, item, true);
    } else if (_skeletonModel.get()) {
        changeClothesWithSpine(category, item, true);
    }
    adapter->setChoose(index);
}

void DressLayer::changeGridData(const std::string& category) {
    _iconCache.showIn(_gridAdapter.get(), getIconData(category), category);
}

std::string DressLayer::getIconPath(const std::string& category) {
    return ItemPictures::iconFolder(getDressRootPath(), category);
}

std::string DressLayer::getDressRootPath() {
    return DRESS_ROOT;
}

// A category's icons are loaded at its first showing; later calls take them from the cache.
// changeGridData goes through here, so switching back to a category does not load it again.
engine::Vector<engine::Node*> DressLayer::getIconData(const std::string& category) {
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

engine::Vector<engine::Node*> DressLayer::getIconDataInMap(const std::string& category) {
    return _iconCache.icons(category);
}

bool DressLayer::isIconLoaded(const std::string& category) {
    return _iconCache.isLoaded(category);
}

engine::Vector<engine::Node*> DressLayer::loadIconData(const std::string& category) {
    return _iconCache.load(category, getIconPath(category));
}

long DressLayer::getItemIndex(const std::string& category, long position) const {
    return _iconCache.itemAt(category, position);
}

// For category "hat" and number 3 this gives "dress/hat/icon/3.png".
std::string DressLayer::getIconName(const std::string& category, int n) {
    return "dress/" + category + "/icon/" + std::to_string(n) + ".png";
}

// --- dressing

void DressLayer::changeClothes(const std::string& category, long item, bool hideMissing) {
    engine::Armature* model = _armatureModel.get();
    if (!model) {
        ENGINE_ASSERT(false, NO_DRESS_MODEL);
        return;
    }
    const auto missing = hideMissing ? ModelDressing::Missing::HIDE : ModelDressing::Missing::KEEP;
    ModelDressing::dressBones(model, getDressRootPath(), category, item, missing, missing);
}

void DressLayer::changeClothesWithSpine(const std::string& category, long item, bool hideMissing) {
    engine::SkeletonAnimation* model = _skeletonModel.get();
    if (!model) {
        ENGINE_ASSERT(false, NO_DRESS_MODEL);
        return;
    }
    ModelDressing::dressSlots(model, getDressRootPath(), category, item, hideMissing);
}

void DressLayer::changeSkinWithScale(const std::string& boneName, engine::Node* node, float scale) {
    engine::Armature* model = _armatureModel.get();
    if (!model) {
        engine::log("%s", NO_MODEL_LOG);
        return;
    }
    engine::Bone* bone = model->getBone(boneName);
    if (!bone || !node) {
        return;
    }
    const engine::BoneData* rest = bone->getBoneData();
    // Scaling alone would pull the picture towards its anchor, so the position makes up the
    // difference. With a rest offset of (100, 40) and scale 0.5 the node goes to (50, 20), and the
    // point 100 from its anchor lands at 50 + 0.5 * 100 = 100, where it was. At scale 1 the shift
    // is 0.
    node->setPosition(rest->x * (1 - scale), rest->y * (1 - scale));
    node->setScale(scale);
    bone->addDisplay(node, 0);
    bone->changeDisplayWithIndex(0, true);
}

void DressLayer::changeMakeUps(SpriteMap* sprites, float scale) {
    // Tested once here, so a missing model logs one line instead of one for each sprite. A null
    // sprite or an unknown bone is skipped by changeSkinWithScale without stopping the rest.
    if (!_armatureModel.get()) {
        engine::log("%s", NO_MODEL_LOG);
        return;
    }
    if (!sprites) {
        return;
    }
    for (const auto& [boneName, sprite] : *sprites) {
        changeSkinWithScale(boneName, sprite, scale);
    }
}

engine::RenderTexture* DressLayer::drawScaled(const std::string& picture, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) {
        ENGINE_ASSERT(false, "");
        return nullptr;
    }
    // With anchor and position at zero the scaled picture starts in the target's corner; the
    // default middle anchor would leave three quarters of it outside.
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(engine::Vec2::ZERO);
    sprite->setScale(scale);
    const engine::Size& size = sprite->getContentSize();
    // The content size does not include the scale, so it is multiplied in here. Fractions are cut
    // off: 101 x 51 at 0.5 gives a target of 50 x 25.
    engine::RenderTexture* target = engine::RenderTexture::create(static_cast<int>(size.width * scale),
                                                                  static_cast<int>(size.height * scale));
    if (!target) {
        return nullptr;
    }
    target->begin();
    target->visitAsRoot(sprite);
    target->end();
    target->getTexture()->setAntiAliasTexParameters();
    return target;
}

// Returns the render texture's own sprite and keeps no reference to it, so a caller that wants it
// for longer has to hold it. Null when the picture cannot be drawn.
engine::Sprite* DressLayer::getScaleSprite(const std::string& picture, float scale) {
    engine::RenderTexture* target = drawScaled(picture, scale);
    return target ? target->getSprite() : nullptr;
}

engine::Skin* DressLayer::getScaleSkin(const std::string& picture, float scale) {
    engine::RenderTexture* target = drawScaled(picture, scale);
    engine::SpriteFrame* frame = target ? target->getSprite()->getSpriteFrame() : nullptr;
    if (!frame) {
        return nullptr;
    }
    engine::Skin* skin = engine::Skin::create();
    skin->setSpriteFrame(frame);
    // The skin takes over just the frame, whose rows are stored bottom up by the render texture,
    // so it needs a flip of its own to stand upright.
    skin->setFlippedY(true);
    return skin;
}
