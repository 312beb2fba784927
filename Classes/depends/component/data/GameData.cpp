// The shared game state: the default-clothes table and the clothing index maps.
// Cells are read as the C library's atoi does (leading white space, a sign, digits; 0 without any), except
// that a number beyond the int range is held at its end instead of converting with undefined behaviour.
#include "depends/component/data/GameData.h"

#include <cstdint>
#include <cstdlib>

#include "depends/znlibrary/spine/SpineUtils.h"
#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Clothing choices are kept in two maps from model id to type name to picture number: the current
// choices, and the defaults that resetModelIndex copies back over them. initConfig fills both from
// one table, and lookups without a model id use the entry of _modeId. changedByIndexData dresses a
// figure from that entry, one type at a time. Armatures and spine skeletons go through separate
// functions that follow the same numbering of parts and the same picture paths, so a change to
// either rule concerns both.
const char* const NO_MODEL = "没有初始化dress界面的模特...";

// The same part number names the bone or slot and the picture: part 2 of type "hat" sits on
// "hat_2" and looks for a file ending in "_2.png".
std::string partName(const std::string& type, int part) {
    return type + "_" + std::to_string(part);
}

// "<folder>/<type>/<index>_<part>.png", or "<folder>/<type>/<index>.png" for part 0.
std::string picturePath(const std::string& folder, const std::string& type, int64_t index, int part) {
    std::string path = folder + "/" + type + "/" + std::to_string(index);
    if (part > 0) {
        path += "_" + std::to_string(part);
    }
    return path + ".png";
}

// A missing picture is an expected outcome here, so nothing is logged for it.
bool pictureExists(const std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

// Shows the picture as the frame of the bone's display 0 (when that display is a sprite).
bool showOnBone(engine::Bone* bone, const std::string& path) {
    if (!pictureExists(path)) {
        return false;
    }
    engine::Sprite* picture = engine::Sprite::create(path);
    if (picture == nullptr) {
        return false;
    }
    // Display 0 is selected before it is read, since changeClothes may have hidden the bone
    // earlier by selecting -1.
    bone->changeDisplayWithIndex(0, true);
    if (auto* display = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode())) {
        display->setSpriteFrame(picture->getSpriteFrame());
    }
    bone->changeDisplayWithIndex(0, true);
    return true;
}

engine::Texture2D* loadPicture(const std::string& path) {
    return pictureExists(path) ? engine::TextureCache::getInstance()->addImage(path) : nullptr;
}

// The whole number at the start of a cell, as atoi reads it, held inside the int range.
int32_t cellNumber(const char* cell) {
    // strtoll itself stops at the ends of the long long range, so the two tests below cover longer
    // numbers too: "3000000000" gives 2147483647, and "12abc" gives 12.
    long long value = std::strtoll(cell, nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

GameData::~GameData() {
    // Gives back the references that setDressModel and setMakeUpSprite took.
    engine::clearRetained(_dressModel);
    engine::clearRetained(_makeUpSprite);
}

void GameData::setDressModel(engine::SkeletonAnimation* model) {
    engine::setRetained(_dressModel, model);
}

void GameData::setMakeUpSprite(engine::Sprite* sprite) {
    engine::setRetained(_makeUpSprite, sprite);
}

void GameData::clearMakeUpSprite() {
    engine::clearRetained(_makeUpSprite);
}

void GameData::initConfig(const std::string& path) {
    // Cleared here because csvParse appends to the list. When the table cannot be read, the names
    // stay empty while the index maps keep what they held.
    _typeNames.clear();
    CSVParse* reader = CSVParse::create(path.c_str(), false);
    if (reader == nullptr) {
        engine::log("csv file has some problems.");
        return;
    }
    csvParse(reader);
}

void GameData::csvParse(CSVParse* reader) {
    if (reader == nullptr) {
        return;
    }
    clearIndexData();
    // Type names come from row 0, starting at column 1. The first empty heading ends the list, so
    // columns to the right of a gap are not read.
    for (uint32_t column = 1;; ++column) {
        std::string name = reader->getData(0, column);
        if (name.empty()) {
            break;
        }
        _typeNames.push_back(name);
    }
    for (uint64_t row = 1; row < reader->getRows(); ++row) {
        uint32_t r = static_cast<uint32_t>(row);
        // A row whose id has no digits goes to model 0, and a later row with the same id
        // overwrites the earlier one's values.
        int32_t model = cellNumber(reader->getDatas(r, "modelId"));
        for (const std::string& type : _typeNames) {
            // A cell without digits is stored as 0 and later read back as 0; the fallback of 1 in
            // getIndexByType is only for types that have no entry.
            int64_t value = cellNumber(reader->getDatas(r, type.c_str()));
            setEntry(_indexes, model, type, value);
            setEntry(_defaultIndexes, model, type, value);
        }
    }
}

void GameData::setEntry(ModelIndexMap& map, int32_t modelId, const std::string& typeName, int64_t index) {
    map[modelId][typeName] = index;
}

void GameData::insertIndexData(int32_t modelId, const std::string& typeName, int64_t index) {
    setEntry(_indexes, modelId, typeName, index);
}

void GameData::insertIndexData(const std::string& typeName, int64_t index) {
    setEntry(_indexes, _modeId, typeName, index);
}

void GameData::insertDefaultIndexData(int32_t modelId, const std::string& typeName, int64_t index) {
    setEntry(_defaultIndexes, modelId, typeName, index);
}

// An unknown model or type answers 1, which a caller cannot tell from a stored 1.
int64_t GameData::getIndexByType(const std::string& typeName) const {
    auto model = _indexes.find(_modeId);
    if (model == _indexes.end()) {
        return 1;
    }
    auto entry = model->second.find(typeName);
    return entry == model->second.end() ? 1 : entry->second;
}

// The map is returned by value, so changedByIndexData walks a copy, and a folderOf callback that
// stores new choices cannot disturb its loop.
GameData::IndexMap GameData::getCurModelIndexMap() const {
    auto model = _indexes.find(_modeId);
    return model == _indexes.end() ? IndexMap() : model->second;
}

void GameData::resetModelIndex(int32_t modelId) {
    auto current = _indexes.find(modelId);
    if (current != _indexes.end()) {
        // Emptied first so that a model without defaults ends with no choices and reads as 1 for
        // every type. With defaults, the whole map is replaced, so types that the defaults lack
        // disappear as well.
        current->second.clear();
    }
    auto defaults = _defaultIndexes.find(modelId);
    if (defaults != _defaultIndexes.end()) {
        _indexes[modelId] = defaults->second;
    }
}

int32_t GameData::getMFinishedStar(MType type) const {
    auto entry = _finishedStars.find(type);
    return entry == _finishedStars.end() ? 0 : entry->second;
}

void GameData::changeClothes(engine::Armature* armature, const std::string& typeName, int64_t index,
                             const FolderOf& folderOf, bool hideMissing) {
    if (armature == nullptr) {
        ENGINE_ASSERT(false, NO_MODEL);
        return;
    }
    const std::string folder = folderOf ? folderOf(typeName) : std::string();
    // Parts are numbered from 1 without gaps: the first missing bone ends the loop, so with bones
    // 1, 2 and 4 the fourth is never reached.
    for (int part = 1;; ++part) {
        engine::Bone* bone = armature->getBone(partName(typeName, part));
        if (bone == nullptr) {
            break;
        }
        bool shown = showOnBone(bone, picturePath(folder, typeName, index, part));
        // Only part 1 may fall back to the unnumbered picture: index 7 tries "7_1.png", then
        // "7.png". Part 2 has "7_2.png" or nothing.
        if (!shown && part == 1) {
            shown = showOnBone(bone, picturePath(folder, typeName, index, 0));
        }
        // Without hideMissing the bone keeps the picture it had before.
        if (!shown && hideMissing) {
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    // Left until all parts are changed, when the pictures they replaced may no longer be in use.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void GameData::changeClothesWithSpine(engine::SkeletonAnimation* skeleton, const std::string& typeName,
                                      int64_t index, const FolderOf& folderOf, bool hideMissing) {
    if (skeleton == nullptr) {
        ENGINE_ASSERT(false, NO_MODEL);
        return;
    }
    const std::string folder = folderOf ? folderOf(typeName) : std::string();
    for (int part = 1;; ++part) {
        const std::string slotName = partName(typeName, part);
        engine::Slot* slot = skeleton->findSlot(slotName);
        if (slot == nullptr) {
            break;
        }
        engine::Texture2D* texture = loadPicture(picturePath(folder, typeName, index, part));
        if (texture == nullptr && part == 1) {
            texture = loadPicture(picturePath(folder, typeName, index, 0));
        }
        if (texture != nullptr) {
            // An earlier change may have hidden this slot by setting its alpha to 0, so it is made
            // opaque again along with the new picture.
            slot->getColor().a = 1;
            SpineUtils::changeDisplay(skeleton, slotName, texture);
        } else if (hideMissing) {
            slot->getColor().a = 0;
        }
    }
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void GameData::changedByIndexData(engine::Armature* armature, const FolderOf& folderOf) {
    for (const auto& [type, index] : getCurModelIndexMap()) {
        engine::log("已经存在的位置信息：%s   -   %lld", type.c_str(), static_cast<long long>(index));
        // Missing parts are hidden here, so an outfit with fewer parts does not leave pieces of
        // the previous one showing.
        changeClothes(armature, type, index, folderOf, true);
    }
}

void GameData::changedByIndexData(engine::SkeletonAnimation* skeleton, const FolderOf& folderOf) {
    for (const auto& [type, index] : getCurModelIndexMap()) {
        engine::log("已经存在的位置信息：%s   -   %lld", type.c_str(), static_cast<long long>(index));
        engine::log("=================>:TYPE:%s - IDX:%lld", type.c_str(), static_cast<long long>(index));
        // Each call also drops unused textures, so dressing a figure with five types does that
        // five times.
        changeClothesWithSpine(skeleton, type, index, folderOf, true);
    }
}
