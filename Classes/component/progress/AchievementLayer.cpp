// The diamond page: filling the level pages, selecting a diamond, paging, and the way to an activity.
#include "component/progress/AchievementLayer.h"

#include <cctype>
#include <string>

#include "component/config/AssetNames.h"
#include "component/progress/LVManager.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::Node;
using engine::Vec2;
using engine::ui::CheckBox;

namespace {

// Builds and drives a popup whose widgets are looked up by name, so the strings below are the
// contract with the layout. initWithLayout prepares the hidden state and fills it from LVManager,
// onEnter starts the growth, and showFinished then reveals the pages. Taps are told apart by name:
// a check box sets _selectedDiamond with its hint and picture, and a go button uses that number to
// pick the scene from DIAMOND_TABLE. Closing runs the growth backwards and ends in hideFinished,
// which takes the layer off its parent. Levels and diamonds count from 1, page indices from 0.
constexpr const char* PAGE_VIEW_NAME = "PageView";
constexpr const char* PREVIOUS_NAME = "btn_previouspage";
constexpr const char* NEXT_NAME = "btn_nextpage";
constexpr const char* CLOSE_NAME = "btn_cloes";
// Searched for anywhere in a tapped node's name, so one test serves the go buttons of the five
// levels, "btn_go_1" to "btn_go_5"; the level in the name is not read.
constexpr const char* GO_PREFIX = "btn_go";
// Nodes named per level and per diamond: "<prefix><level>", "diamond_<level>_<diamond>".
constexpr const char* GO_NAME = "btn_go_";
constexpr const char* PAGE_NAME = "page_";
constexpr const char* MASK_NAME = "mask_";
constexpr const char* NOTICE_NAME = "notice_content_";
constexpr const char* SCROLL_NAME = "diamond_ScrollView_";
constexpr const char* DIAMOND_NAME = "diamond_";
constexpr const char* MODULE_IMAGE_NAME = "module_img_";
constexpr const char* LOCKED_NOTICE = "让我们解开一个关卡来获得钻石吧！";
constexpr const char* ALL_WON_NOTICE = "你得到了这个关卡里所有的钻石。";
constexpr const char* MAGIC_SOUND = "sound/ui/magic.mp3";

constexpr uint8_t BACKDROP_ALPHA = 160;
constexpr uint8_t BACKDROP_SHOWN = 180;
constexpr float GROW_SECONDS = 0.25f;
// The tag of the root's growing or shrinking, which must not stop the layout's timeline on the same root.
constexpr int GROW_TAG = 0x6772;

// Diamond k (1..7) stands for the k-th activity: the module whose finished flag it shows and the screen the
// go button opens.
struct Diamond {
    LVManager::Module module;
    SceneSwitcher::SceneType scene;
};
// The order is tied to the layout and the picture files, since one number k builds the widget
// name, the picture path and the index k - 1. Diamond 4 on level 2 is "diamond_2_4", has the
// finished picture "4_f.png" and reads entry 3: MAKE and SCENE_MAKEUP.
constexpr Diamond DIAMOND_TABLE[AchievementLayer::DIAMONDS] = {
    {LVManager::NECK_DES, SceneSwitcher::SCENE_NECKLACE},  {LVManager::SPA, SceneSwitcher::SCENE_SPA},
    {LVManager::NAIL, SceneSwitcher::SCENE_NAIL},          {LVManager::MAKE, SceneSwitcher::SCENE_MAKEUP},
    {LVManager::DRESS, SceneSwitcher::SCENE_DRESSUP},      {LVManager::PK, SceneSwitcher::SCENE_PK},
    {LVManager::HOME_DECO, SceneSwitcher::SCENE_HOMEDECO},
};

std::string finishedPicture(int diamond) {
    return "res/assets_ld/grade/diamond/" + std::to_string(diamond) + "_f.png";
}
std::string hintPicture(int diamond) {
    return "res/assets_ld/grade/reminder/" + std::to_string(diamond) + ".png";
}

}  // namespace

AchievementLayer* AchievementLayer::create(const std::string& layout, const Vec2& showPosition) {
    auto* page = new AchievementLayer();
    if (!page->initWithLayout(layout, showPosition)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

AchievementLayer::~AchievementLayer() = default;

bool AchievementLayer::initWithLayout(const std::string& layout, const Vec2& showPosition) {
    if (!initWithCSBFile(layout)) {
        return false;
    }
    _showPosition = showPosition;
    if (Node* root = getRootNode()) {
        root->setScale(0.0f);
        root->setPosition(showPosition);
    }

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, BACKDROP_ALPHA));
    // With the anchor honoured, the position names the layer's centre; a layer that ignores its
    // anchor would put its lower left corner at the middle of the screen.
    _backdrop->setIgnoreAnchorPointForPosition(false);
    _backdrop->setAnchorPoint(Vec2(0.5f, 0.5f));
    _backdrop->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f));
    addToBgLayer(_backdrop, 0, 0);
    _backdrop->setOpacity(0);

    _pageView = findViewByName<engine::ui::PageView*>(getRootNode(), PAGE_VIEW_NAME);
    _next = findViewByName<engine::ui::Button*>(getRootNode(), NEXT_NAME);
    _previous = findViewByName<engine::ui::Button*>(getRootNode(), PREVIOUS_NAME);
    if (_pageView) {
        // Level 3 is page index 2. The index is set before updatePageButtons, which reads it to
        // choose the buttons shown.
        _pageView->setCurrentPageIndex(LVManager::getInstance()->getLevel() - 1);
    }
    updatePageButtons();
    updateUi();

    ZNAudioUtil::getInstance()->playEffect(MAGIC_SOUND, false);
    ZNAdsManager::getInstance()->showBannerAds();
    return true;
}

Node* AchievementLayer::find(const char* prefix, int level) const {
    return findViewByName<Node*>(getRootNode(), prefix + std::to_string(level));
}

CheckBox* AchievementLayer::findDiamond(int level, int diamond) const {
    return findViewByName<CheckBox*>(getRootNode(),
                                     DIAMOND_NAME + std::to_string(level) + "_" + std::to_string(diamond));
}

void AchievementLayer::updatePageButtons() {
    const int index = _pageView ? _pageView->getCurrentPageIndex() : 0;
    if (_previous) {
        _previous->setVisible(index > 0);
    }
    if (_next) {
        _next->setVisible(index < LEVELS - 1);
    }
}

void AchievementLayer::updateUi() {
    LVManager* model = LVManager::getInstance();
    const int level = model->getLevel();
    const int reached = model->getProgress();
    // Only the last level needs this test: an earlier level counts as won once the current level
    // is past it, but nothing comes after level 5.
    const bool everyDiamondWon = level == LEVELS && model->isFinishAllModule();

    for (int i = 1; i <= LEVELS; ++i) {
        if (auto* mask = dynamic_cast<engine::ui::Widget*>(find(MASK_NAME, i))) {
            // The masks end up in three states: hidden below the current level, shown and taking
            // touches above it, and on the current level as the layout left them.
            if (i != level) {
                mask->setVisible(true);
                mask->setTouchEnabled(true);
            }
            if (i < level) {
                mask->setVisible(false);
            }
        }
        if (auto* notice = dynamic_cast<engine::ui::Text*>(find(NOTICE_NAME, i))) {
            notice->setFontName(assetnames::NOTICE_FONT);
            // The current level's notice matches neither branch unless everything is won;
            // onCheckBoxClick fills it further down with the selected diamond's text.
            if (everyDiamondWon || i < level) {
                notice->setString(ALL_WON_NOTICE);
            } else if (i > level) {
                notice->setString(LOCKED_NOTICE);
            }
        }
        if (Node* go = find(GO_NAME, i)) {
            go->setVisible(i == level);
        }
        if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(find(SCROLL_NAME, i))) {
            scroll->setScrollBarEnabled(false);
        }
        if (Node* page = find(PAGE_NAME, i)) {
            page->setVisible(i == level);
        }
    }

    for (int j = 1; j < reached; ++j) {
        for (int k = 1; k <= DIAMONDS; ++k) {
            if (auto* box = findDiamond(j, k)) {
                const std::string picture = finishedPicture(k);
                // The finished picture goes into all five texture slots, so the box keeps that
                // look whether pressed, checked or disabled. With reached at 3, levels 1 and 2 get
                // it.
                box->loadTextures(picture, picture, picture, picture, picture);
                box->setSelected(false);
            }
        }
    }

    bool selected = false;
    for (int k = 1; k <= DIAMONDS; ++k) {
        auto* box = findDiamond(level, k);
        if (!box) {
            continue;
        }
        const bool finished = model->isFinishModuleTask(DIAMOND_TABLE[k - 1].module);
        box->setEnabled(!finished);
        // The handler is called directly to set _selectedDiamond, the hint and the picture as a
        // tap would. If diamonds 1 and 2 are finished, 3 is chosen; if all seven are, none is and
        // _selectedDiamond keeps its value.
        if (!finished && !selected) {
            selected = true;
            onCheckBoxClick(box, CheckBox::EventType::SELECTED);
            box->setSelected(true);
        }
    }
}

void AchievementLayer::showAchievement() {
    _backdrop->stopAllActions();
    _backdrop->runAction(engine::FadeTo::create(GROW_SECONDS, BACKDROP_SHOWN));
    if (Node* root = getRootNode()) {
        engine::Action* grow =
            engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(GROW_SECONDS, Vec2(0, 0)),
                                                           engine::ScaleTo::create(GROW_SECONDS, 1.0f)),
                                     engine::CallFunc::create([this] { showFinished(); }));
        grow->setTag(GROW_TAG);
        root->stopActionByTag(GROW_TAG);
        root->runAction(grow);
    }
}

void AchievementLayer::showFinished() {
    for (int i = 1; i <= LEVELS; ++i) {
        if (Node* page = find(PAGE_NAME, i)) {
            page->setVisible(true);
        }
    }
}

void AchievementLayer::hideAchievement() {
    // The choice follows the page view, not the level: after swiping to index 0 on level 3, page_1
    // is the one that stays visible.
    const int shown = (_pageView ? _pageView->getCurrentPageIndex() : 0) + 1;
    for (int i = 1; i <= LEVELS; ++i) {
        if (Node* page = find(PAGE_NAME, i)) {
            page->setVisible(i == shown);
        }
    }
    _backdrop->stopAllActions();
    _backdrop->runAction(engine::FadeTo::create(GROW_SECONDS, 0));
    Node* root = getRootNode();
    // Without a root there is nothing to run the shrink on, so the removal happens at once.
    if (!root) {
        hideFinished();
        return;
    }
    engine::Action* shrink =
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(GROW_SECONDS, _showPosition),
                                                       engine::ScaleTo::create(GROW_SECONDS, 0.0f)),
                                 engine::CallFunc::create([this] {
                                     // removeFromParent may drop the last reference to the layer
                                     // while this callback is still running; the guard holds it
                                     // until the callback returns.
                                     engine::RetainGuard keep(this);
                                     hideFinished();
                                 }));
    shrink->setTag(GROW_TAG);
    // Closing during the growth cancels it together with its pending showFinished, which would
    // otherwise make the hidden pages visible again. A second close during the shrink replaces the
    // first, so hideFinished still runs once.
    root->stopActionByTag(GROW_TAG);
    root->runAction(shrink);
}

void AchievementLayer::hideFinished() {
    removeFromParent();
}

std::string AchievementLayer::getWidgetUserData(Node* node) const {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    return widget ? widget->getCustomProperty() : std::string();
}

void AchievementLayer::onEnter() {
    StudioLayer::onEnter();
    showAchievement();
    if (_pageView) {
        _pageView->scrollToPage(LVManager::getInstance()->getLevel() - 1);
    }
}

void AchievementLayer::onExit() {
    ZNAdsManager::getInstance()->removeBannerAds();
    StudioLayer::onExit();
}

void AchievementLayer::onCheckBoxClick(engine::Ref* sender, CheckBox::EventType type) {
    auto* box = dynamic_cast<CheckBox*>(sender);
    // An unselect is ignored, which leaves _selectedDiamond on the last choice. The empty name is
    // refused here because back() needs at least one character.
    if (type != CheckBox::EventType::SELECTED || !box || box->getName().empty()) {
        return;
    }
    const char last = box->getName().back();
    if (!std::isdigit(static_cast<unsigned char>(last))) {
        return;
    }
    // One digit is enough for seven diamonds: "diamond_3_5" gives '5' - '0' = 5. The range test
    // below turns away 0, 8 and 9, which keeps the number usable as an index into the seven
    // entries of DIAMOND_TABLE.
    const int diamond = last - '0';
    if (diamond < 1 || diamond > DIAMONDS) {
        return;
    }
    _selectedDiamond = diamond;
    const int level = LVManager::getInstance()->getLevel();
    if (auto* notice = dynamic_cast<engine::ui::Text*>(find(NOTICE_NAME, level))) {
        notice->setString(getWidgetUserData(box));
    }
    if (auto* picture = dynamic_cast<engine::ui::ImageView*>(find(MODULE_IMAGE_NAME, level))) {
        picture->loadTexture(hintPicture(diamond));
    }
    // The boxes act as one choice: the other enabled ones are cleared, while disabled ones keep
    // the state they have.
    for (int k = 1; k <= DIAMONDS; ++k) {
        auto* other = findDiamond(level, k);
        if (other && other != box && other->isEnabled()) {
            other->setSelected(false);
        }
    }
}

void AchievementLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !node) {
        return;
    }
    const std::string& name = node->getName();
    const int index = _pageView ? _pageView->getCurrentPageIndex() : 0;
    if (name == PREVIOUS_NAME) {
        if (_pageView && index > 0) {
            _pageView->scrollToPage(index - 1);
        }
        updatePageButtons();
    } else if (name == NEXT_NAME) {
        if (_pageView && index < LEVELS - 1) {
            _pageView->scrollToPage(index + 1);
        }
        updatePageButtons();
    } else if (name == CLOSE_NAME) {
        hideAchievement();
    } else if (name.find(GO_PREFIX) != std::string::npos) {
        hideAchievement();
        if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
            // The number must lie in 1..7 here, a rule that also binds callers of
            // setSelectedDiamond. Diamond 7 reads entry 6 and opens SCENE_HOMEDECO.
            switcher->enterScene(DIAMOND_TABLE[_selectedDiamond - 1].scene, SceneSwitcher::ADS_DEFAULT);
        }
    }
}
