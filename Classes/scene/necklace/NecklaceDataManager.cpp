// The saved necklace designs: the list read once, each save's picture, the oldest dropped, the list file
// rewritten (atomically, by the file utilities) after every save.
#include "scene/necklace/NecklaceDataManager.h"

#include <cinttypes>
#include <cstdio>
#include <regex>

#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {

// Keeps the saved pictures and the list that names them in step: the constructor loads the list,
// the queries answer from memory, and saveCustomNecklace changes it. A save picks an unused name,
// writes the picture, drops the oldest entry when the list is full, appends the new name and
// writes the list back. Entries are bare file names and become paths through writablePath when a
// file is touched.
std::string writablePath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// Only names this store makes ("<digits>_source.png") are ever turned into a path to delete: a list
// written by another program may name anything.
bool isOwnPictureName(const std::string& name) {
    static const std::regex own("[0-9]+_source\\.png");
    // The whole name has to match: "12_source.png" passes, "../12_source.png" does not.
    return std::regex_match(name, own);
}

}  // namespace

NecklaceDataManager::NecklaceDataManager() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = writablePath(STORE_FILE);
    if (files->isFileExist(path)) {
        _designs = files->getValueVectorFromFile(path);
    }
}

NecklaceDataManager::~NecklaceDataManager() = default;

std::vector<std::string> NecklaceDataManager::getNecklaceSourceDatas() const {
    std::vector<std::string> names;
    names.reserve(_designs.size());
    for (const engine::Value& entry : _designs) {
        names.push_back(entry.asString());
    }
    return names;
}

int NecklaceDataManager::getCustomNecklaceCount() const {
    return static_cast<int>(_designs.size());
}

int64_t NecklaceDataManager::currentTimeMillis() {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    engine::Clock::timeOfDay(&seconds, &microseconds);
    // For 12 s and 345678 microseconds this gives 12000 + 345 = 12345; the division drops the
    // remainder.
    return seconds * 1000 + microseconds / 1000;
}

bool NecklaceDataManager::isListed(const std::string& name) const {
    for (const engine::Value& entry : _designs) {
        if (entry.asString() == name) {
            return true;
        }
    }
    return false;
}

std::string NecklaceDataManager::freeName() const {
    int64_t millis = currentTimeMillis();
    std::string name;
    // Both the list and the disk are asked, since a listed name may have lost its file and a file
    // may exist that the list does not name. If 1000 is taken, 1001 is tried next.
    do {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%" PRId64 "_source.png", millis++);
        name = buffer;
    } while (isListed(name) || engine::FileUtils::getInstance()->isFileExist(writablePath(name)));
    return name;
}

void NecklaceDataManager::saveCustomNecklace(engine::Image* image) {
    if (!image) {
        return;
    }
    const std::string name = freeName();
    const bool written = image->saveToFile(writablePath(name), false);
    // Released before the result is looked at, so a failed write gives the image back too.
    image->release();
    if (!written) {
        engine::log("NecklaceDataManager: the picture %s could not be written; it is not listed.",
                    name.c_str());
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (_designs.size() == static_cast<size_t>(MAX_DESIGNS)) {
        const std::string oldest = _designs.front().asString();
        if (isOwnPictureName(oldest)) {
            files->removeFile(writablePath(oldest));
        }
        // The entry goes even when its file was left alone for a foreign name: six entries become
        // five, and the new one makes six again.
        _designs.erase(_designs.begin());
    }
    _designs.emplace_back(name);
    // On failure the new name stays in memory, and the next save writes the whole list again.
    if (!files->writeValueVectorToFile(_designs, writablePath(STORE_FILE))) {
        engine::log("NecklaceDataManager: the list %s could not be written.", STORE_FILE);
    }
}

engine::RenderTexture* NecklaceDataManager::captureIconImage(engine::Node* node) {
    engine::RenderTexture* texture =
        engine::RenderTexture::create(ICON_SIZE, ICON_SIZE, engine::Texture2D::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DEPTH24_STENCIL8);
    if (!texture) {
        return nullptr;
    }
    texture->begin();
    if (node) {
        texture->visitAsRoot(node);
    }
    texture->end();
    texture->setAntiAliasTexParameters();
    return texture;
}
