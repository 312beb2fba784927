// The partner firm's more-games service: a small icon, a more-games page and an offer wall that pays a reward
// number. On this phone the offer wall pays its reward a moment after it opens, from the phone's event
// thread.
package com.quorva.libvarnik.moregame;

import com.quorva.phone.Later;
import com.quorva.phone.Service;

public class QVMoreGame extends Service {
    private volatile int wallReward = 10;

    public QVMoreGame() {}

    /** Registers this object with the native side; answers whether every method was found. */
    public boolean register() {
        return nativeInit();
    }

    // --- what the native side calls -----------------------------------------------------------------------
    public void showMoreGame() {
        call("showMoreGame");
    }

    public void showMoreIcon(int width, int height, int x, int y) {
        call("showMoreIcon", width, height, x, y);
    }

    public boolean hasMoreGame() {
        return callBoolean("hasMoreGame", true);
    }

    public boolean hasIntegralWall() {
        return callBoolean("hasIntegralWall", true);
    }

    public void hideMoreIcon() {
        call("hideMoreIcon");
    }

    public void showIntegralWall() {
        call("showIntegralWall");
        final int reward = wallReward;
        Later.soon(() -> integralWallReward(reward));
    }

    // --- scripting face -----------------------------------------------------------------------------------
    /** The reward the offer walls opened from now on pay. */
    public void setWallReward(int reward) {
        wallReward = reward;
    }

    /** Pays a reward from the phone's event thread at the next advance of its time. */
    public void reportReward(int reward) {
        Later.soon(() -> integralWallReward(reward));
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native boolean nativeInit();

    public native void integralWallReward(int reward);
}
