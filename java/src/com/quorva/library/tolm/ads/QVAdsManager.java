// The ads service as the native side sees it: banners, interstitials, native ads, rewarded videos and the
// cross-promotion ad, reported back through six native callbacks. On this phone every ad loads and every
// video is available; a started video plays for a short time, then reports its reward from the phone's event
// thread. Tests script answers through Script and report events through the report methods.
package com.quorva.library.tolm.ads;

import com.quorva.phone.Later;
import com.quorva.phone.Service;

public class QVAdsManager extends Service {
    public static final int BANNER = 3568;
    public static final int INTERSTITIAL = 3569;
    public static final int CROSSPROMO = 3570;
    public static final int REWARDED = 3571;

    /** How long a started video plays before it reports its reward. */
    public static final double VIDEO_SECONDS = 1.0;

    private volatile boolean videosReport = true;
    private volatile boolean videosSkipped = false;
    private volatile boolean nextVideoSkipped = false;
    private volatile int rewardAmount = 1;

    public QVAdsManager() {}

    /** Registers this object with the native side; answers whether every method was found. */
    public boolean register() {
        return navtiveInit();
    }

    // --- what the native side calls -----------------------------------------------------------------------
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

    /** Starts a video (true unless scripted otherwise), which reports its reward VIDEO_SECONDS later. */
    public boolean showRewardedAds(String placement) {
        boolean started = callBoolean("showRewardedAds", true, placement);
        if (started && videosReport) {
            final boolean skipped = videosSkipped || nextVideoSkipped;
            nextVideoSkipped = false;
            final int amount = rewardAmount;
            Later.soon(() -> onAdsExpanded(REWARDED));
            Later.after(VIDEO_SECONDS, () -> {
                onAdsRewarded(placement, amount, skipped);
                onAdsCollapsed(REWARDED);
            });
        }
        return started;
    }

    public void setBannerAdsVisibility(boolean visible) {
        call("setBannerAdsVisibility", visible);
    }

    public void removeBannerAds() {
        call("removeBannerAds");
    }

    public void setLayout(int layout) {
        call("setLayout", layout);
    }

    public void setDebugMode(boolean debug) {
        call("setDebugMode", debug);
    }

    public void setAdsActive(boolean active) {
        call("setAdsActive", active);
    }

    public boolean isRewardAdsAvailable(String placement) {
        return callBoolean("isRewardAdsAvailable", true, placement);
    }

    public boolean isInterstitialShowing() {
        return callBoolean("isInterstitialShowing", false);
    }

    public boolean needShowAdsTips() {
        return callBoolean("needShowAdsTips", false);
    }

    public boolean isAdsVersionPack() {
        return callBoolean("isAdsVersionPack", true);
    }

    // --- scripting face -----------------------------------------------------------------------------------
    /** Whether started videos report their end at all (a phone whose video never reports, when false). */
    public void setVideosReport(boolean report) {
        videosReport = report;
    }

    /** Whether the player skips the videos started from now on. */
    public void setVideosSkipped(boolean skipped) {
        videosSkipped = skipped;
    }

    /** The next video that plays reports that the player skipped it; the ones after it, as before. */
    public void skipNextVideo() {
        nextVideoSkipped = true;
    }

    public void setRewardAmount(int amount) {
        rewardAmount = amount;
    }

    /** Each reports one event from the phone's event thread at the next advance of its time. */
    public void reportLoaded(int type) {
        Later.soon(() -> onAdsLoaded(type));
    }

    public void reportFailed(int type, String message) {
        Later.soon(() -> onAdsFailed(type, message));
    }

    public void reportClicked(int type) {
        Later.soon(() -> onAdsClicked(type));
    }

    public void reportExpanded(int type) {
        Later.soon(() -> onAdsExpanded(type));
    }

    public void reportCollapsed(int type) {
        Later.soon(() -> onAdsCollapsed(type));
    }

    public void reportRewarded(String placement, int amount, boolean skipped) {
        Later.soon(() -> onAdsRewarded(placement, amount, skipped));
    }

    // --- the native side ----------------------------------------------------------------------------------
    public native boolean navtiveInit();

    public native void onAdsLoaded(int type);

    public native void onAdsFailed(int type, String message);

    public native void onAdsClicked(int type);

    public native void onAdsExpanded(int type);

    public native void onAdsCollapsed(int type);

    public native void onAdsRewarded(String placement, int amount, boolean skipped);
}
