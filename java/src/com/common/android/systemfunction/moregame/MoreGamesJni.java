// The maker's own more-games service: a floating button and a more-games page. Nothing here is scripted
// beyond the record of calls.
package com.common.android.systemfunction.moregame;

import com.quorva.phone.Service;

public class MoreGamesJni extends Service {
    public MoreGamesJni() {}

    /** Registers this object with the native side; answers whether every method was found. */
    public boolean register() {
        return nativeInit();
    }

    // --- what the native side calls -----------------------------------------------------------------------
    public void showMoreGameButton(int type) {
        call("showMoreGameButton", type);
    }

    public void hideMoreGameButton(int type) {
        call("hideMoreGameButton", type);
    }

    public void showMoreGame(int type, int shown) {
        call("showMoreGame", type, shown);
    }

    public void hideMoreGame() {
        call("hideMoreGame");
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native boolean nativeInit();
}
