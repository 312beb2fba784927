// The privacy service: the consent dialog and the four privacy documents. On this phone the dialog is shown
// (answering true) and the player accepts it a moment later, from the phone's event thread.
package com.quorva.privacy;

import com.quorva.phone.Later;
import com.quorva.phone.Service;

public class QVPrivacyManager extends Service {
    private volatile boolean playerAccepts = true;

    public QVPrivacyManager() {}

    /** Registers this object with the native side; answers whether every method was found. */
    public boolean register() {
        return nativeInit();
    }

    // --- what the native side calls -----------------------------------------------------------------------
    public boolean showLoginPrivacyDialog() {
        boolean shown = callBoolean("showLoginPrivacyDialog", true);
        if (shown && playerAccepts) {
            Later.soon(this::onAcceptPrivacy);
        }
        return shown;
    }

    public void showPrivacyDetail() {
        call("showPrivacyDetail");
    }

    public void showUserProtocolDetail() {
        call("showUserProtocolDetail");
    }

    public void showKidsPrivacyDetail() {
        call("showKidsPrivacyDetail");
    }

    public void showKidsUserProtocolDetail() {
        call("showKidsUserProtocolDetail");
    }

    // --- scripting face -----------------------------------------------------------------------------------
    /** Whether the player accepts a consent dialog shown from now on. */
    public void setPlayerAccepts(boolean accepts) {
        playerAccepts = accepts;
    }

    /** The player accepts, reported from the phone's event thread at the next advance of its time. */
    public void reportAccepted() {
        Later.soon(this::onAcceptPrivacy);
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native boolean nativeInit();

    public native void onAcceptPrivacy();
}
