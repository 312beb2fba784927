// The more-games facade: the own service's calls go to ZNMoreGameJNI, the partner's to QVMoreGameVarnikJNI.
#include "depends/znlibrary/moregame/ZNMGManager.h"

#include <utility>

#include "depends/znlibrary/moregame/android/QVMoreGameVarnikJNI.h"
#include "depends/znlibrary/moregame/android/ZNMoreGameJNI.h"

// Forwards each show or hide request to one of two bridge singletons and keeps no state of its
// own, so what a request does depends on whether that bridge has been given its Java object. The
// two availability questions are answered here with a constant and do not reach a bridge.
ZNMGManager* ZNMGManager::getInstance() {
    static ZNMGManager instance;
    return &instance;
}

void ZNMGManager::showMoreGameButton(MGType type) {
    ZNMoreGameJNI::getInstance()->showMoreGameButton(type);
}

void ZNMGManager::hideMoreGameButton(MGType type) {
    ZNMoreGameJNI::getInstance()->hideMoreGameButton(type);
}

void ZNMGManager::showMoreGame(MGType type, ShownType shown) {
    ZNMoreGameJNI::getInstance()->showMoreGame(type, shown);
}

void ZNMGManager::hideMoreGame() {
    ZNMoreGameJNI::getInstance()->hideMoreGame();
}

void ZNMGManager::showMoreGameVarnik() {
    QVMoreGameVarnikJNI::getInstance()->showMoreGame();
}

void ZNMGManager::showMoreIconVarnik(int x, int y, int width, int height) {
    // All four arguments are ints, so the compiler would not notice a mix-up: the position and
    // size (10, 20, 64, 48) must go on as (64, 48, 10, 20).
    QVMoreGameVarnikJNI::getInstance()->showMoreIcon(width, height, x, y);
}

void ZNMGManager::hideMoreIconVarnik() {
    QVMoreGameVarnikJNI::getInstance()->hideMoreIcon();
}

void ZNMGManager::showIntegralWall(std::function<void(int)> callback) {
    QVMoreGameVarnikJNI::getInstance()->showIntegralWall(std::move(callback));
}

bool ZNMGManager::hasMoreGame() {
    return false;
}

bool ZNMGManager::hasIntegralWall() {
    return false;
}
