// Fixtures of the tests of the map's reward popups (sign-in, count-down gift, rate-us): the reward screens'
// running scene with a star counter whose entry has ended, and the same with the phone's Java services
// registered on the real JVM, so what the popups ask of the phone can be read from its transcript and the
// phone's reports arrive on its own thread.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "component/progress/CoinLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"

namespace maprewardtest {

class MapRewardTest : public rewardtest::RewardScreenTest {
  protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        counter = CoinLayer::create("res/star.csb");
        ASSERT_NE(counter, nullptr);
        scene->addChild(counter, 110);
        engine.advance(0.5);  // "star_in" has ended: stars fly to the counter
        engine::AudioEngine::getInstance()->clearRecord();
        engine.clearLog();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // The scene's amount popups ("res/get.csb"), in child order.
    std::vector<engine::Node*> amountPopups() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (child->getName() == "get_root") {
                found.push_back(child);
            }
        }
        return found;
    }

    // The text of the Text node of that name under root; "(none)" when there is none.
    static std::string textOf(engine::Node* root, const std::string& name) {
        auto* text = root ? dynamic_cast<engine::ui::Text*>(root->findByName(name)) : nullptr;
        return text ? text->getString() : "(none)";
    }

    CoinLayer* counter = nullptr;
};

// The same scene on a phone whose services answer from the real JVM (RewardScreenTest::usePhone).
class MapRewardPhoneTest : public MapRewardTest {
  protected:
    void SetUp() override {
        MapRewardTest::SetUp();
        usePhone();
        engine.clearLog();
    }

    // The phone's calls of one service's method, as transcript lines (`Service.method(...) on Thread`).
    static std::vector<std::string> callsOf(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : javatest::script::transcript()) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
};

}  // namespace maprewardtest
