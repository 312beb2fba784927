// The phone's own functions as the native side sees them: alerts and toasts (one printed line each), the
// network and tablet tests, store pages, mails, the photo album's permission and gallery refresh, asset
// listing, multi-touch and the version text. On this phone the network is up, the album permission is
// granted a moment after it is asked (from the phone's event thread), the store page reports back the same
// way, the external storage is Phone's storage folder and the assets are Phone's asset folder.
package com.common.android.systemfunction;

import com.quorva.phone.Later;
import com.quorva.phone.Phone;
import com.quorva.phone.Service;
import java.io.File;

public class ZNSystemFunction extends Service {
    private volatile boolean albumGranted = true;
    private volatile boolean multipleTouch = true;

    public ZNSystemFunction() {}

    /** Registers this object with the native side; answers whether every method was found. */
    public boolean register() {
        return nativeInit();
    }

    /** Tells the native side this object is gone. */
    public void unregister() {
        nativeDestroy();
    }

    // --- what the native side calls -----------------------------------------------------------------------
    public void sendMailByIntent(String subject, String body) {
        call("sendMailByIntent", subject, body);
    }

    public void popAlertDialog(String message, String second) {
        call("popAlertDialog", message, second);
        System.out.println("alert: " + message + (second.isEmpty() ? "" : " / " + second));
    }

    public void makeToast(String message) {
        call("makeToast", message);
        System.out.println("toast: " + message);
    }

    public void showMoreGame() {
        call("showMoreGame");
    }

    public void showPrivacy() {
        call("showPrivacy");
    }

    /** Opens the store page, which reports back when the player leaves it. */
    public void go2MarketDetail() {
        call("go2MarketDetail");
        Later.soon(this::nativeOnRatingResult);
    }

    public void rating() {
        call("rating");
    }

    public void contactUs() {
        call("contactUs");
    }

    public void sendEmailAndAssetPic(String subject, String body, String picture) {
        call("sendEmailAndAssetPic", subject, body, picture);
    }

    public void sendEmailAndFilePic(String subject, String body, String picture) {
        call("sendEmailAndFilePic", subject, body, picture);
    }

    public String getSdCardPath() {
        return callString("getSdCardPath", Phone.getStoragePath());
    }

    public boolean checkNetworkAvailable() {
        return callBoolean("checkNetworkAvailable", true);
    }

    public boolean isTabletAvailable() {
        return callBoolean("isTabletAvailable", false);
    }

    public float densityScale() {
        return callFloat("densityScale", 2.0f);
    }

    public void newsBlast() {
        call("newsBlast");
    }

    public void refreshDCIM(String path) {
        call("refreshDCIM", path);
    }

    /** The number of files (not folders) directly in the asset folder; 0 for a folder that is not there. */
    public int listAssetFiles(String folder) {
        File[] entries = new File(Phone.getAssetPath(), folder).listFiles(File::isFile);
        return callInt("listAssetFiles", entries == null ? 0 : entries.length, folder);
    }

    public void setMultipleTouchEnabled(boolean enabled) {
        multipleTouch = enabled;
        call("setMultipleTouchEnabled", enabled);
    }

    /** Asks for the album permission; the answer comes later, from the phone's event thread. */
    public void checkAlbumPermission() {
        call("checkAlbumPermission");
        final boolean granted = albumGranted;
        Later.soon(() -> nativeOnCheckAlbumPermissionResult(granted));
    }

    public boolean isMultipleTouchEnabled() {
        return callBoolean("isMultipleTouchEnabled", multipleTouch);
    }

    public String getAppVersionString() {
        return callString("getAppVersionString", "1.0.0");
    }

    // --- scripting face -----------------------------------------------------------------------------------
    /** Whether the player grants the album permission asked from now on. */
    public void setAlbumGranted(boolean granted) {
        albumGranted = granted;
    }

    /** Reports a permission answer from the phone's event thread at the next advance of its time. */
    public void reportAlbumPermission(boolean granted) {
        Later.soon(() -> nativeOnCheckAlbumPermissionResult(granted));
    }

    /** Reports the store page done from the phone's event thread at the next advance of its time. */
    public void reportRatingResult() {
        Later.soon(this::nativeOnRatingResult);
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native boolean nativeInit();

    public native void nativeDestroy();

    public native void nativeOnRatingResult();

    public native void nativeOnCheckAlbumPermissionResult(boolean granted);
}
