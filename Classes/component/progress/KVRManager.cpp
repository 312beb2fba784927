// The catalogue's lookups, the unlock flags, the wallet and the SDK forwarders.
#include "component/progress/KVRManager.h"

#include <limits>
#include <map>
#include <set>

#include "component/progress/TableNumber.h"
#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/tolm/TolmBridge.h"
#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Check.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {

const std::string VGC_KEY = "data_key_vgc";
// Used only to check the header in reportTableFaults(): a name added here gets a log line when its
// column is absent, but makes no code read it.
const char* const COLUMNS[] = {"id", "mode", "sort", "type", "coin", "icon_url", "res"};
constexpr const char* PROMOTION_SWITCH = "gamecenter";

}  // namespace

KVRManager* KVRManager::getInstance() {
    return InstanceSlot<KVRManager, AtExit::FREE>::get([] { return new KVRManager(); });
}

// A pointer kept from an earlier getInstance() must not be used after this.
void KVRManager::destroyInstance() {
    InstanceSlot<KVRManager, AtExit::FREE>::drop();
}

KVRManager::KVRManager() : _tolm(TolmBridge::getInstance()) {}

KVRManager::~KVRManager() = default;

// --- catalogue ------------------------------------------------------------------------------------------

void KVRManager::initConfig(const std::string& path) {
    // Emptied before the file is opened, so a failed load does not leave the rows of an earlier
    // catalogue behind.
    clearDatas();
    CSVParse* parse = CSVParse::create(path.c_str(), false);
    ENGINE_CHECK(parse != nullptr,
                 "The item catalogue \"%s\" cannot be read: the catalogue is empty and every item is free.",
                 path.c_str());
    // Row 0 is the header. A table with only a header, or with no rows, adds nothing.
    for (uint64_t row = 1; row < parse->getRows(); ++row) {
        _items.pushBack(CSVItem::create(parse, static_cast<uint32_t>(row)));
    }
    reportTableFaults(path, parse);
}

void KVRManager::reportTableFaults(const std::string& path, CSVParse* parse) {
    // The columns the rows can see: the header up to its first empty cell.
    std::set<std::string> header;
    for (uint32_t column = 0; column < parse->getCols(); ++column) {
        const std::string name = parse->getData(0, column);
        if (name.empty()) {
            break;
        }
        header.insert(name);
    }
    for (const char* column : COLUMNS) {
        if (header.count(column) == 0) {
            engine::log(
                "The item catalogue \"%s\" has no column \"%s\" before the first gap in its header: its "
                "cells read as empty.",
                path.c_str(), column);
        }
    }

    std::map<std::string, size_t> firstRowOfId;
    for (size_t i = 0; i < _items.size(); ++i) {
        CSVItem* item = _items.at(i);
        // The header is not among the items, so the item at position 0 is row 1 of the file.
        const size_t row = i + 1;
        const std::string id = item->getID();
        if (id.empty()) {
            engine::log(
                "The item catalogue \"%s\" has no id at row %zu: its unlock flag is stored under an empty "
                "key.",
                path.c_str(), row);
        } else if (!firstRowOfId.emplace(id, row).second) {
            // emplace() leaves an existing entry alone, so the map still names the first row: the
            // ids a, b, a log row 3 with row 1 as the first.
            engine::log(
                "The item catalogue \"%s\" repeats the id \"%s\" at row %zu (first at row %zu): the rows "
                "share one unlock flag and a lookup by id finds the first.",
                path.c_str(), id.c_str(), row, firstRowOfId[id]);
        }
        bool numeric = false;
        const std::string type = item->getType();
        table::leadingInteger(type, &numeric);
        // An empty cell is passed over without a log line; only text that does not start with a
        // number is named. The star value below is treated the same way.
        if (!type.empty() && !numeric) {
            engine::log(
                "The item catalogue \"%s\" has the lock kind \"%s\" at row %zu, which is not a number: the "
                "item is free.",
                path.c_str(), type.c_str(), row);
        }
        const std::string coin = item->getCoin();
        table::leadingInteger(coin, &numeric);
        if (!coin.empty() && !numeric) {
            engine::log(
                "The item catalogue \"%s\" has the star value \"%s\" at row %zu, which is not a number: it "
                "counts as 0.",
                path.c_str(), coin.c_str(), row);
        }
    }
}

CSVItem* KVRManager::findCSVItem(const std::string& sort, int64_t index) const {
    int64_t seen = 0;
    for (CSVItem* item : _items) {
        // seen grows only on rows of the sort, since the first test fails for the others. Index 3
        // answers the third match; index 0 or -1 is met by the first, where seen is 1. An index
        // past the last match answers null.
        if (item->getSort() == sort && ++seen >= index) {
            return item;
        }
    }
    return nullptr;
}

CSVItem* KVRManager::findCSVItem(const std::string& id) const {
    for (CSVItem* item : _items) {
        if (item->getID() == id) {
            return item;
        }
    }
    return nullptr;
}

int KVRManager::isFree(const std::string& sort, int64_t index) const {
    CSVItem* item = findCSVItem(sort, index);
    // A missing row and an unlocked one give the same 0; a caller that must tell them apart has to
    // use findCSVItem().
    if (item == nullptr || item->isPurchase()) {
        return 0;
    }
    const int kind = table::leadingInt(item->getType());
    // Kind 3 marks the rows getUnpurchasedItemsByMode() hands out as prizes. They answer 0 here
    // even while still locked, so 0 does not prove that the row is unlocked.
    return kind == 0 || kind == 3 ? 0 : kind;
}

// Sets the flag without looking at the lock kind or calling addVGC(): paying is up to the caller.
void KVRManager::purchase(const std::string& sort, int64_t index) {
    if (CSVItem* item = findCSVItem(sort, index)) {
        item->purchase();
    }
}

void KVRManager::purchase(const std::string& id) {
    if (CSVItem* item = findCSVItem(id)) {
        item->purchase();
    }
}

void KVRManager::unPurchaseAll(int type) {
    for (CSVItem* item : _items) {
        // A flag that is not set already reads as locked: only the unlocks of the last run are written.
        if (table::leadingInt(item->getType()) == type && item->isPurchase()) {
            item->unPurchase();
        }
    }
}

std::vector<CSVItem*> KVRManager::getUnpurchasedItems(const std::string& sort) const {
    std::vector<CSVItem*> rows;
    for (CSVItem* item : _items) {
        // Only the unlock flag decides here; the lock kind that isFree() looks at plays no part.
        if (item->getSort() == sort && !item->isPurchase()) {
            rows.push_back(item);
        }
    }
    return rows;
}

bool KVRManager::isCurrentTypePurchased(const std::string& sort) const {
    return getUnpurchasedItems(sort).empty();
}

std::vector<CSVItem*> KVRManager::getAllUnpurchasedItems() const {
    std::vector<CSVItem*> rows;
    for (CSVItem* item : _items) {
        // The type is compared as text, not as a number, so a row with an empty type stays in the
        // list. "tool" anywhere in the sort leaves the row out, as in "tool_1".
        if (!item->isPurchase() && item->getType() != "0" &&
            item->getSort().find("tool") == std::string::npos) {
            rows.push_back(item);
        }
    }
    return rows;
}

std::vector<CSVItem*> KVRManager::getUnpurchasedItemsByMode(const std::string& mode) const {
    std::vector<CSVItem*> rows;
    for (CSVItem* item : _items) {
        // Also a text comparison: the cell must be "3" and nothing else, while isFree() reads the
        // same cell as a number.
        if (item->getMode() == mode && item->getType() == "3" && !item->isPurchase()) {
            rows.push_back(item);
        }
    }
    return rows;
}

// --- star wallet ----------------------------------------------------------------------------------------

int KVRManager::getTotalVGC() const {
    return engine::UserDefault::getInstance()->getIntegerForKey(VGC_KEY, 0);
}

void KVRManager::addVGC(int n) {
    const int total = getTotalVGC();
    // Added in 64 bits, because the int sum could overflow before it was checked.
    const int64_t sum = static_cast<int64_t>(total) + n;
    int stored = static_cast<int>(sum);
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) {
        // A sum outside the range is far from 0, so its sign tells which end was passed:
        // 2147483600 + 100 is 2147483700 and is stored as 2147483647.
        stored = sum > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        engine::log(
            "The star total %d cannot take %d more stars without leaving the int range: it stops at %d.",
            total, n, stored);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(VGC_KEY, stored);
    store->flush();
}

int KVRManager::getVGC(const std::string& sort, int64_t index) const {
    CSVItem* item = findCSVItem(sort, index);
    if (item == nullptr || item->isPurchase()) {
        return 0;
    }
    const std::string coin = item->getCoin();
    if (coin.empty()) {
        return 0;
    }
    const int value = table::leadingInt(coin);
    // A reward is paid half of the time; prices and 0 are answered as they are, without a draw.
    if (value > 0 && engine::Chance::uniformInt(0, 99) >= 50) {
        return 0;
    }
    return value;
}

// --- the maker's SDK ------------------------------------------------------------------------------------

bool KVRManager::getSwitchState(const std::string& name) const {
    return _tolm->getSwitchState(name);
}

bool KVRManager::showRatingntrance() const {
    return _tolm->showRatingntrance();
}

void KVRManager::showOppoMoreGame() const {
    _tolm->showOppoMoreGame();
}

void KVRManager::showUserCenter() const {
    _tolm->showUserCenter();
}

bool KVRManager::promotionAllowed() const {
    return getSwitchState(PROMOTION_SWITCH);
}

void KVRManager::showPromotion() const {
    // The switch is read at every call and not kept, so a change of it takes effect at the next
    // call.
    if (promotionAllowed()) {
        _tolm->showPromotion();
    }
}

void KVRManager::setPromotionViewPosition(bool flag, float x, float y) const {
    if (promotionAllowed()) {
        _tolm->setPromotionViewPosition(flag, x, y);
    }
}

void KVRManager::setPromotionVisiable(bool flag, bool visible) const {
    // The switch holds for hiding as well as for showing: while it is off, neither reaches the
    // SDK.
    if (promotionAllowed()) {
        _tolm->setPromotionVisible(flag, visible);
    }
}
