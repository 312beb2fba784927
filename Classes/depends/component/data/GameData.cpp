// The shared game state: the default-clothes table and the clothing index maps.
// Cells are read as the C library's atoi does (leading white space, a sign, digits; 0 without any).
#include "depends/component/data/GameData.h"

#include <cstdlib>

#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

GameData::~GameData() {
    engine::clearRetained(_makeUpSprite);
}

void GameData::setMakeUpSprite(engine::Sprite* sprite) {
    engine::setRetained(_makeUpSprite, sprite);
}

void GameData::clearMakeUpSprite() {
    engine::clearRetained(_makeUpSprite);
}

void GameData::initConfig(const std::string& path) {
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
    for (uint32_t column = 1;; ++column) {
        std::string name = reader->getData(0, column);
        if (name.empty()) {
            break;
        }
        _typeNames.push_back(name);
    }
    for (uint64_t row = 1; row < reader->getRows(); ++row) {
        uint32_t r = static_cast<uint32_t>(row);
        int32_t model = std::atoi(reader->getDatas(r, "modelId"));
        for (const std::string& type : _typeNames) {
            int64_t value = std::atoi(reader->getDatas(r, type.c_str()));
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

int64_t GameData::getIndexByType(const std::string& typeName) const {
    auto model = _indexes.find(_modeId);
    if (model == _indexes.end()) {
        return 1;
    }
    auto entry = model->second.find(typeName);
    return entry == model->second.end() ? 1 : entry->second;
}

GameData::IndexMap GameData::getCurModelIndexMap() const {
    auto model = _indexes.find(_modeId);
    return model == _indexes.end() ? IndexMap() : model->second;
}

void GameData::resetModelIndex(int32_t modelId) {
    auto current = _indexes.find(modelId);
    if (current != _indexes.end()) {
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
