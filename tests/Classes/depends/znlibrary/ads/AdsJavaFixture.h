// The fixture of the ads tests that run through the real Java virtual machine: the ads service and the
// system functions (for the network test and the alerts) registered as a phone registers them, with the
// game's own exports bound to their native methods.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace adstest {

constexpr const char* ADS = "QVAdsManager";
constexpr const char* SYSTEM = "ZNSystemFunction";

class AdsJavaTest : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        phone = std::make_unique<gamenatives::AdsAndSystem>();
        adsObject = phone->ads;
        systemObject = phone->system;
        ads->setEnginePrepared(true);
        javatest::script::reset();
        engine.clearLog();
    }
    void TearDown() override {
        ads->setEnginePrepared(false);
        phone.reset();
    }

    // Moves the phone's time on, so its deliveries run on its event thread, then steps `frames` frames.
    void deliver(double seconds, int frames) {
        javatest::later::advance(seconds);
        engine.step(frames);
    }

    // Calls a scripting method of the Java ads object taking one int (reportLoaded, reportClicked...).
    void report(const char* method, int type) { javatest::callVoid(adsObject, method, "(I)V", type); }

    ZNAdsManager* ads = ZNAdsManager::getInstance();
    std::unique_ptr<gamenatives::AdsAndSystem> phone;
    jobject adsObject = nullptr;
    jobject systemObject = nullptr;
};

}  // namespace adstest
