// The bridge to the maker's SDK on the Java side (the Java class com.quorva.library.tolm.QVTolm): named
// remote on/off switches, the permission to show the rate-us entrance, the more-games page, the user centre
// and the cross-promotion views. One instance, created on first use and never freed. Until the Java side
// registers its SDK object every switch reads false, the rate-us entrance is not allowed and the pages and
// views do nothing.
#pragma once

#include <string>

class TolmBridge {
  public:
    static TolmBridge* getInstance();

    // The SDK's remote switch of that name; true only when the SDK answers true.
    bool getSwitchState(const std::string& name);
    // Whether the SDK allows the rate-us entrance.
    bool showRatingntrance();
    void showOppoMoreGame();
    void showUserCenter();
    void showPromotion();
    // `flag` selects one of the SDK's two promotion views; x and y are fractions of the screen.
    void setPromotionViewPosition(bool flag, float x, float y);
    void setPromotionVisible(bool flag, bool visible);

  private:
    TolmBridge() = default;
};
