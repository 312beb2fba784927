// The catalogue row: cached copies of its seven columns over the row map.
#include "component/progress/CSVItem.h"

namespace {
// Gives one catalogue row named accessors over its text columns. The base class is built from the
// table and row number, and the constructor then fills a member copy of each of the seven columns.
// Getters and setters hand the column name and its copy together to the base class's helpers, so
// name and member must stay paired the same way in all three places. getKey() in the header
// differs: it returns the id copy without a fresh read.
constexpr const char* ID = "id";
constexpr const char* MODE = "mode";
constexpr const char* SORT = "sort";
constexpr const char* TYPE = "type";
constexpr const char* COIN = "coin";
constexpr const char* ICON_URL = "icon_url";
constexpr const char* RES = "res";
}  // namespace

CSVItem* CSVItem::create(CSVParse* parse, uint32_t row) {
    if (parse == nullptr) {
        return nullptr;
    }
    auto* item = new CSVItem(parse, row);
    item->autorelease();
    return item;
}

// The base is constructed before the members, so the row is in place when getData fills the
// copies.
CSVItem::CSVItem(CSVParse* parse, uint32_t row)
    : CSVData(parse, row),
      _id(getData(ID)),
      _mode(getData(MODE)),
      _sort(getData(SORT)),
      _type(getData(TYPE)),
      _coin(getData(COIN)),
      _iconUrl(getData(ICON_URL)),
      _res(getData(RES)) {}

std::string CSVItem::getID() {
    return refreshField(ID, _id);
}
void CSVItem::setID(const std::string& value) {
    storeField(ID, _id, value);
}
std::string CSVItem::getMode() {
    return refreshField(MODE, _mode);
}
void CSVItem::setMode(const std::string& value) {
    storeField(MODE, _mode, value);
}
std::string CSVItem::getSort() {
    return refreshField(SORT, _sort);
}
void CSVItem::setSort(const std::string& value) {
    storeField(SORT, _sort, value);
}
std::string CSVItem::getType() {
    return refreshField(TYPE, _type);
}
void CSVItem::setType(const std::string& value) {
    storeField(TYPE, _type, value);
}
std::string CSVItem::getCoin() {
    return refreshField(COIN, _coin);
}
void CSVItem::setCoin(const std::string& value) {
    storeField(COIN, _coin, value);
}
std::string CSVItem::getIconUrl() {
    return refreshField(ICON_URL, _iconUrl);
}
void CSVItem::setIconUrl(const std::string& value) {
    storeField(ICON_URL, _iconUrl, value);
}
std::string CSVItem::getRes() {
    return refreshField(RES, _res);
}
void CSVItem::setRes(const std::string& value) {
    storeField(RES, _res, value);
}
