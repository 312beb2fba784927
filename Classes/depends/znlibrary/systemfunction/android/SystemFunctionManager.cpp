// The system-functions bridge and the native methods of com.common.android.systemfunction.ZNSystemFunction.
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"

#include <mutex>
#include <utility>

#include "depends/znlibrary/utils/FileUtility.h"
#include "depends/znlibrary/utils/SystemQuestions.h"

namespace {

// The source path the bridge's trace lines name.
constexpr const char* SOURCE_PATH =
    "jni/../../../Classes/depends/znlibrary/systemfunction/android/SystemFunctionManager_Android";

// The instance slot and its lock. Java threads reach the bridge too (registration, the results, destroy),
// also while the process exits, so both are made once and never destroyed, like every other bridge's
// instance: only a destroy asked by Java frees a bridge.
std::mutex& instanceMutex() {
    // A local static is set up once even when several threads arrive together, so they all get the
    // same mutex.
    static std::mutex* const mutex = new std::mutex();
    return *mutex;
}

std::shared_ptr<SystemFunctionManager>& instanceSlot() {
    static auto* const slot = new std::shared_ptr<SystemFunctionManager>();
    return *slot;
}

// The file helpers' two questions, answered by whichever bridge is current.
class BridgeQuestions : public SystemQuestions {
  public:
    BridgeQuestions() = default;
    virtual ~BridgeQuestions() = default;
    BridgeQuestions(const BridgeQuestions&) = delete;
    BridgeQuestions& operator=(const BridgeQuestions&) = delete;

    // The bridge is looked up at each question, so this object holds no pointer that a destroy
    // could leave behind. The lookup builds a bridge when there is none.
    std::string storagePath() override { return SystemFunctionManager::getInstance()->getSdCardPath(); }
    int32_t assetFileCount(const std::string& folder) override {
        return SystemFunctionManager::getInstance()->listAssetFiles(folder);
    }
};

// Handed to the file helpers for good, so it is never destroyed either.
BridgeQuestions& bridgeQuestions() {
    static auto* const questions = new BridgeQuestions();
    return *questions;
}

void trace(const char* operation) {
    JNIHelper::log("%s %s", SOURCE_PATH, operation);
}

// The Java methods in lookup order; `rating` is looked up twice, the second time for rateUs.
enum SystemMethod : size_t {
    // Each value is the index of its method in the constructor's list, counted from 0: RATE_US is
    // 14, and entry 14 there is the second "rating". A method added, removed or moved in one place
    // has to change in the other, or calls reach the wrong Java method.
    SEND_MAIL_BY_INTENT,
    POP_ALERT_DIALOG,
    MAKE_TOAST,
    SHOW_MORE_GAME,
    SHOW_PRIVACY,
    GO2_MARKET_DETAIL,
    RATING,
    CONTACT_US,
    SEND_EMAIL_AND_ASSET_PIC,
    SEND_EMAIL_AND_FILE_PIC,
    GET_SD_CARD_PATH,
    CHECK_NETWORK_AVAILABLE,
    IS_TABLET_AVAILABLE,
    DENSITY_SCALE,
    RATE_US,
    NEWS_BLAST,
    REFRESH_DCIM,
    LIST_ASSET_FILES,
    SET_MULTIPLE_TOUCH_ENABLED,
    CHECK_ALBUM_PERMISSION,
    IS_MULTIPLE_TOUCH_ENABLED,
    GET_APP_VERSION_STRING,
};

// The JNI signature of a method taking three Strings and returning nothing.
constexpr const char* THREE_TEXTS = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

SystemFunctionManager::SystemFunctionManager()
    : JavaBridge(
          "SystemFunctionManager",
          {
              {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V",
               "get Method SendEmail id Failed!"},
              {"popAlertDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
               "get Method popAlertDialog id Failed!"},
              {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
              {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
              {"showPrivacy", "()V", "get Method showPrivacy id Failed!"},
              {"go2MarketDetail", "()V", "get MethodGo2MarketDetail id Failed!"},
              {"rating", "()V", "get MethodRating id Failed!"},
              {"contactUs", "()V", "get MethodContactUs id Failed!"},
              {"sendEmailAndAssetPic", THREE_TEXTS, "get MethodSendEmailAndAssetPic id Failed!"},
              {"sendEmailAndFilePic", THREE_TEXTS, "get MethodSendEmailAndFilePic id Failed!"},
              {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
              {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
              {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!"},
              {"densityScale", "()F", "get MethodDensityScale id Failed!"},
              {"rating", "()V", "get MethodRateUs id Failed!"},
              {"newsBlast", "()V", "get MethodNewsBlast id Failed!"},
              {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
              {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!"},
              {"setMultipleTouchEnabled", "(Z)V", "get MethodSetMultipleTouchEnabled id Failed!"},
              {"checkAlbumPermission", "()V", "get MethodCheckPermission id Failed!"},
              {"isMultipleTouchEnabled", "()Z", "get MethodIsMultipleTouchEnabled id Failed!"},
              {"getAppVersionString", "()Ljava/lang/String;", "get MethodGetAppVersionString id Failed!"},
          }) {
    // acquire runs this constructor with the instance lock held. Nothing called from here may ask
    // for the instance, since that would lock the same mutex a second time on one thread.
    FileUtility::setSystemQuestions(&bridgeQuestions());
}

// Testing and filling the slot under one lock keeps two threads from building two bridges. The
// returned shared_ptr keeps the bridge alive for its holder even if another thread calls destroy
// meanwhile.
std::shared_ptr<SystemFunctionManager> SystemFunctionManager::acquire() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    std::shared_ptr<SystemFunctionManager>& slot = instanceSlot();
    if (slot == nullptr) {
        slot.reset(new SystemFunctionManager(), [](SystemFunctionManager* bridge) { delete bridge; });
    }
    return slot;
}

// The shared_ptr from acquire is gone on return, so the pointer lives only as long as the slot's
// own reference. On the engine thread it lasts through the running function, because destroy
// leaves the freeing to a later function there. Code on a Java thread uses acquire and holds the
// result.
SystemFunctionManager* SystemFunctionManager::getInstance() {
    return acquire().get();
}

void SystemFunctionManager::destroy() {
    std::shared_ptr<SystemFunctionManager> doomed;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        // The swap empties the slot, so the next acquire builds a new bridge. The old one leaves
        // the locked block still alive and is not destroyed under the lock.
        doomed.swap(instanceSlot());
    }
    if (doomed != nullptr) {
        // The function holds the last engine-side reference; running or dropping it frees the bridge there.
        postToEngineThread([doomed]() {});
    }
}

// A caller still waiting for the album answer hears false instead of nothing, since the answer can
// no longer find its callback here.
SystemFunctionManager::~SystemFunctionManager() {
    if (_albumCallback) {
        refuseLater(std::move(_albumCallback));
    }
}

void SystemFunctionManager::refuseLater(std::function<void(bool)> callback) {
    // Captures the callback and not the bridge, so it can be posted from the destructor and run
    // after the bridge is gone. Posting also means the caller does not hear the refusal inside its
    // own request.
    postToEngineThread([callback]() { callback(false); });
}

// Tests the Java object only, not the method ids. The operations call it first and return their
// fallback value when it is false.
bool SystemFunctionManager::ready(const char* operation) const {
    if (hasJavaObject()) {
        return true;
    }
    JNIHelper::log("SystemFunctionManager::%s() failed!", operation);
    return false;
}

bool SystemFunctionManager::init(JNIEnv* env, jobject object) {
    JNIHelper::log("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    // The object is kept only once every method is found: an earlier registration goes first, so a failed
    // one leaves no object behind (an earlier object with this class's method ids would be called wrongly).
    releaseJavaObject(env);
    // The steps run left to right and stop at the first failure. The object comes last and is what
    // ready() tests, so after a failed registration the operations are refused.
    return takeClass(env, object, "get RKSystemFunction class Failed!") && findMethods(env) &&
           takeObject(env, object, "Cache rkSFJava Failed!");
}

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    if (!ready("sendEmail")) {
        return;
    }
    callVoid(SEND_MAIL_BY_INTENT, subject, body);
}

void SystemFunctionManager::popAlertDialog(const char* message, const char* second) {
    if (!ready("popAlertDialog")) {
        return;
    }
    // The object can be present without this method's id; this case gets its own log line.
    if (!hasMethod(POP_ALERT_DIALOG)) {
        JNIHelper::log("pop error!MethodPopAlertDialog is null");
        return;
    }
    callVoid(POP_ALERT_DIALOG, message, second);
}

void SystemFunctionManager::makeToast(const char* message) {
    if (!ready("makeToast")) {
        return;
    }
    callVoid(MAKE_TOAST, message);
}

void SystemFunctionManager::showMoreGame() {
    if (!ready("showMoreGame")) {
        return;
    }
    callVoid(SHOW_MORE_GAME);
}

void SystemFunctionManager::showPrivacy() {
    if (!ready("showPrivacy")) {
        return;
    }
    callVoid(SHOW_PRIVACY);
}

void SystemFunctionManager::go2MarketDetail(std::function<void()> callback) {
    if (!ready("Go2MarketDetail")) {
        return;
    }
    // An empty callback leaves the one set earlier in place. The new one is stored before Java is
    // called, so a report that comes at once already finds it.
    if (callback) {
        _storeCallback.set(std::move(callback));
    }
    callVoid(GO2_MARKET_DETAIL);
}

void SystemFunctionManager::rating() {
    if (!ready("rating")) {
        return;
    }
    callVoid(RATING);
}

void SystemFunctionManager::rateUs() {
    if (!ready("rateUs")) {
        return;
    }
    callVoid(RATE_US);
}

void SystemFunctionManager::contactUs() {
    if (!ready("ContactUs")) {
        return;
    }
    callVoid(CONTACT_US);
}

void SystemFunctionManager::sendEmailAndAssetPic(std::string subject, std::string body, std::string picture) {
    if (!ready("sendEmailAndAssetPic")) {
        return;
    }
    callVoid(SEND_EMAIL_AND_ASSET_PIC, subject, body, picture);
}

void SystemFunctionManager::sendEmailAndFilePic(std::string subject, std::string body, std::string picture) {
    if (!ready("sendEmailAndFilePic")) {
        return;
    }
    callVoid(SEND_EMAIL_AND_FILE_PIC, subject, body, picture);
}

// Empty both without the Java object and when the call gives no value; the album save takes that
// as having no storage.
std::string SystemFunctionManager::getSdCardPath() {
    if (!ready("getSdCardPath")) {
        return std::string();
    }
    return callString(GET_SD_CARD_PATH).value_or(std::string());
}

// True stands both for a working network and for no answer, so only false tells the caller
// something certain.
bool SystemFunctionManager::checkNetworkAvailable() {
    if (!ready("checkNetworkAvailable")) {
        return true;
    }
    return callBoolean(CHECK_NETWORK_AVAILABLE).value_or(true);
}

bool SystemFunctionManager::isTabletAvailable() {
    if (!ready("isTabletAvailable")) {
        return true;
    }
    return callBoolean(IS_TABLET_AVAILABLE).value_or(true);
}

// A scale of 0 means that Java gave no answer, unless Java itself reports 0.
float SystemFunctionManager::densityScale() {
    if (!ready("densityScale")) {
        return 0.0f;
    }
    return callFloat(DENSITY_SCALE).value_or(0.0f);
}

void SystemFunctionManager::doNewsBlast() {
    if (!ready("doNewsBlast")) {
        return;
    }
    trace("doNewsBlast");
    callVoid(NEWS_BLAST);
}

void SystemFunctionManager::refreshDCIM(std::string path) {
    if (!ready("refreshDCIM")) {
        return;
    }
    trace("refreshDCIM");
    callVoid(REFRESH_DCIM, path);
}

// An empty folder and a missing answer both give 0; the caller cannot tell them apart.
int SystemFunctionManager::listAssetFiles(std::string folder) {
    if (!ready("listAssetFiles")) {
        return 0;
    }
    trace("listAssetFiles");
    return callInt(LIST_ASSET_FILES, folder).value_or(0);
}

void SystemFunctionManager::setMultipleTouchEnabled(bool enabled) {
    if (!ready("setMultipleTouchEnabled")) {
        return;
    }
    trace("setMultipleTouchEnabled");
    callVoid(SET_MULTIPLE_TOUCH_ENABLED, enabled);
}

bool SystemFunctionManager::isMultipleTouchEnabled() {
    if (!ready("isMultipleTouchEnabled")) {
        return false;
    }
    return callBoolean(IS_MULTIPLE_TOUCH_ENABLED).value_or(false);
}

std::string SystemFunctionManager::getAppVersionString() {
    if (!ready("getAppVersionString")) {
        return std::string();
    }
    return callString(GET_APP_VERSION_STRING).value_or(std::string());
}

// Only one callback waits at a time. It is stored, Java is asked, and checkAlbumPermissionResult
// later takes it out and runs it. A request that is replaced, or that never reaches Java, hears
// false through refuseLater, so a caller such as saveToAlbum is not left waiting.
void SystemFunctionManager::checkAlbumPermission(std::function<void(bool)> callback) {
    if (!ready("checkAlbumPermission")) {
        // No answer will ever come: the caller hears false on the next frame instead of waiting for ever.
        if (callback) {
            refuseLater(std::move(callback));
        }
        return;
    }
    if (_albumCallback) {
        refuseLater(std::move(_albumCallback));  // replaced: its save will not run
    }
    // Stored before Java is asked, so that the answer finds it. The assignment also overwrites
    // what the move above left in the member.
    _albumCallback = std::move(callback);
    if (!callVoid(CHECK_ALBUM_PERMISSION) && _albumCallback) {
        refuseLater(std::move(_albumCallback));  // Java was not asked, so it will not answer
        // A moved-from std::function may still hold something. Without this reset, a later request
        // or the destructor could refuse the same callback again.
        _albumCallback = nullptr;
    }
}

// Called on a Java thread. The work is posted because the waiting callback is set on the engine
// thread and has no lock; reading and clearing it there keeps it to one thread.
void SystemFunctionManager::checkAlbumPermissionResult(bool granted) {
    postToEngineThread([granted]() {
        // Looked up when the function runs, not captured, because the bridge that posted it may
        // have been freed by then. A new bridge with no request waiting ignores the answer.
        SystemFunctionManager* bridge = getInstance();
        std::function<void(bool)> waiting = std::move(bridge->_albumCallback);
        // Cleared before the callback runs, so a callback that asks for the permission again can
        // store its next one without it being wiped here.
        bridge->_albumCallback = nullptr;
        // After two requests in a row Java may answer twice: the first answer goes to the second
        // callback, the first having been refused when it was replaced, and the second answer
        // finds nothing to run.
        if (waiting) {
            waiting(granted);
        }
    });
}

// Runs the store callback directly on the calling Java thread, unlike the album answer, which is
// posted. A callback that touches engine objects has to post its own work.
void SystemFunctionManager::OnRatingResult() {
    _storeCallback.call();
}

extern "C" {

JNIEXPORT jboolean JNICALL
Java_com_common_android_systemfunction_ZNSystemFunction_nativeInit(JNIEnv* env, jobject object) {
    JNIHelper::log("%s", "Java_com_common_android_systemfunction_ZNSystemFunction_nativeInit");
    JNIHelper::getInstance()->init(env);
    // The shared_ptr from acquire lasts until the whole statement ends, so a destroy from another
    // thread cannot free the bridge during registration. After an earlier destroy this builds a
    // new bridge.
    return SystemFunctionManager::acquire()->init(env, object) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_common_android_systemfunction_ZNSystemFunction_nativeDestroy(JNIEnv*,
                                                                                             jobject) {
    // The bridge may outlive this call: the slot is emptied now, but the object is freed later on
    // the engine thread.
    SystemFunctionManager::destroy();
}

JNIEXPORT void JNICALL Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnRatingResult(JNIEnv*,
                                                                                                    jobject) {
    SystemFunctionManager::acquire()->OnRatingResult();
}

JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZNSystemFunction_nativeOnCheckAlbumPermissionResult(JNIEnv*, jobject,
                                                                                           jboolean granted) {
    // Only the value JNI_TRUE counts as granted. As above, the bridge is held until the call
    // returns.
    SystemFunctionManager::acquire()->checkAlbumPermissionResult(granted == JNI_TRUE);
}

}  // extern "C"
