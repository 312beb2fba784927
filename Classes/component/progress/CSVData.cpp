// A table row as a column map, and its stored unlock flag.
#include "component/progress/CSVData.h"

#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Check.h"
#include "engine/platform/UserDefault.h"

// Turns one table row into a name-to-cell map and keeps an unlock flag in UserDefault, apart from
// the map. The constructor fills the map at once, while the header row and start column are still
// 0 and a derived class's initData override is not yet reachable. Later reads of cells go to the
// map alone, and the flag is looked up under the key the derived row supplies.
CSVData::CSVData(CSVParse* parse, uint32_t row) {
    initData(parse, row);
}

void CSVData::initData(CSVParse* parse, uint32_t row) {
    ENGINE_CHECK(parse != nullptr, "A table row cannot be read from a missing table.");
    // Both are signed and settable; cast to a 32-bit unsigned value, -1 would become 4294967295.
    if (_typeRow < 0 || _startCols < 0) {
        return;
    }
    const auto headerRow = static_cast<uint32_t>(_typeRow);
    // Past the end of the header row every cell reads "", which ends the walk.
    for (auto column = static_cast<uint64_t>(_startCols); column <= parse->getCols(); ++column) {
        const std::string name = parse->getData(headerRow, static_cast<uint32_t>(column));
        if (name.empty()) {
            break;
        }
        insertData(name, parse->getDatas(row, name.c_str()));
    }
}

std::string CSVData::getData(const std::string& column) const {
    auto found = _rowData.find(column);
    return found == _rowData.end() ? std::string() : found->second;
}

bool CSVData::isContainData(const std::string& column) const {
    return _rowData.count(column) != 0;
}

void CSVData::insertData(const std::string& column, const std::string& value) {
    _rowData[column] = value;
}

std::string CSVData::refreshField(const std::string& column, std::string& field) const {
    field = getData(column);
    return field;
}

void CSVData::storeField(const std::string& column, std::string& field, const std::string& value) {
    // Field and map change together, so a later refreshField reads the new value back and not the
    // old cell.
    field = value;
    insertData(column, value);
}

void CSVData::purchase() {
    storeFlag(true);
}

void CSVData::unPurchase() {
    storeFlag(false);
}

bool CSVData::isPurchase() {
    return engine::UserDefault::getInstance()->getBoolForKey(getKey(), false);
}

void CSVData::storeFlag(bool unlocked) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(getKey(), unlocked);
    store->flush();
}
