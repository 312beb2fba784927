// The SDK bridge while no Java side can register with it: every call gives the answer of a missing SDK
// object.
#include "depends/znlibrary/tolm/TolmBridge.h"

TolmBridge* TolmBridge::getInstance() {
    static TolmBridge* instance = new TolmBridge();
    return instance;
}

bool TolmBridge::getSwitchState(const std::string& name) {
    (void)name;
    return false;
}

bool TolmBridge::showRatingntrance() {
    return false;
}

void TolmBridge::showOppoMoreGame() {}

void TolmBridge::showUserCenter() {}

void TolmBridge::showPromotion() {}

void TolmBridge::setPromotionViewPosition(bool flag, float x, float y) {
    (void)flag;
    (void)x;
    (void)y;
}

void TolmBridge::setPromotionVisible(bool flag, bool visible) {
    (void)flag;
    (void)visible;
}
