// The level badge: its node tree, the task-progress timer, the fly-in of a finished module's diamond and the
// level-up popup nothing opens.
#include "component/progress/LVLayer.h"

#include <string>

#include "component/config/AssetNames.h"
#include "component/helper/NodeHelper.h"
#include "component/progress/AchievementLayer.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/LVManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// Used both to add and to remove the observer; a poster must send this exact name to move the
// badge.
constexpr const char* TASK_NOTIFICATION = "noti_module_operate_finish";

constexpr const char* PROGRESS_BG = "res/assets_ld/public/button/btn_schedule/btn_schedule_bg.png";
constexpr const char* MODULE_BG = "ui/public/button/btn_schedule/btn_schedule_module_bg.png";
constexpr const char* TIMER_PICTURE = "res/assets_ld/public/button/btn_schedule/btn_schedule_main.png";
constexpr const char* PLATE = "res/assets_ld/public/button/btn_schedule/btn_schedule_lv.png";
constexpr const char* ROLE_NAME = "btn_role";
// Sizes DIAMOND_PICTURE and bounds the marks and flyIn(). One more module needs a mark picture, a
// diamond number and a new value here together.
constexpr int MARK_COUNT = 7;
constexpr int PORTRAIT_NUMBER = 1;
constexpr float PART_SCALE = 1.1f;
constexpr float LABEL_SIZE = 20.0f;
constexpr float PROGRESS_SECONDS = 2.0f;

constexpr const char* GIFT = "res/assets_ld/pk/popup/victory/v_gift.png";
constexpr const char* FLYING_STAR = "res/assets_ld/pk/popup/victory/v_star.png";
constexpr const char* COUNTER_LAYOUT = "res/star.csb";
constexpr const char* COUNTER_STAR = "star";
constexpr float DIAMOND_SCALE = 0.5f;
constexpr float FLY_SECONDS = 1.0f;
// The diamond picture of each module, in the campus map's building order.
constexpr int DIAMOND_PICTURE[MARK_COUNT] = {1, 2, 3, 4, 6, 7, 5};

constexpr const char* DIAMOND_PAGE = "res/grade.csb";
constexpr int PAGE_Z_ORDER = 65534;
constexpr float LOCK_SECONDS = 0.5f;

constexpr const char* UPGRADE_LAYOUT = "res/upgrade.csb";
constexpr const char* UPGRADE_IN = "upgrade_in";
constexpr const char* UPGRADE_STANDBY = "upgrade_standby";
constexpr const char* UPGRADE_BACKGROUND = "upgrade_bg";
constexpr float UNICORN_DELAY = 2.1f;

// "<prefix><n><suffix>".
std::string numbered(const char* prefix, int n, const char* suffix = "") {
    // numbered("item_", 3) gives "item_3"; with a suffix, numbered("ui/public/levelmodel/", 1,
    // ".png") gives "ui/public/levelmodel/1.png".
    return prefix + std::to_string(n) + suffix;
}

std::string markPicture(int i) {
    return numbered("ui/public/button/btn_schedule/btn_schedule_", i, ".png");
}
std::string markName(int i) {
    return numbered("item_", i);
}
std::string portraitPicture(int i) {
    return numbered("ui/public/levelmodel/", i, ".png");
}
std::string levelText(int level) {
    return numbered("等级", level);
}
std::string diamondPicture(int i) {
    return numbered("res/assets_ld/grade/diamond/", i, "_f.png");
}

// The picture as a sprite, or an empty sprite when it cannot be loaded (the sprite logs it), so the badge
// still works without one of its pictures.
Sprite* spriteOf(const std::string& path) {
    Sprite* sprite = Sprite::create(path);
    return sprite ? sprite : Sprite::create();
}

// World space, so the point can be handed to nodes elsewhere in the scene.
Vec2 worldCentreOf(Node* node) {
    return node->convertToWorldSpace(node->getContentCentre());
}

// The sprite removes itself at the end of its flight, so callers keep no pointer to it. The target
// must be in the space of the sprite's parent, as MoveTo sets its position.
void runFly(Node* sprite, float delay, const Vec2& target) {
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::MoveTo::create(FLY_SECONDS, target),
                                               engine::RemoveSelf::create()));
}

}  // namespace

LVLayer* LVLayer::create() {
    auto* badge = new LVLayer();
    if (!badge->init()) {
        // Not yet in the release pool, so it is deleted directly. The destructor then also takes
        // back an observer that was already added.
        delete badge;
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

LVLayer::~LVLayer() {
    // The observer's function holds a plain pointer to the badge; left registered, the next
    // notification would call into a destroyed object.
    removeTaskObserver();
}

bool LVLayer::init() {
    if (!DGLayer::init()) {
        return false;
    }
    addTaskObserver();
    buildTree();
    // Needs the finished tree: setLevel() writes to the label that buildTree() creates.
    setLevel(LVManager::getInstance()->getLevel());
    return true;
}

void LVLayer::buildTree() {
    _progressBg = spriteOf(PROGRESS_BG);
    _progressBg->setScale(PART_SCALE);
    _progressBg->setPosition(_progressBg->getContentCentre());
    addChild(_progressBg, 0);
    // The size is the picture's own, without the 1.1 scale: a picture 100 wide gives a badge 100
    // wide, though it is drawn 110 wide.
    setContentSize(_progressBg->getContentSize());
    const Vec2 middle = _progressBg->getContentCentre();

    _moduleBg = spriteOf(MODULE_BG);
    // The scale multiplies with that of the parent: 1.1 * 1.1 draws the ring at 1.21 times its
    // picture size. The same holds for the portrait button and the level plate.
    _moduleBg->setScale(PART_SCALE);
    _moduleBg->setPosition(middle);
    // Hidden at first, and the marks with it, as they are its children; setState(true) brings it
    // up.
    _moduleBg->setVisible(false);
    _progressBg->addChild(_moduleBg, 0);
    const size_t won = LVManager::getInstance()->taskDiamondPrecent().size();
    for (int i = 1; i <= MARK_COUNT; ++i) {
        Sprite* mark = spriteOf(markPicture(i));
        mark->setPosition(_moduleBg->getContentCentre());
        mark->setName(markName(i));
        // With 3 diamonds won, "item_1" to "item_3" show and the other four stay hidden. The names
        // are how showMarks() and levelUpNotification() find the marks later.
        mark->setVisible(static_cast<size_t>(i) <= won);
        _moduleBg->addChild(mark, 0);
    }

    _moduleTimer = engine::ProgressTimer::create(spriteOf(TIMER_PICTURE));
    _moduleTimer->setType(engine::ProgressTimer::Type::RADIAL);
    _moduleTimer->setRotation(180.0f);
    // Starts empty; onEnter() lets it run up to the current progress.
    _moduleTimer->setPercentage(0.0f);
    _moduleTimer->setPosition(middle);
    _progressBg->addChild(_moduleTimer, 0);

    _role = engine::ui::Button::create(portraitPicture(PORTRAIT_NUMBER));
    _role->setScale(PART_SCALE);
    _role->setPosition(middle);
    _role->setName(ROLE_NAME);
    // The button is made in code, so its touches are passed on here by hand. onButtonClick()
    // accepts them by the name set above; the two must stay the same.
    _role->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onButtonClick(sender, type); });
    _progressBg->addChild(_role, 0);

    Sprite* plate = spriteOf(PLATE);
    plate->setScale(PART_SCALE);
    plate->setPosition(plate->getContentCentre());
    _progressBg->addChild(plate, 0);

    // Level 1 is only a starting text: init() writes the real level right after the tree is built.
    _lvLabel =
        engine::Label::createWithTTF(levelText(1), assetnames::NOTICE_FONT, LABEL_SIZE, engine::Size::ZERO,
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
    // Anchored at the middle of its lower edge, so a longer level text grows evenly to both sides
    // and stands on the bottom of the badge.
    _lvLabel->setAnchorPoint(Vec2(0.5f, 0.0f));
    _lvLabel->setPosition(Vec2(_progressBg->getContentSize().width * 0.5f, 0.0f));
    _progressBg->addChild(_lvLabel, 0);
}

void LVLayer::onEnter() {
    StudioLayer::onEnter();
    // Set before the call below, which uses it up: entering refreshes the progress and the marks
    // but flies no diamond, even when the current module is finished.
    _onEntered = true;
    taskNotification(nullptr);
}

void LVLayer::onExit() {
    StudioLayer::onExit();
}

void LVLayer::setLevel(int n) {
    _lvLabel->setString(levelText(n));
}

// The ring with its marks and the progress timer take turns: exactly one of the two is visible
// after this call.
void LVLayer::setState(bool ringShown) {
    _moduleTimer->setVisible(!ringShown);
    _moduleBg->setVisible(ringShown);
}

void LVLayer::moduleProgressTo(float percent) {
    // A run still under way is stopped first, or two actions would set the percentage at once. The
    // new one goes on from where the old one stopped.
    _moduleTimer->stopAllActions();
    _moduleTimer->runAction(engine::ProgressTo::create(PROGRESS_SECONDS, percent));
}

void LVLayer::updateHeaderImg() {
    // The portrait is number 1 whatever the level, the same picture buildTree() starts with.
    _role->loadTextures(portraitPicture(PORTRAIT_NUMBER), "", "");
}

void LVLayer::taskNotification(engine::Ref* /*sender*/) {
    LVManager* model = LVManager::getInstance();
    const LVManager::Module module = model->getCurrentModule();
    if (_onEntered) {
        // Cleared on the first pass, so later notifications can take the branch below.
        _onEntered = false;
    } else if (model->isFinishModuleTask(module)) {
        // A finished PK module only moves the timer: nothing flies and the marks are left as they
        // are.
        if (module == LVManager::PK) {
            moduleProgressTo(model->taskCurModulePrecent());
            return;
        }
        flyIn(module);
    }
    moduleProgressTo(model->taskCurModulePrecent());
    // Runs at once, so the new mark is shown while its diamond is still on the way.
    showMarks(model->taskDiamondPrecent().size());
}

void LVLayer::flyIn(int module) {
    // module is an index into DIAMOND_PICTURE, so only 0..6 may pass; anything else flies nothing.
    if (module < 0 || module >= MARK_COUNT) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The flights are set in the badge's own space, so the middle of the screen has to be
    // converted; the badge's centre already is in that space.
    const Vec2 screenMiddle = convertToNodeSpace(Vec2(visible.width / 2, visible.height / 2));
    const Vec2 badgeMiddle = getContentCentre();

    // Module 4 takes entry 4 of the table, which is 6, and so the picture "6_f.png".
    Sprite* diamond = spriteOf(diamondPicture(DIAMOND_PICTURE[module]));
    diamond->setScale(DIAMOND_SCALE);
    diamond->setPosition(screenMiddle);
    addToUILayer(diamond, 103, 0);
    // The three leave the middle of the screen half a second apart and fly for 1 s each: the
    // diamond arrives after 1.5 s, the gift after 2 s and the star after 2.5 s. Their orders 103,
    // 102 and 101 put the first to leave on top.
    runFly(diamond, 0.5f, badgeMiddle);

    Sprite* gift = spriteOf(GIFT);
    gift->setPosition(screenMiddle);
    addToUILayer(gift, 102, 0);
    runFly(gift, 1.0f, badgeMiddle);

    Sprite* star = spriteOf(FLYING_STAR);
    // With its anchor at the lower left, the star's corner and not its centre meets the start and
    // target points.
    star->setAnchorPoint(Vec2(0.0f, 0.0f));
    star->setPosition(screenMiddle);
    addToUILayer(star, 101, 0);
    runFly(star, 1.5f, starTarget());
}

Vec2 LVLayer::starTarget() const {
    CoinLayer* counter = CoinLayer::findInRunningScene();
    // A fly target of zero counts as not known, and the search goes on with the layout below.
    if (counter && counter->getFlyTarget() != Vec2::ZERO) {
        return convertToNodeSpace(counter->getFlyTarget());
    }
    // Every screen puts its counter at its origin, so the layout laid out at the visible size tells where
    // the counter's star is on the screen.
    Node* layout = engine::ui::LayoutReader::createNode(COUNTER_LAYOUT);
    // Without the layout, or without a star in it, the star flies to the badge's own centre like
    // the other two.
    if (!layout) {
        return getContentCentre();
    }
    layout->setContentSize(engine::Director::getInstance()->getVisibleSize());
    // The star's place depends on the size set above, so the layout has to be done before its
    // position is read. The tree is only measured here and not added to the scene.
    engine::ui::doLayoutTree(layout);
    Node* star = layout->findByName(COUNTER_STAR);
    return star ? convertToNodeSpace(worldCentreOf(star)) : getContentCentre();
}

void LVLayer::showMarks(size_t count) {
    // Only shows marks and never hides one, so a smaller count than before changes nothing;
    // levelUpNotification() is what can hide them. A count above 7 stops at the last mark.
    for (size_t i = 1; i <= count && i <= static_cast<size_t>(MARK_COUNT); ++i) {
        if (Node* mark = _moduleBg->getChildByName(markName(static_cast<int>(i)))) {
            mark->setVisible(true);
        }
    }
}

void LVLayer::levelUpNotification(engine::Ref* /*sender*/) {
    LVManager* model = LVManager::getInstance();
    updateHeaderImg();
    setLevel(model->getLevel());
    _moduleTimer->setPercentage(0.0f);
    int i = 1;
    // The statuses are matched to the marks by their order: the first sets "item_1", the second
    // "item_2". Unlike showMarks() this also hides the marks of modules not yet done. A status
    // beyond the last mark finds no node and is skipped.
    for (const auto& status : model->getCurLevelModulesStatus()) {
        if (Node* mark = _moduleBg->getChildByName(markName(i))) {
            mark->setVisible(status.second);
        }
        ++i;
    }
}

void LVLayer::showLevelUpAnimation() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    StudioLayer* popup = scene ? StudioLayer::createWithCSB(UPGRADE_LAYOUT) : nullptr;
    if (!popup) {
        return;
    }
    scene->addChild(popup, 0);
    if (engine::ui::Timeline* timeline = popup->getActionTimeLine()) {
        NodeHelper::callOnceAtLastFrame(timeline, [popup, timeline] {
            timeline->play(UPGRADE_STANDBY, false);
            auto* background = popup->findViewByName<engine::ui::Widget*>(
                popup->getRootNode(), UPGRADE_BACKGROUND,
                [popup](engine::Ref*, engine::ui::TouchEventType type) {
                    if (type == engine::ui::TouchEventType::ENDED) {
                        popup->removeFromParent();
                    }
                });
            if (background) {
                background->setTouchEnabled(true);
            }
        });
        timeline->play(UPGRADE_IN, false);
    }
    popup->runAction(engine::Sequence::create(
        engine::DelayTime::create(UNICORN_DELAY), engine::CallFunc::create([popup] {
            const int level = LVManager::getInstance()->getLevel();
            engine::SkeletonAnimation* unicorn = engine::SkeletonAnimation::createWithFile(
                numbered("animation/public/unicorn/", level, "/skeleton.json"),
                numbered("animation/public/unicorn/", level, "/skeleton.atlas"), 1.0f);
            if (!unicorn) {
                return;
            }
            unicorn->setPosition(popup->getContentCentre());
            popup->addToUILayer(unicorn, 100, 0);
            unicorn->addAnimation(0, numbered("animation", NodeHelper::getInstance()->randomI(2, 3)), true,
                                  0);
        })));
}

void LVLayer::addTaskObserver() {
    // Registered from init() until the destructor, not only between onEnter() and onExit(). The
    // badge is the key for the removal below.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { taskNotification(sender); }, TASK_NOTIFICATION);
}

void LVLayer::removeTaskObserver() {
    engine::NotificationCenter::getInstance()->removeObserver(this, TASK_NOTIFICATION);
}

void LVLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // Only a finished touch on the portrait button opens the page; the earlier phases of the touch
    // and other senders end here.
    if (type != engine::ui::TouchEventType::ENDED || !node || node->getName() != ROLE_NAME) {
        return;
    }
    // Locked before the page is built, so a quick second press cannot open another one on top of
    // it.
    NodeHelper::getInstance()->lockScreen(nullptr);
    // The page asks for a banner as it is made, so it is made only where it can be shown (and given back).
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        // The page gets the portrait's centre in world space, as it hangs on the scene and not on
        // the badge.
        if (AchievementLayer* page = AchievementLayer::create(DIAMOND_PAGE, worldCentreOf(node))) {
            scene->addChild(page, PAGE_Z_ORDER);
        }
    }
    // Scheduled whether or not a page was made; otherwise a page that could not be created would
    // leave the screen locked. The action runs on the badge, 0.5 s after the press.
    runAction(engine::Sequence::create(engine::DelayTime::create(LOCK_SECONDS), engine::CallFunc::create([] {
                                           NodeHelper::getInstance()->unlockScreen(nullptr);
                                       })));
}
