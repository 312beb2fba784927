// The privacy facade: everything goes to the privacy bridge.
#include "depends/znlibrary/privacy/QVPrivacyManager.h"

#include <utility>

#include "depends/znlibrary/privacy/android/QVPrivacyManagerJNI.h"

// Passes each request straight to the privacy bridge and holds no state; even the accept function
// is kept in the bridge, where the acceptance reported by Java takes it out. The object is never
// deleted.
QVPrivacyManager* QVPrivacyManager::getInstance() {
    static QVPrivacyManager* const instance = new QVPrivacyManager();
    return instance;
}

bool QVPrivacyManager::showLoginPrivacyDialog(std::function<void()> onAccept) {
    QVPrivacyManagerJNI* bridge = QVPrivacyManagerJNI::getInstance();
    // Set before the dialog is asked for, so an acceptance that comes at once finds it. Passing an
    // empty function on would erase the one kept from an earlier request.
    if (onAccept) {
        bridge->setOnAcceptCallback(std::move(onAccept));
    }
    return bridge->showLoginPrivacyDialog();
}

void QVPrivacyManager::showPrivacyDetail() {
    QVPrivacyManagerJNI::getInstance()->showPrivacyDetail();
}

void QVPrivacyManager::showUserProtocolDetail() {
    QVPrivacyManagerJNI::getInstance()->showUserProtocolDetail();
}

void QVPrivacyManager::showKidsPrivacyDetail() {
    QVPrivacyManagerJNI::getInstance()->showKidsPrivacyDetail();
}

void QVPrivacyManager::showKidsUserProtocolDetail() {
    QVPrivacyManagerJNI::getInstance()->showKidsUserProtocolDetail();
}

bool QVPrivacyManager::canPriacyPolicy() {
    return true;
}
