// The maker's SDK as the game reaches it: named remote on/off switches, the permission to show the rate-us
// entrance, the more-games page, the user centre and two cross-promotion views. The SDK registers itself
// with the native side through nativeInit. On a phone on which everything works every switch is on and the
// rate-us entrance is allowed; the pages and views only record that they were asked.
package com.quorva.library.tolm;

import com.quorva.phone.Service;

public class QVTolm extends Service {
    /** Whether the rate-us entrance may be shown. */
    public boolean showRatingentrance() {
        return callBoolean("showRatingentrance", true);
    }

    public void showOppoMoreGame() {
        call("showOppoMoreGame");
    }

    public void showUserCenter() {
        call("showUserCenter");
    }

    /** The remote switch of that name. */
    public boolean getSwitchState(String name) {
        return callBoolean("getSwitchState", true, name);
    }

    public void showPromotion() {
        call("showPromotion");
    }

    /** Places one of the two promotion views; x and y are fractions of the screen. */
    public void setPromotionViewPosition(boolean flag, float x, float y) {
        call("setPromotionViewPosition", flag, x, y);
    }

    public void setPromotionVisible(boolean flag, boolean visible) {
        call("setPromotionVisible", flag, visible);
    }

    /** Hands this SDK object to the native side; answers whether every method was found. */
    public boolean register() {
        return nativeInit();
    }

    private native boolean nativeInit();
}
