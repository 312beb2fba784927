// The system-functions facade and the album save it runs once the permission is answered.
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"
#include "depends/znlibrary/utils/FileUtility.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"

namespace {

// Settings key of the path of the last picture saved to the album.
constexpr const char* SHARE_PATH_KEY = "ShareAndroid";

// Asked for again at each use and not stored, so after a destroy the facade reaches the new
// bridge.
SystemFunctionManager* bridge() {
    return SystemFunctionManager::getInstance();
}

// "<storage>/<folder>/<wall-clock milliseconds>.jpg"; a later millisecond when a picture already has that
// name, so two saves within one millisecond keep both pictures.
std::string albumPicturePath(const std::string& directory) {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    engine::Clock::timeOfDay(&seconds, &microseconds);
    // 1700000000 seconds and 123456 microseconds give 1700000000123; the part below a millisecond
    // is cut off.
    int64_t millis = seconds * 1000 + microseconds / 1000;
    std::string path;
    do {
        char name[32];
        // The name uses the present value and the increment prepares the next try: if
        // 1700000000123.jpg exists, the loop goes on to 1700000000124.jpg. The longest 64-bit
        // number with its sign, the ending and the closing zero takes 25 characters, so the buffer
        // holds it.
        std::snprintf(name, sizeof(name), "%" PRId64 ".jpg", millis++);
        path = directory + "/" + name;
    } while (FileUtility::isFileExist(path));
    return path;
}

// The save that runs on the engine thread once the album permission is answered.
void saveGranted(engine::Image* image, const std::function<void(bool)>& callback, const std::string& folder) {
    ZNSystemFunction system;
    const std::string storage = system.getSDCardPath();
    // An empty path would make the directory "/<folder>", at the root of the file system.
    if (storage.empty()) {
        engine::log("ZNSystemFunction::saveToAlbum: no storage path, so the picture is not saved.");
        callback(false);
        return;
    }
    const std::string directory = storage + "/" + folder;
    FileUtility::createDirectory(directory.c_str());
    const std::string path = albumPicturePath(system.getSDCardPath() + "/" + folder);
    engine::UserDefault::getInstance()->setStringForKey(SHARE_PATH_KEY, path);
    // A null image counts as not saved; the test comes first, so saveToFile is not called on null.
    const bool saved = image != nullptr && image->saveToFile(path, true);
    callback(saved);
    system.refreshDCIM(path);
}

}  // namespace

void ZNSystemFunction::sendEmail(const char* subject, const char* body) {
    bridge()->sendEmail(subject, body);
}

void ZNSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* picture) {
    bridge()->sendEmailAndFilePic(subject, body, picture);
}

void ZNSystemFunction::popAlertDialog(const char* message, const char* second) {
    bridge()->popAlertDialog(message, second);
}

bool ZNSystemFunction::checkNetworkAvailable() {
    return bridge()->checkNetworkAvailable();
}

// True also when the Java side cannot answer.
bool ZNSystemFunction::isTablet() {
    return bridge()->isTabletAvailable();
}

void ZNSystemFunction::saveToAlbum(engine::Image* image, std::function<void(bool)> callback,
                                   std::string folder) {
    // The step holds the image until it has run (or been dropped).
    std::shared_ptr<engine::Image> held(image, [](engine::Image* picture) {
        // A shared_ptr built from a null pointer with its own deleter still runs that deleter, so
        // a null image does arrive here.
        if (picture != nullptr) {
            picture->release();
        }
    });
    // Pairs with the release in the deleter: the shared_ptr itself adds no engine reference. It is
    // taken before the permission request because the answer comes later, when the caller may have
    // released its own.
    if (image != nullptr) {
        image->retain();
    }
    // The step captures copies of everything it needs and nothing of this object, which is often a
    // local of the caller and gone by the time the answer comes.
    bridge()->checkAlbumPermission([held, callback, folder](bool granted) {
        // An empty callback becomes one that does nothing, so saveGranted can call it without
        // testing.
        std::function<void(bool)> report = callback ? callback : [](bool) {};
        if (!granted) {
            report(false);
            return;
        }
        saveGranted(held.get(), report, folder);
    });
}

int ZNSystemFunction::listAssetFiles(const std::string& folder) {
    return bridge()->listAssetFiles(folder);
}

void ZNSystemFunction::showMoreGame() {
    bridge()->showMoreGame();
}

void ZNSystemFunction::showPrivacy() {
    bridge()->showPrivacy();
}

void ZNSystemFunction::showNewsBlast(NewsBlastMode /*mode*/) {
    engine::log("%s", "virtual void ZNSystemFunction::showNewsBlast(NewsBlastMode)");
    bridge()->doNewsBlast();
}

void ZNSystemFunction::makeToast(const char* /*message*/) {}

void ZNSystemFunction::refreshDCIM(const std::string& path) {
    engine::log("%s", "virtual void ZNSystemFunction::refreshDCIM(const string&)");
    bridge()->refreshDCIM(path);
}

void ZNSystemFunction::rateUs() {
    bridge()->rateUs();
}

void ZNSystemFunction::rating() {
    bridge()->rating();
}

void ZNSystemFunction::go2MarketDetail(std::function<void()> callback) {
    bridge()->go2MarketDetail(std::move(callback));
}

void ZNSystemFunction::contactUs() {
    bridge()->contactUs();
}

// 0 when the Java side cannot answer, so a caller that divides by the scale has to test it.
float ZNSystemFunction::densityScale() {
    return bridge()->densityScale();
}

void ZNSystemFunction::setMultipleTouchEnabled(bool enabled) {
    bridge()->setMultipleTouchEnabled(enabled);
}

// False also when the Java side cannot answer.
bool ZNSystemFunction::isMultipleTouchEnabled() {
    return bridge()->isMultipleTouchEnabled();
}

// Empty when the Java side cannot answer.
std::string ZNSystemFunction::getAppVersionString() {
    return bridge()->getAppVersionString();
}

std::string ZNSystemFunction::getSDCardPath() {
    return bridge()->getSdCardPath();
}
