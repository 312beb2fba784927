// The catalogue row: cached copies of its seven columns over the row map.
#include "component/progress/CSVItem.h"

namespace {
constexpr const char* kId = "id";
constexpr const char* kMode = "mode";
constexpr const char* kSort = "sort";
constexpr const char* kType = "type";
constexpr const char* kCoin = "coin";
constexpr const char* kIconUrl = "icon_url";
constexpr const char* kRes = "res";
}  // namespace

CSVItem* CSVItem::create(CSVParse* parse, uint32_t row) {
    if (parse == nullptr) {
        return nullptr;
    }
    auto* item = new CSVItem(parse, row);
    item->autorelease();
    return item;
}

CSVItem::CSVItem(CSVParse* parse, uint32_t row)
    : CSVData(parse, row),
      _id(getData(kId)),
      _mode(getData(kMode)),
      _sort(getData(kSort)),
      _type(getData(kType)),
      _coin(getData(kCoin)),
      _iconUrl(getData(kIconUrl)),
      _res(getData(kRes)) {}

std::string CSVItem::getID() {
    return refreshField(kId, _id);
}
void CSVItem::setID(const std::string& value) {
    storeField(kId, _id, value);
}
std::string CSVItem::getMode() {
    return refreshField(kMode, _mode);
}
void CSVItem::setMode(const std::string& value) {
    storeField(kMode, _mode, value);
}
std::string CSVItem::getSort() {
    return refreshField(kSort, _sort);
}
void CSVItem::setSort(const std::string& value) {
    storeField(kSort, _sort, value);
}
std::string CSVItem::getType() {
    return refreshField(kType, _type);
}
void CSVItem::setType(const std::string& value) {
    storeField(kType, _type, value);
}
std::string CSVItem::getCoin() {
    return refreshField(kCoin, _coin);
}
void CSVItem::setCoin(const std::string& value) {
    storeField(kCoin, _coin, value);
}
std::string CSVItem::getIconUrl() {
    return refreshField(kIconUrl, _iconUrl);
}
void CSVItem::setIconUrl(const std::string& value) {
    storeField(kIconUrl, _iconUrl, value);
}
std::string CSVItem::getRes() {
    return refreshField(kRes, _res);
}
void CSVItem::setRes(const std::string& value) {
    storeField(kRes, _res, value);
}
