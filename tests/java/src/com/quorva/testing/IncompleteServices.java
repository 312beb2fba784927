// Java services that lack one method their bridge looks up, to show how each bridge's registration fails.
// Each records its calls like the real service, under the real service's name.
package com.quorva.testing;

import com.quorva.phone.Service;

public final class IncompleteServices {
    private IncompleteServices() {}

    /** The ads service without showRewardedAds (the eighth of seventeen lookups). */
    public static class Ads extends Service {
        public Ads() {
            super("QVAdsManager");
        }

        public boolean register() {
            return navtiveInit();
        }

        public void preloadAllAds() {
            call("preloadAllAds");
        }

        public void showBannerAds(String placement) {
            call("showBannerAds", placement);
        }

        public void showNative(int x, int y, int width, int height, String placement) {
            call("showNative", x, y, width, height, placement);
        }

        public void hideNative() {
            call("hideNative");
        }

        public void showInterstitialAds(String placement) {
            call("showInterstitialAds", placement);
        }

        public void showLoadingPageInterstitialAds() {
            call("showLoadingPageInterstitialAds");
        }

        public void showCrosspromoAds() {
            call("showCrosspromoAds");
        }

        public void setBannerAdsVisibility(boolean visible) {
            call("setBannerAdsVisibility", visible);
        }

        public boolean isRewardAdsAvailable(String placement) {
            return callBoolean("isRewardAdsAvailable", true, placement);
        }

        public native boolean navtiveInit();
    }

    /** The privacy service without showKidsUserProtocolDetail (the last of five lookups). */
    public static class Privacy extends Service {
        public Privacy() {
            super("QVPrivacyManager");
        }

        public boolean register() {
            return nativeInit();
        }

        public boolean showLoginPrivacyDialog() {
            return callBoolean("showLoginPrivacyDialog", true);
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

        public native boolean nativeInit();

        public native void onAcceptPrivacy();
    }

    /** The system functions without getAppVersionString (the last of twenty-two lookups). */
    public static class SystemFunction extends Service {
        public SystemFunction() {
            super("ZNSystemFunction");
        }

        public boolean register() {
            return nativeInit();
        }

        public void sendMailByIntent(String subject, String body) {
            call("sendMailByIntent", subject, body);
        }

        public void popAlertDialog(String message, String second) {
            call("popAlertDialog", message, second);
        }

        public void makeToast(String message) {
            call("makeToast", message);
        }

        public void showMoreGame() {
            call("showMoreGame");
        }

        public void showPrivacy() {
            call("showPrivacy");
        }

        public void go2MarketDetail() {
            call("go2MarketDetail");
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
            return callString("getSdCardPath", "/sdcard");
        }

        public boolean checkNetworkAvailable() {
            return callBoolean("checkNetworkAvailable", false);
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

        public int listAssetFiles(String folder) {
            return callInt("listAssetFiles", 3, folder);
        }

        public void setMultipleTouchEnabled(boolean enabled) {
            call("setMultipleTouchEnabled", enabled);
        }

        public void checkAlbumPermission() {
            call("checkAlbumPermission");
        }

        public boolean isMultipleTouchEnabled() {
            return callBoolean("isMultipleTouchEnabled", true);
        }

        public native boolean nativeInit();
    }

    /** The partner's more-games service without showMoreIcon (the second of six lookups). */
    public static class PartnerGames extends Service {
        public PartnerGames() {
            super("QVMoreGame");
        }

        public boolean register() {
            return nativeInit();
        }

        public void showMoreGame() {
            call("showMoreGame");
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
        }

        public native boolean nativeInit();
    }

    /** The analytics service without setDebugMode (the third of five lookups). */
    public static class Analytics extends Service {
        public Analytics() {
            super("ZNAnalytics");
        }

        public void register() {
            nativeInit();
        }

        public void sendEvent(String name, String value, String extra) {
            call("sendEvent", name, value, extra);
        }

        public void sendEvent(String name, String value, java.util.HashMap<String, String> entries) {
            call("sendEvent", name, value, new java.util.TreeMap<>(entries).toString());
        }

        public void endSession() {
            call("endSession");
        }

        public boolean getDebugMode() {
            return callBoolean("getDebugMode", true);
        }

        public native void nativeInit();
    }
}
