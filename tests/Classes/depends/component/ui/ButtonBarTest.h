// Fixture of the button bar's tests: a bar on the running scene whose delegate records what it hears, and
// ways to find and tap the bar's buttons (those of the layout, the photos button and the frame's).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/ui/UIButtonLayer.h"
#include "engine/ui/Button.h"
#include "tests/Classes/component/progress/RewardScreenTest.h"

namespace bartest {

class ButtonBarTest : public rewardtest::RewardScreenTest {
  protected:
    struct Heard {
        engine::Ref* sender;
        engine::ui::TouchEventType type;
    };

    UIButtonLayer* makeBar(const std::string& layout, bool preview) {
        bar = UIButtonLayer::create(layout, preview);
        EXPECT_NE(bar, nullptr) << layout;
        scene->addChild(bar, 100);
        bar->setDelegate([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            heard.push_back({sender, type});
        });
        return bar;
    }

    // The bar's node of that name: its layout's, the photos button, the frame's.
    engine::Node* barNode(const std::string& name) const { return bar->findByName(name); }
    engine::ui::Button* barButton(const std::string& name) const {
        return dynamic_cast<engine::ui::Button*>(barNode(name));
    }
    void tapBar(const std::string& name) { tapOn(bar, name); }

    UIButtonLayer* bar = nullptr;
    std::vector<Heard> heard;
};

}  // namespace bartest
