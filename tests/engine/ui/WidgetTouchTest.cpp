// Widget touches through the real dispatcher: which phases reach the callback, claiming rules (enabled,
// touch-enabled, visible ancestors, clipping parents, transforms), swallowing, and check-box events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

using namespace engine;
using engine::ui::TouchEventType;

namespace {

class WidgetTouchTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override { scene = engine.runScene(); }

    // A 100 x 60 button centred at `centre`, recording its phases.
    ui::Button* addButton(Node* parent, const Vec2& centre, std::vector<TouchEventType>* record) {
        auto* button = ui::Button::create();
        // Set before the size, so that the button keeps the size given here instead of taking one
        // from its content.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(100, 60));
        button->setPosition(centre);
        // Keeps only the pointer, so the caller's vector has to outlive every touch the button may
        // hear.
        button->addTouchEventListener([record](Ref*, TouchEventType type) { record->push_back(type); });
        parent->addChild(button);
        return button;
    }

    Scene* scene = nullptr;
};

TEST_F(WidgetTouchTest, PhasesDependOnWhereTheTouchEnds) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancelled;
        std::vector<TouchEventType> expected;
    };
    using T = TouchEventType;
    // The button covers 250..350 x 370..430, so (350, 430) is its very corner and still counts as
    // inside. Where the touch ends decides between ENDED and CANCELED; having been outside on the
    // way does not matter.
    const std::vector<Case> cases = {
        {"tap inside", {}, {300, 400}, false, {T::BEGAN, T::ENDED}},
        {"released on the edge", {}, {350, 430}, false, {T::BEGAN, T::ENDED}},
        {"released outside", {{500, 400}}, {500, 400}, false, {T::BEGAN, T::MOVED, T::CANCELED}},
        {"out and back in",
         {{500, 400}, {310, 405}},
         {310, 405},
         false,
         {T::BEGAN, T::MOVED, T::MOVED, T::ENDED}},
        {"cancelled by the system", {}, {300, 400}, true, {T::BEGAN, T::CANCELED}},
    };
    for (const Case& c : cases) {
        std::vector<TouchEventType> record;
        ui::Button* button = addButton(scene, {300, 400}, &record);
        engine.touchBegan({300, 400});
        // Each move gives one MOVED, outside the button too, since the widget that claimed the
        // touch keeps it.
        for (const Vec2& move : c.moves) {
            engine.touchMoved(move);
        }
        if (c.cancelled) {
            engine.touchCancelled(c.end);
        } else {
            engine.touchEnded(c.end);
        }
        EXPECT_EQ(record, c.expected) << c.name;
        // Every way a touch can end must also take the pressed look away.
        EXPECT_FALSE(button->isHighlighted()) << c.name;
        // The next case puts its button at the same place, so this one has to be gone before then.
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, WidgetsThatMayNotClaimLetTheTouchThrough) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to a plain function pointer.
        void (*prepare)(Node* holder, ui::Button* button);
    };
    const std::vector<Case> cases = {
        {"hidden ancestor", [](Node* holder, ui::Button*) { holder->setVisible(false); }},
        {"hidden itself", [](Node*, ui::Button* button) { button->setVisible(false); }},
        {"disabled", [](Node*, ui::Button* button) { button->setEnabled(false); }},
        {"touch off", [](Node*, ui::Button* button) { button->setTouchEnabled(false); }},
        {"outside", [](Node*, ui::Button* button) { button->setPosition(Vec2(100, 100)); }},
    };
    for (const Case& c : cases) {
        std::vector<TouchEventType> behind;
        std::vector<TouchEventType> front;
        ui::Button* back = addButton(scene, {300, 400}, &behind);
        Node* holder = Node::create();
        // The higher order puts the holder's button in front of `back`, so it is asked first and
        // the tap reaches `back` only if it declines.
        scene->addChild(holder, 1);
        ui::Button* button = addButton(holder, {300, 400}, &front);
        c.prepare(holder, button);
        engine.tap({300, 400});
        EXPECT_TRUE(front.empty()) << c.name;
        // Two phases, BEGAN and ENDED, make a whole tap.
        EXPECT_EQ(behind.size(), 2u) << c.name << ": the widget behind should get the tap";
        holder->removeFromParent();
        back->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, SwallowingDecidesWhetherTheWidgetBehindHearsTheTouch) {
    for (bool swallow : {true, false}) {
        std::vector<TouchEventType> behind, front;
        ui::Button* back = addButton(scene, {300, 400}, &behind);
        // Added after `back` at the same order and place, so this button is in front and hears the
        // touch first.
        ui::Button* button = addButton(scene, {300, 400}, &front);
        button->setSwallowTouches(swallow);
        engine.tap({300, 400});
        EXPECT_EQ(front.size(), 2u);
        // Without swallowing both buttons hear the full tap, so a touch may have more than one
        // claimant.
        EXPECT_EQ(behind.size(), swallow ? 0u : 2u) << "swallow " << swallow;
        back->removeFromParent();
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HitTestFollowsTheWorldTransformAndClippingParents) {
    std::vector<TouchEventType> record;
    Node* holder = Node::create();
    holder->setScale(2.0f);
    scene->addChild(holder);
    addButton(holder, {150, 200}, &record);  // world rectangle 200..400 x 340..460
    // The unscaled rectangle would be 100..200 x 170..230, so this point hits only if the holder's
    // scale is taken into account.
    engine.tap({390, 450});
    EXPECT_EQ(record.size(), 2u) << "inside the scaled rectangle";
    // The second button writes to the same record, which therefore has to start empty. The first
    // button stays in the scene but lies clear of the taps below.
    record.clear();

    auto* panel = ui::Layout::create();
    panel->setContentSize(Size(100, 100));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    addButton(panel, {100, 50}, &record);  // sticks out of the panel to the right
    // The button covers 50..150 across and the panel ends at 100, so 140 is on the button but
    // outside the panel, while 80 is inside both.
    engine.tap({140, 50});
    EXPECT_TRUE(record.empty()) << "the part clipped away by the panel does not take touches";
    engine.tap({80, 50});
    EXPECT_EQ(record.size(), 2u);
}

TEST_F(WidgetTouchTest, ANewCallbackReplacesTheOldAndMayRemoveTheWidget) {
    std::vector<TouchEventType> first, second;
    ui::Button* button = addButton(scene, {300, 400}, &first);
    int clicks = 0;
    // Click and touch callbacks are kept apart: setting a new touch callback below replaces the
    // first one but leaves this one in place.
    button->addClickEventListener([&clicks](Ref*) { ++clicks; });
    button->addTouchEventListener([&second](Ref* sender, TouchEventType type) {
        second.push_back(type);
        if (type == TouchEventType::ENDED) {
            // Removes the button while its release is still being handled; the click of that same
            // release must be counted all the same.
            static_cast<Node*>(sender)->removeFromParent();
        }
    });
    engine.tap({300, 400});
    // Lets a frame pass after the removal, so that anything left over from it would show before
    // the checks.
    engine.step();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    engine.tap({300, 400});
    EXPECT_EQ(second.size(), 2u) << "a removed widget hears nothing";
}

// Widgets that add their own handling after the base's (slider, scroll view) must survive their callback
// dropping the last reference to them.
TEST_F(WidgetTouchTest, AWidgetRemovedFromItsOwnCallbackInAnyPhaseIsNotTouchedAgain) {
    struct Case {
        const char* name;
        // Makes a new widget for each phase, as every round ends with its widget removed.
        ui::Widget* (*make)();
    };
    const std::vector<Case> kinds = {
        {"slider", [] { return static_cast<ui::Widget*>(ui::Slider::create()); }},
        {"scroll view", [] { return static_cast<ui::Widget*>(ui::ScrollView::create()); }},
        {"button", [] { return static_cast<ui::Widget*>(ui::Button::create()); }},
    };
    for (const Case& kind : kinds) {
        for (TouchEventType phase : {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::ENDED,
                                     TouchEventType::CANCELED}) {
            ui::Widget* widget = kind.make();
            widget->ignoreContentAdaptWithSize(false);
            widget->setContentSize(Size(200, 100));
            widget->setPosition(Vec2(300, 400));
            std::vector<TouchEventType> heard;
            // `phase` is copied and `heard` is shared by reference: the callback notes everything
            // it hears and removes the widget at the one phase under test.
            widget->addTouchEventListener([&heard, phase](Ref* sender, TouchEventType type) {
                heard.push_back(type);
                if (type == phase) {
                    static_cast<Node*>(sender)->removeFromParent();
                }
            });
            scene->addChild(widget);
            // Until the pool is drained it also holds the new widget, which would keep it alive
            // through the removal and hide any use of it afterwards.
            engine.drainPool();  // the scene holds the only reference
            engine.touchBegan({300, 400});
            // The widget covers 200..400 across, so 320 is still inside and the touch ends as
            // ENDED, not CANCELED.
            engine.touchMoved({320, 400});
            if (phase == TouchEventType::CANCELED) {
                engine.touchCancelled({320, 400});
            } else {
                engine.touchEnded({320, 400});
            }
            // The rest of the touch is sent even after the removal. With BEGAN, for example, a
            // move and a release follow, and BEGAN must still be the last phase heard.
            EXPECT_EQ(heard.back(), phase) << kind.name << " removed at phase " << int(phase);
            EXPECT_EQ(scene->getChildrenCount(), 0u) << kind.name;
        }
    }
}

TEST_F(WidgetTouchTest, ASliderShrunkToAlmostNothingStillReadsItsEnds) {
    struct Case {
        const char* name;
        float moveTo;
        int percent;
    };
    // The slider's centre is at 300, so these are 100 to either side, and the reading has to stop
    // at 100 or 0 however far past the end the finger is.
    const std::vector<Case> cases = {{"far right", 400, 100}, {"far left", 200, 0}};
    for (const Case& c : cases) {
        auto* slider = ui::Slider::create();
        slider->ignoreContentAdaptWithSize(false);
        slider->setContentSize(Size(100, 40));
        slider->setPosition(Vec2(300, 400));
        slider->setScaleX(1e-9f);  // the finger lands 10^11 widths away
        // Starts in the middle, so that reaching either end proves the move was read.
        slider->setPercent(50);
        scene->addChild(slider);
        // The slider is almost without width, so the touch can claim it only by starting exactly
        // at its centre.
        engine.touchBegan({300, 400});
        engine.touchMoved({c.moveTo, 400});
        engine.touchEnded({c.moveTo, 400});
        EXPECT_EQ(slider->getPercent(), c.percent) << c.name;
        slider->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, CheckBoxReportsTapsButNotChangesFromCode) {
    auto* box = ui::CheckBox::create();
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize(Size(50, 50));
    box->setPosition(Vec2(100, 100));
    scene->addChild(box);
    std::vector<ui::CheckBox::EventType> events;
    std::vector<TouchEventType> touches;
    box->addEventListener([&events](Ref*, ui::CheckBox::EventType type) { events.push_back(type); });
    box->addTouchEventListener([&touches](Ref*, TouchEventType type) { touches.push_back(type); });

    // Both directions are tried, and the box is left unselected, which is where the first tap
    // below starts from.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_TRUE(events.empty());

    engine.tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    // Starts inside the box, which covers 75..125 each way, and ends far outside, so the touch is
    // claimed but cancelled.
    engine.drag({100, 100}, {300, 300});
    EXPECT_TRUE(box->isSelected()) << "released elsewhere: no toggle";
    engine.tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    // One event for each of the two taps, with none from the drag or from the calls to
    // setSelected.
    EXPECT_EQ(events, (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                            ui::CheckBox::EventType::UNSELECTED}));
    // The touch callback works beside the box's own events: the last phase heard is the release of
    // the second tap.
    EXPECT_EQ(touches.back(), TouchEventType::ENDED);
}

}  // namespace
