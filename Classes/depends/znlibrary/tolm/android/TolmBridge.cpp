// The SDK bridge over JNI: the QVTolm object's references and method ids on the bridge frame, the calls the
// game makes and the registration export. Every line goes to the Android log at error priority under
// "from jni".
#include "depends/znlibrary/tolm/TolmBridge.h"

#include <jni.h>

#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/jni/JavaBridge.h"

class TolmBridge::Java : public JavaBridge {
  public:
    // The lookup order of registration.
    enum Method {
        SHOW_RATING_ENTRANCE,
        SHOW_MORE_GAME,
        SHOW_USER_CENTER,
        GET_SWITCH_STATE,
        SHOW_PROMOTION,
        SET_PROMOTION_VIEW_POSITION,
        SET_PROMOTION_VISIBLE,
    };

    // Made by the first of the bridge and the registration, never freed by the game.
    static Java* instance() {
        return InstanceSlot<Java, AtExit::KEEP>::get([] { return new Java(); });
    }
    static void destroyInstance() { InstanceSlot<Java, AtExit::KEEP>::drop(); }

    bool init(JNIEnv* env, jobject sdk) {
        return registerJavaObject(env, sdk, "get QVTolm class Failed!", "get QVTolm object Failed!");
    }

    using JavaBridge::callBoolean;
    using JavaBridge::callVoid;

  private:
    Java()
        : JavaBridge(
              "TolmBridge",
              {{"showRatingentrance", "()Z", "get method_showRatingntrance id Failed!"},
               {"showOppoMoreGame", "()V", "get method_showOppoMoreGame id Failed!"},
               {"showUserCenter", "()V", "get method_showUserCenterid Failed!"},
               {"getSwitchState", "(Ljava/lang/String;)Z", "get method_getSwitchState id Failed!"},
               {"showPromotion", "()V", "get method_showPromotion id Failed!"},
               {"setPromotionViewPosition", "(ZFF)V", "get method_setPromotionViewPosition id Failed!"},
               {"setPromotionVisible", "(ZZ)V", "get method_setPromotionVisible id Failed!"}}) {}
};

TolmBridge* TolmBridge::getInstance() {
    return InstanceSlot<TolmBridge, AtExit::KEEP>::get([] { return new TolmBridge(); });
}

void TolmBridge::destroyInstance() {
    InstanceSlot<TolmBridge, AtExit::KEEP>::drop();
    Java::destroyInstance();
}

TolmBridge::TolmBridge() : _java(Java::instance()) {}

bool TolmBridge::getSwitchState(const std::string& name) {
    return _java->callBoolean(Java::GET_SWITCH_STATE, name).value_or(false);
}

bool TolmBridge::showRatingntrance() {
    JNIHelper::log("call showRatingntrance");
    return _java->callBoolean(Java::SHOW_RATING_ENTRANCE).value_or(false);
}

void TolmBridge::showOppoMoreGame() {
    if (_java->hasJavaObject()) {
        JNIHelper::log("JNI-------------->method_showOppoMoreGame");
        _java->callVoid(Java::SHOW_MORE_GAME);
    }
}

void TolmBridge::showUserCenter() {
    if (_java->hasJavaObject()) {
        JNIHelper::log("JNI-------------->method_showUserCenter");
        _java->callVoid(Java::SHOW_USER_CENTER);
    }
}

void TolmBridge::showPromotion() {
    if (_java->hasJavaObject()) {
        JNIHelper::log("JNI-------------->method_showPromotion");
        _java->callVoid(Java::SHOW_PROMOTION);
    }
}

void TolmBridge::setPromotionViewPosition(bool flag, float x, float y) {
    if (_java->hasJavaObject()) {
        JNIHelper::log("JNI-------------->method_setPromotionViewPosition");
        _java->callVoid(Java::SET_PROMOTION_VIEW_POSITION, flag, x, y);
    }
}

void TolmBridge::setPromotionVisible(bool flag, bool visible) {
    if (_java->hasJavaObject()) {
        JNIHelper::log("JNI-------------->method_setPromotionVisible");
        _java->callVoid(Java::SET_PROMOTION_VISIBLE, flag, visible);
    }
}

// The SDK hands itself over (QVTolm.nativeInit, on the SDK's own thread); answers whether every method was
// found.
extern "C" JNIEXPORT jboolean JNICALL Java_com_quorva_library_tolm_QVTolm_nativeInit(JNIEnv* env,
                                                                                     jobject thiz) {
    return TolmBridge::Java::instance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}
