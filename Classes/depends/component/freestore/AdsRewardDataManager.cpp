// The free store's prizes, their stored counts and drawn rewards.
#include "depends/component/freestore/AdsRewardDataManager.h"

#include "component/progress/KVRManager.h"
#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {

// Turns a prize name into its table row, then reads or writes that prize's entries in the stored
// settings, whose keys are the row's key plus a suffix. The constructor loads the rows, and each
// operation on a stored value first goes through requirePrize, so an unknown name ends early
// without touching the settings. The video count and the drawn reward id have separate keys; a
// collection zeroes the first and draws the second again. Each method that writes flushes before
// it returns.
constexpr const char* TABLE = "configs/AdsRewardConfig.csv";
// A prize named "gem" is counted under "ADS_REWARD_ITEM_PREFIX_gem_COUNT_SUFIX". Keep the spelling
// of both suffixes: values already stored on a device are found only under the exact key.
constexpr const char* COUNT_SUFFIX = "_COUNT_SUFIX";
constexpr const char* REWARD_ID_SUFFIX = "_REWARD_ID_SUFIX";

}  // namespace

AdsRewardDataManager::AdsRewardDataManager() {
    CSVParse* parse = CSVParse::create(TABLE, false);
    if (parse == nullptr) {
        return;
    }
    // Row 0 holds the column names, so a table with no further rows gives no prizes.
    for (uint64_t row = 1; row < parse->getRows(); ++row) {
        _rows.pushBack(AdsRewardItemData::create(parse, static_cast<uint32_t>(row)));
    }
}

std::vector<std::string> AdsRewardDataManager::getRewardItemName() {
    std::vector<std::string> names;
    for (AdsRewardItemData* row : _rows) {
        names.push_back(row->getName());
    }
    return names;
}

AdsRewardItemData* AdsRewardDataManager::getRewardItem(const std::string& name) {
    // The loop runs on after a match, so a later row replaces an earlier one: if rows 1 and 4
    // share a name, row 4 is answered.
    AdsRewardItemData* found = nullptr;
    for (AdsRewardItemData* row : _rows) {
        if (row->getName() == name) {
            found = row;
        }
    }
    return found;
}

AdsRewardItemData* AdsRewardDataManager::requirePrize(const std::string& name, const char* operation) {
    AdsRewardItemData* prize = getRewardItem(name);
    if (prize == nullptr) {
        engine::log("The free store has no prize named \"%s\": %s.", name.c_str(), operation);
    }
    return prize;
}

int AdsRewardDataManager::getItemCurrentCount(const std::string& name) {
    AdsRewardItemData* prize = requirePrize(name, "it has no count");
    if (prize == nullptr) {
        return 0;
    }
    return engine::UserDefault::getInstance()->getIntegerForKey(prize->getKey() + COUNT_SUFFIX, 0);
}

void AdsRewardDataManager::increaseItemSuccessCount(std::string name, int n) {
    AdsRewardItemData* prize = requirePrize(name, "no video is counted");
    if (prize == nullptr) {
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string key = prize->getKey() + COUNT_SUFFIX;
    store->setIntegerForKey(key, store->getIntegerForKey(key, 0) + n);
    store->flush();
}

std::string AdsRewardDataManager::getRewardProductID(const std::string& name) {
    AdsRewardItemData* prize = requirePrize(name, "it has no reward");
    if (prize == nullptr) {
        return std::string();
    }
    // This getter can write: with no id stored it draws one and saves it, so repeated calls show
    // the same reward until the next draw.
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(prize->getKey() + REWARD_ID_SUFFIX, "");
    return stored.empty() ? randomNextRewardProductID(name) : stored;
}

std::string AdsRewardDataManager::randomNextRewardProductID(const std::string& name) {
    AdsRewardItemData* prize = requirePrize(name, "no reward is drawn");
    if (prize == nullptr) {
        return std::string();
    }
    const std::vector<CSVItem*> pool = KVRManager::getInstance()->getUnpurchasedItemsByMode(prize->getMode());
    if (pool.empty()) {
        return std::string();
    }
    // Relies on the empty check above, since an empty pool would give -1. Three items give 2, so
    // the index is 0, 1 or 2.
    const int last = static_cast<int>(pool.size()) - 1;
    const std::string id = pool[static_cast<size_t>(engine::Chance::uniformInt(0, last))]->getID();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(prize->getKey() + REWARD_ID_SUFFIX, id);
    store->flush();
    return id;
}

void AdsRewardDataManager::clearCurrentRewardItemData(const std::string& name) {
    AdsRewardItemData* prize = requirePrize(name, "nothing is cleared");
    if (prize == nullptr) {
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(prize->getKey() + COUNT_SUFFIX, 0);
    store->flush();
    // The store screen purchases the collected item before calling this, so the draw sees the
    // catalogue after that purchase.
    randomNextRewardProductID(name);
}
