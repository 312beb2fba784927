// The privacy documents the Java side shows (privacy policy, user agreement and their children's versions)
// and the consent dialog, with a function run once when the player accepts. Engine thread, except the
// acceptance, which runs on the Java thread that reports it.
#pragma once

#include <functional>

class QVPrivacyManager {
  public:
    static QVPrivacyManager* getInstance();
    virtual ~QVPrivacyManager() = default;

    // A non-empty `onAccept` replaces the kept function (an empty one keeps it); answers whether Java showed
    // the dialog. `onAccept` runs on a Java thread: one that touches the scene graph posts to the engine.
    bool showLoginPrivacyDialog(std::function<void()> onAccept);
    void showPrivacyDetail();
    void showUserProtocolDetail();
    void showKidsPrivacyDetail();
    void showKidsUserProtocolDetail();
    // Always true.
    bool canPriacyPolicy();

  private:
    QVPrivacyManager() = default;
};
