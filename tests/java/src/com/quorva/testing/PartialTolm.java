// An SDK object without "getSwitchState" (and with one method after it), for the test of a registration
// that stops at a missing method.
// Its nativeInit is bound by the test program to the game's QVTolm registration export.
package com.quorva.testing;

import com.quorva.phone.Service;

public class PartialTolm extends Service {
    public boolean showRatingentrance() {
        return callBoolean("showRatingentrance", true);
    }

    public void showOppoMoreGame() {
        call("showOppoMoreGame");
    }

    public void showUserCenter() {
        call("showUserCenter");
    }

    public void showPromotion() {
        call("showPromotion");
    }

    public boolean register() {
        return nativeInit();
    }

    private native boolean nativeInit();
}
