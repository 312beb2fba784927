// The in-memory state the dressing activities share: the model being dressed, the made-up face's snapshot,
// the clothing index chosen for every clothing type of every model (current and default), the contest score,
// the stars won per module and the offer-wall reward. Nothing of it is stored; every launch starts again from
// the default-clothes table. The game uses the one instance of getInstance(); engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "depends/component/data/SingleTon.h"

class CSVParse;

namespace engine {
class Armature;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class GameData : public SingleTon<GameData> {
  public:
    // Module kinds of the finished-stars map (3 is never passed).
    enum MType { SPA = 0, MAKEUP = 1, DRESS = 2, NECKLACE = 4 };

    // Type name -> clothing index, ordered by type name in byte order.
    using IndexMap = std::map<std::string, int64_t>;
    // Model id -> its indexes.
    using ModelIndexMap = std::map<int32_t, IndexMap>;
    // Picture folder of a clothing type.
    using FolderOf = std::function<std::string(const std::string& typeName)>;

    GameData() = default;
    // Releases the dress model and the make-up sprite.
    ~GameData() override;

    virtual engine::SkeletonAnimation* getDressModel() const { return _dressModel; }
    // Retains the new model and releases the old one; the stored model itself changes nothing.
    virtual void setDressModel(engine::SkeletonAnimation* model);

    virtual engine::Sprite* getMakeUpSprite() const { return _makeUpSprite; }
    // Retains the new sprite and releases the old one; the stored sprite itself changes nothing.
    virtual void setMakeUpSprite(engine::Sprite* sprite);
    void clearMakeUpSprite();

    virtual int32_t getModeId() const { return _modeId; }
    virtual void setModeId(int32_t id) { _modeId = id; }
    virtual int32_t getPkTotalScore() const { return _pkTotalScore; }
    virtual void setPkTotalScore(int32_t score) { _pkTotalScore = score; }
    virtual bool getGetModuleDouble() const { return _moduleDouble; }
    virtual void setGetModuleDouble(bool value) { _moduleDouble = value; }
    int32_t getIntegralWallRewardNumber() const { return _integralWallRewardNumber; }
    void setIntegralWallRewardNumber(int32_t number) { _integralWallRewardNumber = number; }
    bool getIntegralWallReward() const { return _integralWallReward; }
    void setIntegralWallReward(bool value) { _integralWallReward = value; }

    // Loads the default-clothes table (not scrambled). When it cannot be read, logs "csv file has some
    // problems." and keeps the maps as they are (the type names are emptied either way).
    void initConfig(const std::string& path);
    // Fills the type names (row 0, columns 1.. up to the first empty header cell) and both index maps from
    // the rows below; the current map is emptied first, the default map only overwritten.
    void csvParse(CSVParse* reader);

    void insertIndexData(int32_t modelId, const std::string& typeName, int64_t index);
    // The same for the current mode id.
    void insertIndexData(const std::string& typeName, int64_t index);
    void insertDefaultIndexData(int32_t modelId, const std::string& typeName, int64_t index);
    // The current index of the type for the mode id; 1 when there is none.
    int64_t getIndexByType(const std::string& typeName) const;
    // A copy of the mode id's current map; empty when it has none.
    IndexMap getCurModelIndexMap() const;
    std::vector<std::string> getTypeNames() const { return _typeNames; }
    // The model's current map becomes a copy of its default map (empty when it has no defaults).
    void resetModelIndex(int32_t modelId);
    // Empties the current map; the defaults and the type names stay.
    void clearIndexData() { _indexes.clear(); }

    // Puts the pictures of one clothing choice on an editor armature: for part 1, 2, ... while the bone
    // "<type>_<part>" exists, the picture "<folder>/<type>/<index>_<part>.png" (for part 1 also the single
    // picture "<folder>/<type>/<index>.png") becomes the frame of the bone's display 0; a part without a
    // picture is hidden (display -1) when `hideMissing`, else left as it was. Unused textures are dropped
    // afterwards. A null armature raises the assertion "没有初始化dress界面的模特..." and does nothing.
    void changeClothes(engine::Armature* armature, const std::string& typeName, int64_t index,
                       const FolderOf& folderOf, bool hideMissing);
    // The same over the slots "<type>_<part>" of a skeleton: a picture is shown with
    // SpineUtils::changeDisplay and the slot's alpha set to 1; a hidden part gets alpha 0.
    void changeClothesWithSpine(engine::SkeletonAnimation* skeleton, const std::string& typeName,
                                int64_t index, const FolderOf& folderOf, bool hideMissing);
    // Dresses the model with every current choice of the mode id, in type-name order, hiding missing parts.
    void changedByIndexData(engine::Armature* armature, const FolderOf& folderOf);
    void changedByIndexData(engine::SkeletonAnimation* skeleton, const FolderOf& folderOf);

    // Stores (or overwrites) the stars won in a module kind.
    void insertMFinishedStar(MType type, int32_t stars) { _finishedStars[type] = stars; }
    // The stars stored for the kind; 0 when none.
    int32_t getMFinishedStar(MType type) const;
    void clearMFinishedStar() { _finishedStars.clear(); }

  private:
    static void setEntry(ModelIndexMap& map, int32_t modelId, const std::string& typeName, int64_t index);

    engine::SkeletonAnimation* _dressModel = nullptr;
    engine::Sprite* _makeUpSprite = nullptr;
    int32_t _modeId = 1;
    int32_t _pkTotalScore = 400;
    bool _moduleDouble = false;
    std::vector<std::string> _typeNames;
    ModelIndexMap _indexes;
    ModelIndexMap _defaultIndexes;
    int32_t _integralWallRewardNumber = 0;
    std::map<MType, int32_t> _finishedStars;
    bool _integralWallReward = false;
};
