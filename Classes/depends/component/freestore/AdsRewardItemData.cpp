// The free store's prize row.
#include "depends/component/freestore/AdsRewardItemData.h"

namespace {
constexpr const char* kKeyPrefix = "ADS_REWARD_ITEM_PREFIX_";
constexpr const char* kName = "name";
constexpr const char* kDescription = "description";
constexpr const char* kMode = "mode";
constexpr const char* kTarget = "target";
}  // namespace

AdsRewardItemData* AdsRewardItemData::create(CSVParse* parse, uint32_t row) {
    if (parse == nullptr) {
        return nullptr;
    }
    auto* item = new AdsRewardItemData(parse, row);
    item->autorelease();
    return item;
}

AdsRewardItemData::AdsRewardItemData(CSVParse* parse, uint32_t row)
    : CSVData(parse, row),
      _name(getData(kName)),
      _description(getData(kDescription)),
      _mode(getData(kMode)),
      _target(getData(kTarget)) {}

std::string AdsRewardItemData::getKey() {
    return kKeyPrefix + getName();
}

std::string AdsRewardItemData::getName() {
    return refreshField(kName, _name);
}
void AdsRewardItemData::setName(const std::string& value) {
    storeField(kName, _name, value);
}
std::string AdsRewardItemData::getDescription() {
    return refreshField(kDescription, _description);
}
void AdsRewardItemData::setDescription(const std::string& value) {
    storeField(kDescription, _description, value);
}
std::string AdsRewardItemData::getMode() {
    return refreshField(kMode, _mode);
}
void AdsRewardItemData::setMode(const std::string& value) {
    storeField(kMode, _mode, value);
}
std::string AdsRewardItemData::getTarget() {
    return refreshField(kTarget, _target);
}
void AdsRewardItemData::setTarget(const std::string& value) {
    storeField(kTarget, _target, value);
}
