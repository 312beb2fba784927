// The bridge to the maker's SDK on the Java side (the Java class com.quorva.library.tolm.QVTolm): named
// remote on/off switches, the permission to show the rate-us entrance, the more-games page, the user centre
// and the cross-promotion views. One instance, created on first use and never freed. The SDK registers its
// Java object through the export Java_com_quorva_library_tolm_QVTolm_nativeInit; until then (and for a
// method that registration did not find) every switch reads false, the rate-us entrance is refused and the
// pages and views do nothing. Calls are made on the engine thread; registration may come from any thread.
#pragma once

#include <string>

class TolmBridge {
  public:
    static TolmBridge* getInstance();
    // Destroys the instance and forgets the SDK's registration; the next getInstance() builds a new one. The
    // game never calls it; the test support does before each test.
    static void destroyInstance();

    // The SDK's remote switch of that name; true only when the SDK answers true.
    bool getSwitchState(const std::string& name);
    // Whether the SDK allows the rate-us entrance; true only when it answers true.
    bool showRatingntrance();
    void showOppoMoreGame();
    void showUserCenter();
    void showPromotion();
    // `flag` selects one of the SDK's two promotion views; x and y are fractions of the screen.
    void setPromotionViewPosition(bool flag, float x, float y);
    void setPromotionVisible(bool flag, bool visible);

    // The Java object's side of the bridge (android/TolmBridge.cpp).
    class Java;

  private:
    TolmBridge();

    Java* _java;
};
