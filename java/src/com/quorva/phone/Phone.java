// The phone the services pretend to be, as far as the native side can see it: where its external storage
// (the photo album) and its packaged assets live. The host and tests set both before the game starts.
package com.quorva.phone;

import java.io.File;

public final class Phone {
    private static volatile String storagePath =
            new File(System.getProperty("java.io.tmpdir"), "phone-storage").getPath();
    private static volatile String assetPath = "assets";

    private Phone() {}

    /** The external storage folder (the album's folders are made under it). */
    public static String getStoragePath() {
        return storagePath;
    }

    public static void setStoragePath(String path) {
        storagePath = path;
    }

    /** The folder the application's packaged assets are read from. */
    public static String getAssetPath() {
        return assetPath;
    }

    public static void setAssetPath(String path) {
        assetPath = path;
    }
}
