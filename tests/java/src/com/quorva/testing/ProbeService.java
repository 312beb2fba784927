// A Java service for the bridge-base tests: one method per kind of answer the bridges call, a
// registration export and a callback export that the tests bind to native functions, and Java threads of
// its own that call the callback, as the phone's services do.
package com.quorva.testing;

import com.quorva.phone.Service;

public class ProbeService extends Service {
    // Stays 0 in an object made without running a constructor.
    public int madeBy = 0;

    public ProbeService() {
        madeBy = 1;
    }

    /** A probe recorded under `name`, to tell two registered objects apart. */
    public ProbeService(String name) {
        super(name);
        madeBy = 1;
    }

    public static ProbeService named(String name) {
        return new ProbeService(name);
    }

    public void touch() {
        call("touch");
    }

    public void send(String text, int number, boolean flag, float fraction) {
        call("send", text, number, flag, fraction);
    }

    public boolean isReady(String placement) {
        return callBoolean("isReady", true, placement);
    }

    public int count(String folder) {
        return callInt("count", 7, folder);
    }

    public float scale() {
        return callFloat("scale", 2.0f);
    }

    public String echo(String text) {
        return callString("echo", text, text);
    }

    // Bound by the test program to its bridge's registration: answers what the registration answered.
    public native boolean nativeInit();

    // Bound by the test program to its bridge's callback.
    public static native void nativeEvent(int caller, String text);

    public boolean register() {
        return nativeInit();
    }

    /** Calls nativeEvent `times` times from each of `threads` Java threads at once; returns when all end. */
    public static void eventsFromThreads(int threads, int times, String text) throws InterruptedException {
        Thread[] callers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            final int caller = t;
            callers[t] = new Thread(() -> {
                for (int i = 0; i < times; ++i) {
                    nativeEvent(caller, text);
                }
            }, "JavaCaller-" + t);
        }
        for (Thread caller : callers) {
            caller.start();
        }
        for (Thread caller : callers) {
            caller.join();
        }
    }

    /** The names of every live thread, for tests that check how native threads were attached. */
    public static String[] liveThreadNames() {
        return Thread.getAllStackTraces().keySet().stream().map(Thread::getName).toArray(String[]::new);
    }
}
