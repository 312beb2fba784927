// The academy map's two celebrations: the level-up popup (the old level's unicorn turns into the new one's)
// and the diploma, shown once per installation when the last level is finished.
#include <cstdio>
#include <string>

#include "component/helper/NodeHelper.h"
#include "component/progress/LVManager.h"
#include "depends/component/ui/PopLayer.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"
#include "scene/MapScene.h"

using engine::Node;
using engine::Vec2;

namespace {

// Plays two celebrations over the map. The level-up reads the already raised level from LVManager,
// dims the map, puts a popup on the running scene and swaps the unicorns by a timed sequence,
// while the popup's own timeline decides when its button starts to answer. The diploma goes on the
// map's UI layer, takes its date from the string that getTodayTime leaves in _diplomaDate, and
// stores a flag once it is up. Callbacks that run later check that the nodes they touch are still
// there.
const char* const UPGRADE_LAYOUT = "res/upgrade.csb";
const char* const UPGRADE_SOUND = "sound/ui/upgrade2.mp3";
constexpr float UPGRADE_VOICE_SECONDS = 4.0f;
constexpr float DARK_SECONDS = 0.01f;
constexpr float UPGRADE_IN_DELAY = 1.0f;
// Counted from the start of "upgrade_in", not from the popup's appearance: the swap comes 1.0 +
// 2.1 = 3.1 seconds into the sequence.
constexpr float NEW_UNICORN_DELAY = 2.1f;
constexpr float UNICORN_SCALE = 1.5f;
const Vec2 NEW_UNICORN_RAISE(0.0f, 70.0f);

const char* const DIPLOMA_LAYOUT = "res/diploma.csb";
const char* const DIPLOMA_FONT = "fonts/brushscriptstd.ttf";
constexpr float DIPLOMA_FONT_SIZE = 30.0f;
// Above the free-gift button, which goes on the same UI layer at 0.
constexpr int DIPLOMA_Z = 101;

const char* const MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The unicorn of the level, at 1.5 times its size, looping the animation; null (logged by the engine)
// when its skeleton cannot be read.
engine::SkeletonAnimation* unicornOf(int level, const std::string& animation) {
    const std::string folder = "animation/public/unicorn/" + std::to_string(level) + "/skeleton";
    engine::SkeletonAnimation* unicorn =
        engine::SkeletonAnimation::createWithFile(folder + ".json", folder + ".atlas", 1.0f);
    if (unicorn != nullptr) {
        unicorn->setScale(UNICORN_SCALE);
        unicorn->setAnimation(0, animation, true);
    }
    return unicorn;
}

// "st", "nd", "rd" or "th" for a day of the month (11, 12 and 13 take "th").
const char* ordinalSuffix(int day) {
    // Tested before the last digit, since 11 % 10 is 1 and would give "11st"; 21 passes this test
    // and gets "st" below.
    if (day % 100 >= 11 && day % 100 <= 13) {
        return "th";
    }
    switch (day % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace

// The month counts from 1, so getTodayTime adds 1 to tm_mon. 2024, 3, 22 gives "22nd.Mar 2024"; a
// month outside 1 to 12 leaves the name empty instead of reading past the table.
std::string MapScene::diplomaDate(int year, int month, int day) {
    const char* name = month >= 1 && month <= 12 ? MONTHS[month - 1] : "";
    char text[48];
    std::snprintf(text, sizeof(text), "%d%s.%s %d", day, ordinalSuffix(day), name, year);
    return text;
}

// The level must be raised before this is called: the current level is taken as the new one and
// level - 1 as the old.
void MapScene::showLevelUpAnimation() {
    ZNAudioUtil::getInstance()->playModelEffect(UPGRADE_SOUND, UPGRADE_VOICE_SECONDS);
    PopLayer* dark = PopLayer::create(engine::Color4B(0, 0, 0, 160));
    if (dark != nullptr) {
        dark->showWithScale(DARK_SECONDS);
        addToContentLayer(dark, 50);
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    StudioLayer* popup = StudioLayer::createWithCSB(UPGRADE_LAYOUT);
    if (scene == nullptr || popup == nullptr) {
        return;
    }
    scene->addChild(popup, 2);
    const int level = LVManager::getInstance()->getLevel();
    if (auto* text = popup->findViewByName<engine::ui::Text*>(popup->getRootNode(), "Text")) {
        text->setString("等级" + std::to_string(level));
    }

    // The popup hangs on the scene and the dark layer on the map, so either of these two may be
    // gone when the button is tapped; weak pointers then give null and that step is skipped.
    engine::WeakPtr<Node> darkLayer(dark);
    engine::WeakPtr<MapScene> map(this);
    engine::ui::Timeline* timeline = popup->getActionTimeLine();
    // Registered before "upgrade_in" is started by the sequence below, so its last frame cannot be
    // missed.
    if (timeline != nullptr) {
        // At the end of "upgrade_in", once: the standby, and only now the button closes the popup.
        NodeHelper::callOnceAtLastFrame(timeline, [popup, timeline, darkLayer, map] {
            timeline->play("upgrade_standby", false);
            popup->findViewByName<engine::ui::Widget*>(
                popup->getRootNode(), "Button",
                [popup, darkLayer, map](engine::Ref*, engine::ui::TouchEventType type) {
                    // Touch listeners also hear the press and the moves; only the release closes
                    // the popup.
                    if (type != engine::ui::TouchEventType::ENDED) {
                        return;
                    }
                    ZNAdsManager::getInstance()->showFullAds("grade");
                    popup->removeFromParent();
                    if (auto* layer = dynamic_cast<PopLayer*>(darkLayer.get())) {
                        layer->hideWithScale(DARK_SECONDS);
                    }
                    if (MapScene* shown = map.get()) {
                        shown->showUnicornOfLevel();
                    }
                });
        });
    }

    engine::SkeletonAnimation* oldUnicorn = unicornOf(level - 1, "animation");
    if (oldUnicorn != nullptr) {
        oldUnicorn->setPosition(popup->getContentCentre());
        popup->addChild(oldUnicorn, -1);
    }
    // Stays null when the old skeleton could not be read; the swap then just adds the new unicorn.
    engine::WeakPtr<Node> old(oldUnicorn);
    popup->runAction(engine::Sequence::create(
        engine::DelayTime::create(UPGRADE_IN_DELAY), engine::CallFunc::create([timeline] {
            if (timeline != nullptr) {
                timeline->play("upgrade_in", false);
            }
        }),
        engine::DelayTime::create(NEW_UNICORN_DELAY), engine::CallFunc::create([popup, old, level] {
            if (Node* previous = old.get()) {
                previous->removeFromParent();
            }
            // The remainder is 0 or 1, so the new unicorn loops "animation2" or "animation3",
            // while the old one used plain "animation".
            const std::string animation = "animation" + std::to_string(engine::Chance::rand() % 2 + 2);
            if (engine::SkeletonAnimation* unicorn = unicornOf(level, animation)) {
                unicorn->setPosition(popup->getContentCentre() + NEW_UNICORN_RAISE);
                popup->addToUILayer(unicorn, 100);
            }
        })));
}

// Sets the shown flag but does not read it, so a second call would show the diploma again; the
// once-only check has to be made before calling.
void MapScene::showDiploma() {
    NodeHelper* helper = NodeHelper::getInstance();
    Node* diploma = helper->loadRunCSBAction(
        DIPLOMA_LAYOUT, "diploma_in", false,
        [](Node*, engine::ui::Timeline* timeline) { timeline->play("diploma_standby", true); });
    if (diploma == nullptr) {
        return;
    }
    // The size comes before the layout pass, which places the children by it; the other way round
    // they would keep positions for the old size.
    diploma->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::doLayoutTree(diploma);
    _diploma = diploma;
    addToUILayer(diploma, DIPLOMA_Z);
    if (Node* sprite = diploma->findByName("diploma")) {
        helper->addNodeEvent(
            sprite,
            [this](NodeHelper::_EventParams params) {
                Node* shown = _diploma.get();
                if (!params.isTouchEnded() || shown == nullptr) {
                    return;
                }
                shown->stopAllActions();
                // Removal waits for an action of the map, so the touched sprite is not taken away
                // inside its own listener. The diploma is looked up again there because a second
                // tap may have queued another removal.
                runAction(engine::CallFunc::create([this] {
                    if (Node* leaving = _diploma.get()) {
                        leaving->removeFromParent();
                    }
                }));
            },
            true);
    }
    // Called for its side effect of filling _diplomaDate, which the label below reads; the
    // returned stamp is not needed.
    getTodayTime();
    if (Node* text = diploma->findByName("Text")) {
        engine::Label* date =
            engine::Label::createWithTTF(_diplomaDate, DIPLOMA_FONT, DIPLOMA_FONT_SIZE, engine::Size::ZERO,
                                         engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        date->setTextColor(engine::Color4B(0, 0, 0, 255));
        text->addChild(date);
    }
    // Reached only when the layout loaded, so a failed load leaves the flag unset and the diploma
    // can still be shown later.
    engine::UserDefault::getInstance()->setBoolForKey(DIPLOMA_KEY, true);
    engine::UserDefault::getInstance()->flush();
}
