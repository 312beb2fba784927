// The analytics service: named events with a value, or with a map of texts, and a debug switch. Events are
// only recorded.
package com.quorva.library.analyticssdk;

import com.quorva.phone.Service;
import java.util.HashMap;
import java.util.TreeMap;

public class ZNAnalytics extends Service {
    private volatile boolean debugMode = false;

    public ZNAnalytics() {}

    /** Registers this object with the native side. */
    public void register() {
        nativeInit();
    }

    // --- what the native side calls -----------------------------------------------------------------------
    public void sendEvent(String name, String value, String extra) {
        call("sendEvent", name, value, extra);
    }

    /** Recorded like the other form, the map as its entries in key order ("{a=1, b=2}"). */
    public void sendEvent(String name, String value, HashMap<String, String> entries) {
        call("sendEvent", name, value, new TreeMap<>(entries).toString());
    }

    public void setDebugMode(boolean debug) {
        debugMode = debug;
        call("setDebugMode", debug);
    }

    public void endSession() {
        call("endSession");
    }

    public boolean getDebugMode() {
        return callBoolean("getDebugMode", debugMode);
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native void nativeInit();
}
