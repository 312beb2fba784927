// Name resolution and reads through the engine's file utilities (safe from worker threads once the search
// paths are set); saved images are written atomically.
#include "engine/render/AssetFile.h"

#include "engine/platform/FileUtils.h"

namespace engine {

std::string resolveAssetPath(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    if (name.empty() || !files->isFileExist(name)) {
        return "";
    }
    return files->fullPathForFilename(name);
}

bool readAssetFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FileUtils* files = FileUtils::getInstance();
    const Data data = files->getDataFromFile(path);
    if (data.isNull()) {
        return files->getFileSize(path) == 0;  // an empty file is read: no bytes
    }
    bytes.assign(data.getBytes(), data.getBytes() + data.getSize());
    return true;
}

bool writeAssetFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return FileUtils::writeBytesAtomically(bytes.data(), bytes.size(), path);
}

}  // namespace engine
