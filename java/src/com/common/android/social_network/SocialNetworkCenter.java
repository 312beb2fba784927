// The share service: opens the phone's share sheet for a saved picture. On this phone the share completes
// and reports the result 1 a moment later, from the phone's event thread.
package com.common.android.social_network;

import com.quorva.phone.Later;
import com.quorva.phone.Service;

public class SocialNetworkCenter extends Service {
    private volatile int shareResult = 1;

    public SocialNetworkCenter() {}

    /** Registers this object with the native side; answers whether every method was found. */
    public boolean register() {
        return nativeInit();
    }

    // --- what the native side calls -----------------------------------------------------------------------
    public void shareWithImage(String path) {
        call("shareWithImage", path);
        final int result = shareResult;
        Later.soon(() -> nativeNetworkResult(result));
    }

    // --- scripting face -----------------------------------------------------------------------------------
    /** The result the shares started from now on report (above 0: completed). */
    public void setShareResult(int result) {
        shareResult = result;
    }

    /** Reports a result from the phone's event thread at the next advance of its time. */
    public void reportResult(int result) {
        Later.soon(() -> nativeNetworkResult(result));
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native boolean nativeInit();

    public native void nativeNetworkResult(int result);
}
