// Every native method of our activity called from a Java thread that does not draw, as an application's
// other threads might: the library hands each call over to the drawing thread, or answers at once from what
// that thread saw. The answers are kept, one line each ("nativeProgress stars 0 level 1"), for the test.
package com.quorva.testing;

import com.quorva.engine.GameActivity;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

public final class ActivityFromAnotherThread {
    public static final String THREAD_NAME = "NotDrawing";

    private final List<String> answers = Collections.synchronizedList(new ArrayList<>());
    private Thread thread;

    /** Starts the thread: it calls every native in turn, `shot` being the screenshot's path. */
    public void start(String assets, String files, String locale, long startMillis, String shot) {
        thread = new Thread(() -> callEvery(assets, files, locale, startMillis, shot), THREAD_NAME);
        thread.start();
    }

    public boolean isRunning() {
        return thread.isAlive();
    }

    /** The answers, once the thread has ended. */
    public String[] answers() throws InterruptedException {
        thread.join();
        return answers.toArray(new String[0]);
    }

    private void callEvery(String assets, String files, String locale, long startMillis, String shot) {
        call("nativeSetContext", types(String.class, String.class, String.class), assets, files, locale);
        call("nativeUseManualClock", types(long.class, int.class), startMillis, 7);
        call("nativeSurfaceCreated", types(int.class, int.class), 640, 960);
        call("nativeSetScreenDrawing", types(boolean.class), true);
        call("nativeFrame", types(float.class), 1.0f / 60.0f);
        // The title's offer-wall button.
        call("nativeTouch", types(int.class, int.class, float.class, float.class), 0, 0, 563.0f, 163.0f);
        call("nativeTouch", types(int.class, int.class, float.class, float.class), 2, 0, 563.0f, 163.0f);
        call("nativeKey", types(int.class, boolean.class), GameActivity.KEYCODE_MENU, true);
        call("nativeKey", types(int.class, boolean.class), GameActivity.KEYCODE_MENU, false);
        call("nativePause", types());
        call("nativeResume", types());
        call("nativeScreenshot", types(String.class), shot);
        call("nativeRunningScene", types());
        call("nativeTakeEvents", types());
        call("nativeProgress", types());
        call("nativeShutDown", types());
    }

    private static Class<?>[] types(Class<?>... types) {
        return types;
    }

    private void call(String name, Class<?>[] types, Object... args) {
        try {
            Method method = GameActivity.class.getDeclaredMethod(name, types);
            method.setAccessible(true);
            Object answer = method.invoke(null, args);
            if (answer instanceof String[]) {
                answer = "lines " + ((String[]) answer).length;
            }
            answers.add(answer == null ? name : name + " " + answer);
        } catch (ReflectiveOperationException | RuntimeException e) {
            answers.add(name + " threw " + e);
        }
    }

    @Override
    public String toString() {
        return Arrays.toString(answers.toArray());
    }
}
