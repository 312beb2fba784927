// The free store's prize row.
#include "depends/component/freestore/AdsRewardItemData.h"

namespace {
// Copies the four named cells of a table row into fields and lets the getters and setters reach
// them through CSVData's refreshField and storeField. Each column name must stay paired with its
// own field in the constructor, getter and setter.
constexpr const char* KEY_PREFIX = "ADS_REWARD_ITEM_PREFIX_";
constexpr const char* NAME = "name";
constexpr const char* DESCRIPTION = "description";
constexpr const char* MODE = "mode";
constexpr const char* TARGET = "target";
}  // namespace

AdsRewardItemData* AdsRewardItemData::create(CSVParse* parse, uint32_t row) {
    if (parse == nullptr) {
        return nullptr;
    }
    auto* item = new AdsRewardItemData(parse, row);
    item->autorelease();
    return item;
}

// CSVData is built first because getData needs the table and row it receives.
AdsRewardItemData::AdsRewardItemData(CSVParse* parse, uint32_t row)
    : CSVData(parse, row),
      _name(getData(NAME)),
      _description(getData(DESCRIPTION)),
      _mode(getData(MODE)),
      _target(getData(TARGET)) {}

// The manager's stored keys start with this text, so a prize with a changed name no longer finds
// its earlier count or reward.
std::string AdsRewardItemData::getKey() {
    return KEY_PREFIX + getName();
}

std::string AdsRewardItemData::getName() {
    return refreshField(NAME, _name);
}
void AdsRewardItemData::setName(const std::string& value) {
    storeField(NAME, _name, value);
}
std::string AdsRewardItemData::getDescription() {
    return refreshField(DESCRIPTION, _description);
}
void AdsRewardItemData::setDescription(const std::string& value) {
    storeField(DESCRIPTION, _description, value);
}
std::string AdsRewardItemData::getMode() {
    return refreshField(MODE, _mode);
}
void AdsRewardItemData::setMode(const std::string& value) {
    storeField(MODE, _mode, value);
}
// Stays text here; the store screen parses it, and a target of "3" makes the prize collectable
// from a count of 3.
std::string AdsRewardItemData::getTarget() {
    return refreshField(TARGET, _target);
}
void AdsRewardItemData::setTarget(const std::string& value) {
    storeField(TARGET, _target, value);
}
