// The system-functions bridge. Until the Java object registers, every operation takes its fallback.
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"

#include <utility>

#include "depends/znlibrary/utils/FileUtility.h"
#include "depends/znlibrary/utils/SystemQuestions.h"
#include "engine/platform/AndroidLog.h"
#include "engine/platform/EngineThread.h"

namespace {

// Guards the instance pointer: Java threads reach the bridge too (registration, the results, destroy).
std::mutex s_instanceMutex;
std::shared_ptr<SystemFunctionManager> s_instance;

// The file helpers' two questions, answered by whichever bridge is current.
class BridgeQuestions : public SystemQuestions {
  public:
    BridgeQuestions() = default;
    virtual ~BridgeQuestions() = default;
    BridgeQuestions(const BridgeQuestions&) = delete;
    BridgeQuestions& operator=(const BridgeQuestions&) = delete;

    std::string storagePath() override { return SystemFunctionManager::getInstance()->getSdCardPath(); }
    int32_t assetFileCount(const std::string& folder) override {
        return SystemFunctionManager::getInstance()->listAssetFiles(folder);
    }
};

BridgeQuestions s_questions;

#define BRIDGE_LOG(...) ::engine::androidLogPrint(::engine::ANDROID_LOG_ERROR, "from jni", __VA_ARGS__)

}  // namespace

std::shared_ptr<SystemFunctionManager> SystemFunctionManager::acquire() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (s_instance == nullptr) {
        s_instance.reset(new SystemFunctionManager(), [](SystemFunctionManager* bridge) { delete bridge; });
    }
    return s_instance;
}

SystemFunctionManager* SystemFunctionManager::getInstance() {
    return acquire().get();
}

void SystemFunctionManager::destroy() {
    std::shared_ptr<SystemFunctionManager> doomed;
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        doomed.swap(s_instance);
    }
    if (doomed != nullptr) {
        // The function holds the last engine-side reference; running or dropping it frees the bridge there.
        engine::EngineThread::post([doomed]() {});
    }
}

SystemFunctionManager::SystemFunctionManager() {
    FileUtility::setSystemQuestions(&s_questions);
}

SystemFunctionManager::~SystemFunctionManager() {
    if (_albumCallback) {
        refuseLater(std::move(_albumCallback));
    }
}

void SystemFunctionManager::refuseLater(std::function<void(bool)> callback) {
    engine::EngineThread::post([callback]() { callback(false); });
}

void SystemFunctionManager::sendEmail(const char*, const char*) {
    BRIDGE_LOG("SystemFunctionManager::sendEmail() failed!");
}

void SystemFunctionManager::popAlertDialog(const char*, const char*) {
    BRIDGE_LOG("SystemFunctionManager::popAlertDialog() failed!");
}

void SystemFunctionManager::makeToast(const char*) {
    BRIDGE_LOG("SystemFunctionManager::makeToast() failed!");
}

void SystemFunctionManager::showMoreGame() {
    BRIDGE_LOG("SystemFunctionManager::showMoreGame() failed!");
}

void SystemFunctionManager::showPrivacy() {
    BRIDGE_LOG("SystemFunctionManager::showPrivacy() failed!");
}

void SystemFunctionManager::go2MarketDetail(std::function<void()>) {
    BRIDGE_LOG("SystemFunctionManager::Go2MarketDetail() failed!");
}

void SystemFunctionManager::rating() {
    BRIDGE_LOG("SystemFunctionManager::rating() failed!");
}

void SystemFunctionManager::rateUs() {
    BRIDGE_LOG("SystemFunctionManager::rateUs() failed!");
}

void SystemFunctionManager::contactUs() {
    BRIDGE_LOG("SystemFunctionManager::ContactUs() failed!");
}

void SystemFunctionManager::sendEmailAndAssetPic(std::string, std::string, std::string) {
    BRIDGE_LOG("SystemFunctionManager::sendEmailAndAssetPic() failed!");
}

void SystemFunctionManager::sendEmailAndFilePic(std::string, std::string, std::string) {
    BRIDGE_LOG("SystemFunctionManager::sendEmailAndFilePic() failed!");
}

std::string SystemFunctionManager::getSdCardPath() {
    BRIDGE_LOG("SystemFunctionManager::getSdCardPath() failed!");
    return std::string();
}

bool SystemFunctionManager::checkNetworkAvailable() {
    BRIDGE_LOG("SystemFunctionManager::checkNetworkAvailable() failed!");
    return true;
}

bool SystemFunctionManager::isTabletAvailable() {
    BRIDGE_LOG("SystemFunctionManager::isTabletAvailable() failed!");
    return true;
}

float SystemFunctionManager::densityScale() {
    BRIDGE_LOG("SystemFunctionManager::densityScale() failed!");
    return 0.0f;
}

void SystemFunctionManager::doNewsBlast() {
    BRIDGE_LOG("SystemFunctionManager::doNewsBlast() failed!");
}

void SystemFunctionManager::refreshDCIM(std::string) {
    BRIDGE_LOG("SystemFunctionManager::%s() failed!", "refreshDCIM");
}

int SystemFunctionManager::listAssetFiles(std::string) {
    BRIDGE_LOG("SystemFunctionManager::%s() failed!", "listAssetFiles");
    return 0;
}

void SystemFunctionManager::setMultipleTouchEnabled(bool) {
    BRIDGE_LOG("SystemFunctionManager::%s() failed!", "setMultipleTouchEnabled");
}

bool SystemFunctionManager::isMultipleTouchEnabled() {
    BRIDGE_LOG("SystemFunctionManager::%s() failed!", "isMultipleTouchEnabled");
    return false;
}

std::string SystemFunctionManager::getAppVersionString() {
    BRIDGE_LOG("SystemFunctionManager::getAppVersionString() failed!");
    return std::string();
}

void SystemFunctionManager::checkAlbumPermission(std::function<void(bool)> callback) {
    BRIDGE_LOG("SystemFunctionManager::checkAlbumPermission() failed!");
    // Without a Java side no answer will ever come: the caller hears false on the next frame instead of
    // waiting for ever.
    if (callback) {
        refuseLater(std::move(callback));
    }
}

void SystemFunctionManager::checkAlbumPermissionResult(bool granted) {
    engine::EngineThread::post([granted]() {
        std::function<void(bool)> waiting = std::move(getInstance()->_albumCallback);
        getInstance()->_albumCallback = nullptr;
        if (waiting) {
            waiting(granted);
        }
    });
}

void SystemFunctionManager::OnRatingResult() {
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(_storeCallbackMutex);
        callback = _storeCallback;
    }
    if (callback) {
        callback();
    }
}
