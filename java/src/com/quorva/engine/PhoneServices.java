// The phone's services, made and registered with the game library as the application does when it starts:
// the system functions first (their registration hands the virtual machine to the native side, which the
// more-games services rely on), then privacy, ads, sharing, analytics, the two more-games services and the
// maker's SDK. The host and tests script each one through the instance answered here.
package com.quorva.engine;

import com.common.android.social_network.SocialNetworkCenter;
import com.common.android.systemfunction.ZNSystemFunction;
import com.common.android.systemfunction.moregame.MoreGamesJni;
import com.quorva.libvarnik.moregame.QVMoreGame;
import com.quorva.library.analyticssdk.ZNAnalytics;
import com.quorva.library.tolm.QVTolm;
import com.quorva.library.tolm.ads.QVAdsManager;
import com.quorva.privacy.QVPrivacyManager;

public final class PhoneServices {
    public final ZNSystemFunction systemFunction = new ZNSystemFunction();
    public final QVPrivacyManager privacy = new QVPrivacyManager();
    public final QVAdsManager ads = new QVAdsManager();
    public final SocialNetworkCenter share = new SocialNetworkCenter();
    public final ZNAnalytics analytics = new ZNAnalytics();
    public final MoreGamesJni moreGames = new MoreGamesJni();
    public final QVMoreGame partnerGames = new QVMoreGame();
    public final QVTolm tolm = new QVTolm();
    private boolean everyServiceRegistered = true;

    /** Makes every service and registers it with the loaded game library; a refused one is reported. */
    public static PhoneServices registerAll() {
        PhoneServices services = new PhoneServices();
        services.report("ZNSystemFunction", services.systemFunction.register());
        services.report("QVPrivacyManager", services.privacy.register());
        services.report("QVAdsManager", services.ads.register());
        services.report("SocialNetworkCenter", services.share.register());
        services.analytics.register();
        services.report("MoreGamesJni", services.moreGames.register());
        services.report("QVMoreGame", services.partnerGames.register());
        services.report("QVTolm", services.tolm.register());
        return services;
    }

    /** Whether the library accepted every registration that answers. */
    public boolean everyServiceRegistered() {
        return everyServiceRegistered;
    }

    private void report(String service, boolean registered) {
        if (!registered) {
            everyServiceRegistered = false;
            System.err.println("PhoneServices: " + service + " did not register with the game library.");
        }
    }
}
