// The armature data cache (see ArmatureDataManager.h).
#include "engine/skeleton/ArmatureDataManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Keeps parsed armatures in two maps that must agree: one from a file key to the names that file
// registered, one from a name to the shared data and its owning file. Adding parses a file before
// touching either map; removal walks the file's name list and drops those entries. Lookups hand
// out shared pointers, so data already given out outlives its removal.
ArmatureDataManager* s_instance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_instance) {
        s_instance = new ArmatureDataManager();
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Two spellings that resolve to the same file share one key; a path that resolves to nothing is
// its own key.
std::string ArmatureDataManager::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    const std::string key = keyFor(path);
    if (_files.count(key)) {
        return true;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("Cannot add the armature file %s: it does not exist.", path.c_str());
        return false;
    }
    const std::string folder = FileUtils::getFolderOf(path);
    auto armatures = parseArmatureFile(files->getStringFromFile(path), "the armature file " + path, folder);
    if (armatures.empty()) {
        return false;
    }
    // Stays valid while other entries of _files are reached below, since an unordered_map does not
    // move its elements on insertion.
    std::vector<std::string>& names = _files[key];
    for (auto& data : armatures) {
        auto previous = _armatures.find(data->name);
        if (previous != _armatures.end() && previous->second.file != key) {
            // Without this, removing the earlier file would also erase the armature that this file
            // now owns.
            std::vector<std::string>& owner = _files[previous->second.file];
            owner.erase(std::remove(owner.begin(), owner.end(), data->name), owner.end());
        }
        names.push_back(data->name);
        _armatures[data->name] = Entry{data, key};
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto file = _files.find(keyFor(path));
    if (file == _files.end()) {
        return;
    }
    for (const std::string& name : file->second) {
        _armatures.erase(name);
    }
    _files.erase(file);
}

bool ArmatureDataManager::hasArmatureFileInfo(const std::string& path) const {
    return _files.count(keyFor(path)) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second.data;
}

}  // namespace engine
