// The settings popup.
#include "scene/SettingLayer.h"

#include <cmath>
#include <utility>

#include "component/helper/NodeHelper.h"
#include "component/progress/KVRManager.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/privacy/QVPrivacyManager.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Ref;
using engine::ui::CheckBox;
using engine::ui::TouchEventType;

namespace {

// Shows the settings popup: it fills the version, the two sound switches and the volume slider
// from the current state, and passes changes to the audio utility at once. The controls are found
// by name in the loaded layout, and a missing one is skipped. Entering the scene shows a native ad
// and reports the start; leaving reports the end, hides the ad and saves the audio settings.
// Closing plays an animation before the popup removes itself.
const char* const MUSIC_NAME = "btn_music";
const char* const EFFECT_NAME = "btn_effect";
const char* const VOLUME_NAME = "volume";
const char* const VERSION_NAME = "versioncode";
const char* const MAP_MUSIC = "sound/bg/map_bg.mp3";
const char* const CLOSE_SOUND = "sound/ui/close.mp3";
const char* const AD_PLACEMENT = "setting";
constexpr int AD_X = 50;
constexpr int AD_Y = -20;
// Twice AD_X, so the ad keeps equal margins: in a view 750 wide it starts at 50 and is 650 wide,
// leaving 50 on the right.
constexpr int AD_SIDE_MARGINS = 100;
constexpr int AD_HEIGHT = 300;

// The legal pages: each button opens its page.
const std::pair<const char*, void (QVPrivacyManager::*)()> LEGAL_PAGES[] = {
    {"user_protocol", &QVPrivacyManager::showUserProtocolDetail},
    {"privacy_policy", &QVPrivacyManager::showPrivacyDetail},
    {"kids_user_protocol", &QVPrivacyManager::showKidsUserProtocolDetail},
    {"kids_privacy_policy", &QVPrivacyManager::showKidsPrivacyDetail},
};

}  // namespace

void SettingLayer::showInNode(Node* parent, DismissCallback callback) {
    // With no parent, or when creation fails, nothing is shown and the callback is dropped without
    // being called.
    SettingLayer* popup = parent != nullptr ? SettingLayer::create() : nullptr;
    if (popup == nullptr) {
        return;
    }
    popup->setDismissCallback(std::move(callback));
    parent->addChild(popup, Z_ORDER);
}

// The layout must load first, because the four steps after it search its root node by name.
bool SettingLayer::init() {
    if (!StudioLayer::initWithCSBFile(LAYOUT)) {
        return false;
    }
    hideLegalButtons();
    showVersion();
    readSwitches();
    readVolume();
    return true;
}

void SettingLayer::hideLegalButtons() {
    // The table also drives the clicks in onButtonClick, so a page added there gets a button that
    // is hidden here and opens its page when clicked.
    for (const auto& page : LEGAL_PAGES) {
        if (Node* button = findViewByName<Node*>(getRootNode(), page.first)) {
            button->setVisible(false);
        }
    }
}

void SettingLayer::showVersion() {
    if (auto* version = findViewByName<engine::ui::Text*>(getRootNode(), VERSION_NAME)) {
        version->setString("v" + ZNSystemFunction().getAppVersionString());
    }
}

void SettingLayer::readSwitches() {
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    _musicCheckBox = findViewByName<CheckBox*>(getRootNode(), MUSIC_NAME);
    _effectCheckBox = findViewByName<CheckBox*>(getRootNode(), EFFECT_NAME);
    if (_musicCheckBox != nullptr) {
        // A ticked box means the sound is off, hence the negation: with music on the box starts
        // unticked. onCheckBoxClick reads the boxes the same way, so the two must change together.
        _musicCheckBox->setSelected(!audio->getBgMusicState());
    }
    if (_effectCheckBox != nullptr) {
        _effectCheckBox->setSelected(!audio->getEffectState());
    }
}

void SettingLayer::readVolume() {
    _volumeSlider = findViewByName<engine::ui::Slider*>(getRootNode(), VOLUME_NAME);
    if (_volumeSlider == nullptr) {
        return;
    }
    // Rounded, not cut: 0.53 in single precision is a hair under 53 percent, and must read back as 53.
    _volumeSlider->setPercent(
        static_cast<int>(std::lround(ZNAudioUtil::getInstance()->getBgVolume() * 100.0f)));
    // The function captures nothing and works from the sender, so it holds no pointer to the
    // popup.
    _volumeSlider->addEventListener([](Ref* sender, engine::ui::Slider::EventType type) {
        auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
        if (type != engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED || slider == nullptr) {
            return;
        }
        // The reverse of the conversion above: 53 percent becomes 0.53. One slider sets both music
        // and effects, though its starting position comes from the music volume alone.
        const float volume = static_cast<float>(slider->getPercent()) / 100.0f;
        engine::log("_pAudioSlider------->  slide %f", static_cast<double>(volume));
        ZNAudioUtil* audio = ZNAudioUtil::getInstance();
        audio->setBgMusicVolume(volume);
        audio->setEffectMusicVolume(volume);
    });
}

void SettingLayer::onEnter() {
    StudioLayer::onEnter();
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    ZNAdsManager::getInstance()->showNativeAds(AD_X, AD_Y, static_cast<int>(visibleWidth - AD_SIDE_MARGINS),
                                               AD_HEIGHT, AD_PLACEMENT);
    KVRManager::getInstance()->sendGameEvent("SettingStart");
}

void SettingLayer::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play("in", false);
    }
}

void SettingLayer::onExit() {
    KVRManager::getInstance()->sendGameEvent("SettingEnd");
    ZNAdsManager::getInstance()->hideNativeAds();
    // Slider and switch changes take effect at once but are saved here, one save per visit however
    // often they were moved.
    ZNAudioUtil::getInstance()->saveAudioConfig();
    StudioLayer::onExit();
}

void SettingLayer::onButtonClick(Ref* sender, TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // Only the end of a touch counts, so one press acts once and not again for its other phases.
    if (type != TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const std::string& name = node->getName();
    if (name == "btn_close") {
        close();
    } else if (name == "btn_regard") {
        KVRManager::getInstance()->showUserCenter();
    }
    // A button's name selects its page, and names matching no row open nothing. The loop runs
    // after the close and user centre checks too, and the sound below plays for every finished
    // click on a node, whichever button it was.
    for (const auto& page : LEGAL_PAGES) {
        if (name == page.first) {
            (QVPrivacyManager::getInstance()->*page.second)();
        }
    }
    ZNAudioUtil::getInstance()->playEffect(CLOSE_SOUND, false);
}

void SettingLayer::close() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    // Without a timeline there is no last frame to wait for, so the popup goes at once.
    if (timeline == nullptr) {
        removeFromParent();
        return;
    }
    // The removal is registered before "out" starts, so it is in place when the animation reaches
    // its last frame; removing the popup right away would cut the animation off.
    NodeHelper::callOnceAtLastFrame(timeline, [this] { removeFromParent(); });
    timeline->play("out", false);
}

void SettingLayer::onCheckBoxClick(Ref* sender, CheckBox::EventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) {
        return;
    }
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    // Selected means switched off, so the branches below close the sound when the box gets ticked
    // and open it when the tick goes.
    const bool selected = type == CheckBox::EventType::SELECTED;
    if (node->getName() == MUSIC_NAME) {
        if (selected) {
            audio->closeBgMusic();
        } else {
            audio->openBgMusic();
            // Opening the music is followed by an explicit start, and the track is the map's
            // whatever was playing before it was turned off.
            audio->playBackGroundMusic(MAP_MUSIC);
        }
    } else if (node->getName() == EFFECT_NAME) {
        if (selected) {
            audio->closeAllEffect();
        } else {
            audio->openAllEffect();
        }
    }
}
