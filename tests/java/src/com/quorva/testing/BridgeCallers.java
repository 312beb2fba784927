// Java threads of their own calling the game's native callbacks at once, as a phone's services do: each
// helper starts `threads` threads that each call `times` times, and returns when all have ended (each hands
// what it did over to the C++ test: HandOver).
package com.quorva.testing;

import com.common.android.social_network.SocialNetworkCenter;
import com.common.android.systemfunction.ZNSystemFunction;
import com.quorva.libvarnik.moregame.QVMoreGame;
import com.quorva.library.tolm.ads.QVAdsManager;
import com.quorva.privacy.QVPrivacyManager;

public final class BridgeCallers {
    private BridgeCallers() {}

    /** Every thread reports clicks and rewarded videos. */
    public static void adsEvents(QVAdsManager ads, int threads, int times) throws InterruptedException {
        run(threads, times, "AdsCaller", () -> {
            ads.onAdsClicked(QVAdsManager.BANNER);
            ads.onAdsRewarded("freeElement", 1, false);
        });
    }

    public static void ratingResults(ZNSystemFunction system, int threads, int times) throws InterruptedException {
        run(threads, times, "RatingCaller", system::nativeOnRatingResult);
    }

    public static void albumAnswers(ZNSystemFunction system, int threads, int times) throws InterruptedException {
        run(threads, times, "AlbumCaller", () -> system.nativeOnCheckAlbumPermissionResult(true));
    }

    /**
     * Starts `threads` daemon threads that report rating results and album answers without end, and returns
     * once each has reported at least once: the phone still delivering while the process exits.
     */
    public static void endlessSystemResults(ZNSystemFunction system, int threads) throws InterruptedException {
        java.util.concurrent.CountDownLatch started = new java.util.concurrent.CountDownLatch(threads);
        for (int t = 0; t < threads; ++t) {
            Thread caller = new Thread(() -> {
                boolean first = true;
                while (true) {
                    system.nativeOnRatingResult();
                    system.nativeOnCheckAlbumPermissionResult(false);
                    if (first) {
                        first = false;
                        started.countDown();
                    }
                }
            }, "EndlessSystemCaller-" + t);
            caller.setDaemon(true);
            caller.start();
        }
        started.await();
    }

    public static void shareResults(SocialNetworkCenter share, int threads, int times) throws InterruptedException {
        run(threads, times, "ShareCaller", () -> share.nativeNetworkResult(1));
    }

    public static void wallRewards(QVMoreGame games, int threads, int times) throws InterruptedException {
        run(threads, times, "WallCaller", () -> games.integralWallReward(5));
    }

    public static void acceptances(QVPrivacyManager privacy, int threads, int times) throws InterruptedException {
        run(threads, times, "PrivacyCaller", privacy::onAcceptPrivacy);
    }

    private static void run(int threads, int times, String name, Runnable call) throws InterruptedException {
        Thread[] callers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            callers[t] = new Thread(() -> {
                for (int i = 0; i < times; ++i) {
                    call.run();
                }
                HandOver.reached();
            }, name + "-" + t);
        }
        for (Thread caller : callers) {
            caller.start();
        }
        for (Thread caller : callers) {
            caller.join();
        }
    }

    /** The name of the calling thread, for tests that check where a callback ran. */
    public static String currentThreadName() {
        return Thread.currentThread().getName();
    }
}
