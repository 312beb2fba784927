// Our activity: loads the game library and drives the engine through the library's entry points, as the
// Android activity and its drawing thread do on a phone (life cycle, the drawing surface, frames, touches,
// keys, screenshots). Every call should come from one thread, the one that draws (the one that created the
// surface); the library hands a call from any other thread over to it, and answers questions from what it
// saw at its last frame.
package com.quorva.engine;

import com.quorva.phone.Later;
import com.quorva.phone.Phone;

public class GameActivity {
    /** Touch phases, in screen pixels from the top left. */
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;
    /** Android key codes the engine takes. */
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    /** Loads the game library (`game` is libgame.so on the library path); its load hook runs. */
    public static void loadLibrary(String name) {
        System.loadLibrary(name);
    }

    private PhoneServices services;

    /**
     * Where the packaged assets are, the application's own writable folder and the phone's locale; then the
     * phone's services register with the library, as the application's do when it starts.
     */
    public void onCreate(String assetPath, String filesPath, String locale) {
        nativeSetContext(assetPath, filesPath, locale);
        Phone.setAssetPath(assetPath);
        services = PhoneServices.registerAll();
    }

    /** The phone's services, for scripting them; null before onCreate. */
    public PhoneServices services() {
        return services;
    }

    /**
     * For a run the same every time (the host's --fast): the engine's clock moves only with frames, from
     * `startMillis`, and its chance draws start from `seed`. Call before the surface is created.
     */
    public void useManualClock(long startMillis, int seed) {
        nativeUseManualClock(startMillis, seed);
    }

    /** Makes the engine's view, GL context and renderer, and launches the game; false when it cannot. */
    public boolean onSurfaceCreated(int width, int height) {
        return nativeSurfaceCreated(width, height);
    }

    /** One frame of `dt` seconds: first what the phone delivers by then, then the engine's frame. */
    public void onDrawFrame(float dt) {
        Later.advance(dt);
        nativeFrame(dt);
    }

    /**
     * Whether the frames from now on draw the screen (on at start, as on a phone). Off, a frame steps the
     * game as ever and what the game draws into its own textures is drawn, but the screen is not: the host's
     * fast runs draw only the frames they shoot. A screenshot after a frame that did not draw draws the
     * running scene first.
     */
    public void setScreenDrawing(boolean on) {
        nativeSetScreenDrawing(on);
    }

    public void onTouch(int phase, int id, float x, float y) {
        nativeTouch(phase, id, x, y);
    }

    public void onKey(int keyCode, boolean pressed) {
        nativeKey(keyCode, pressed);
    }

    /** The back key, pressed and released. */
    public void onBackPressed() {
        onKey(KEYCODE_BACK, true);
        onKey(KEYCODE_BACK, false);
    }

    public void onPause() {
        nativePause();
    }

    public void onResume() {
        nativeResume();
    }

    /** Writes what the screen shows as a PNG file. */
    public boolean screenshot(String path) {
        return nativeScreenshot(path);
    }

    /** The running scene's name ("" with none). */
    public String runningScene() {
        return nativeRunningScene();
    }

    /**
     * What the game did since the last call, one line each, for the host's transcript: "scene NAME",
     * "sound OPERATION PATH", "setting KEY = VALUE" (or "setting KEY deleted").
     */
    public String[] takeEvents() {
        return nativeTakeEvents();
    }

    /** "stars N level L": the star wallet and the current level. */
    public String progress() {
        return nativeProgress();
    }

    /** Ends the engine; frames do nothing afterwards. */
    public void onDestroy() {
        nativeShutDown();
    }

    private static native void nativeSetContext(String assetPath, String filesPath, String locale);

    private static native void nativeUseManualClock(long startMillis, int seed);

    private static native boolean nativeSurfaceCreated(int width, int height);

    private static native void nativeFrame(float dt);

    private static native void nativeSetScreenDrawing(boolean on);

    private static native void nativeTouch(int phase, int id, float x, float y);

    private static native void nativeKey(int keyCode, boolean pressed);

    private static native void nativePause();

    private static native void nativeResume();

    private static native boolean nativeScreenshot(String path);

    private static native String nativeRunningScene();

    private static native String[] nativeTakeEvents();

    private static native String nativeProgress();

    private static native void nativeShutDown();
}
