// The level badge: its node tree, the task-progress timer, the fly-in of a finished module's diamond and the
// level-up popup nothing opens.
#include "component/progress/LVLayer.h"

#include <string>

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

constexpr const char* kTaskNotification = "noti_module_operate_finish";

constexpr const char* kProgressBg = "res/assets_ld/public/button/btn_schedule/btn_schedule_bg.png";
constexpr const char* kModuleBg = "ui/public/button/btn_schedule/btn_schedule_module_bg.png";
constexpr const char* kTimerPicture = "res/assets_ld/public/button/btn_schedule/btn_schedule_main.png";
constexpr const char* kPlate = "res/assets_ld/public/button/btn_schedule/btn_schedule_lv.png";
constexpr const char* kFont = "res/assets_ld/minijiantikatong.TTF";
constexpr const char* kRoleName = "btn_role";
constexpr int kMarkCount = 7;
constexpr int kPortraitNumber = 1;
constexpr float kPartScale = 1.1f;
constexpr float kLabelSize = 20.0f;
constexpr float kProgressSeconds = 2.0f;

constexpr const char* kGift = "res/assets_ld/pk/popup/victory/v_gift.png";
constexpr const char* kFlyingStar = "res/assets_ld/pk/popup/victory/v_star.png";
constexpr const char* kCounterLayout = "res/star.csb";
constexpr const char* kCounterStar = "star";
constexpr float kDiamondScale = 0.5f;
constexpr float kFlySeconds = 1.0f;
// The diamond picture of each module, in the campus map's building order.
constexpr int kDiamondPicture[kMarkCount] = {1, 2, 3, 4, 6, 7, 5};

constexpr const char* kDiamondPage = "res/grade.csb";
constexpr int kPageZOrder = 65534;
constexpr float kLockSeconds = 0.5f;

constexpr const char* kUpgradeLayout = "res/upgrade.csb";
constexpr const char* kUpgradeIn = "upgrade_in";
constexpr const char* kUpgradeStandby = "upgrade_standby";
constexpr const char* kUpgradeBackground = "upgrade_bg";
constexpr float kUnicornDelay = 2.1f;

// "<prefix><n><suffix>".
std::string numbered(const char* prefix, int n, const char* suffix = "") {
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

Vec2 halfOf(const engine::Size& size) {
    return Vec2(size.width * 0.5f, size.height * 0.5f);
}

Vec2 worldCentreOf(Node* node) {
    return node->convertToWorldSpace(halfOf(node->getContentSize()));
}

void runFly(Node* sprite, float delay, const Vec2& target) {
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::MoveTo::create(kFlySeconds, target),
                                               engine::RemoveSelf::create()));
}

}  // namespace

LVLayer* LVLayer::create() {
    auto* badge = new LVLayer();
    if (!badge->init()) {
        delete badge;
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

LVLayer::~LVLayer() {
    removeTaskObserver();
}

bool LVLayer::init() {
    if (!DGLayer::init()) {
        return false;
    }
    addTaskObserver();
    buildTree();
    setLevel(LVManager::getInstance()->getLevel());
    return true;
}

void LVLayer::buildTree() {
    _progressBg = spriteOf(kProgressBg);
    _progressBg->setScale(kPartScale);
    _progressBg->setPosition(halfOf(_progressBg->getContentSize()));
    addChild(_progressBg, 0);
    setContentSize(_progressBg->getContentSize());
    const Vec2 middle = halfOf(_progressBg->getContentSize());

    _moduleBg = spriteOf(kModuleBg);
    _moduleBg->setScale(kPartScale);
    _moduleBg->setPosition(middle);
    _moduleBg->setVisible(false);
    _progressBg->addChild(_moduleBg, 0);
    const size_t won = LVManager::getInstance()->taskDiamondPrecent().size();
    for (int i = 1; i <= kMarkCount; ++i) {
        Sprite* mark = spriteOf(markPicture(i));
        mark->setPosition(halfOf(_moduleBg->getContentSize()));
        mark->setName(markName(i));
        mark->setVisible(static_cast<size_t>(i) <= won);
        _moduleBg->addChild(mark, 0);
    }

    _moduleTimer = engine::ProgressTimer::create(spriteOf(kTimerPicture));
    _moduleTimer->setType(engine::ProgressTimer::Type::RADIAL);
    _moduleTimer->setRotation(180.0f);
    _moduleTimer->setPercentage(0.0f);
    _moduleTimer->setPosition(middle);
    _progressBg->addChild(_moduleTimer, 0);

    _role = engine::ui::Button::create(portraitPicture(kPortraitNumber));
    _role->setScale(kPartScale);
    _role->setPosition(middle);
    _role->setName(kRoleName);
    _role->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onButtonClick(sender, type); });
    _progressBg->addChild(_role, 0);

    Sprite* plate = spriteOf(kPlate);
    plate->setScale(kPartScale);
    plate->setPosition(halfOf(plate->getContentSize()));
    _progressBg->addChild(plate, 0);

    _lvLabel = engine::Label::createWithTTF(levelText(1), kFont, kLabelSize, engine::Size::ZERO,
                                            engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
    _lvLabel->setAnchorPoint(Vec2(0.5f, 0.0f));
    _lvLabel->setPosition(Vec2(_progressBg->getContentSize().width * 0.5f, 0.0f));
    _progressBg->addChild(_lvLabel, 0);
}

void LVLayer::onEnter() {
    StudioLayer::onEnter();
    _onEntered = true;
    taskNotification(nullptr);
}

void LVLayer::onExit() {
    StudioLayer::onExit();
}

void LVLayer::setLevel(int n) {
    _lvLabel->setString(levelText(n));
}

void LVLayer::setState(bool ringShown) {
    _moduleTimer->setVisible(!ringShown);
    _moduleBg->setVisible(ringShown);
}

void LVLayer::moduleProgressTo(float percent) {
    _moduleTimer->stopAllActions();
    _moduleTimer->runAction(engine::ProgressTo::create(kProgressSeconds, percent));
}

void LVLayer::updateHeaderImg() {
    _role->loadTextures(portraitPicture(kPortraitNumber), "", "");
}

void LVLayer::taskNotification(engine::Ref* /*sender*/) {
    LVManager* model = LVManager::getInstance();
    const LVManager::Module module = model->getCurrentModule();
    if (_onEntered) {
        _onEntered = false;
    } else if (model->isFinishModuleTask(module)) {
        if (module == LVManager::PK) {
            moduleProgressTo(model->taskCurModulePrecent());
            return;
        }
        flyIn(module);
    }
    moduleProgressTo(model->taskCurModulePrecent());
    showMarks(model->taskDiamondPrecent().size());
}

void LVLayer::flyIn(int module) {
    if (module < 0 || module >= kMarkCount) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const Vec2 screenMiddle = convertToNodeSpace(halfOf(visible));
    const Vec2 badgeMiddle = halfOf(getContentSize());

    Sprite* diamond = spriteOf(diamondPicture(kDiamondPicture[module]));
    diamond->setScale(kDiamondScale);
    diamond->setPosition(screenMiddle);
    addToUILayer(diamond, 103, 0);
    runFly(diamond, 0.5f, badgeMiddle);

    Sprite* gift = spriteOf(kGift);
    gift->setPosition(screenMiddle);
    addToUILayer(gift, 102, 0);
    runFly(gift, 1.0f, badgeMiddle);

    Sprite* star = spriteOf(kFlyingStar);
    star->setAnchorPoint(Vec2(0.0f, 0.0f));
    star->setPosition(screenMiddle);
    addToUILayer(star, 101, 0);
    runFly(star, 1.5f, starTarget());
}

Vec2 LVLayer::starTarget() const {
    CoinLayer* counter = CoinLayer::findInRunningScene();
    if (counter && counter->getFlyTarget() != Vec2::ZERO) {
        return convertToNodeSpace(counter->getFlyTarget());
    }
    // Every screen puts its counter at its origin, so the layout laid out at the visible size tells where
    // the counter's star is on the screen.
    Node* layout = engine::ui::LayoutReader::createNode(kCounterLayout);
    if (!layout) {
        return halfOf(getContentSize());
    }
    layout->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::doLayoutTree(layout);
    Node* star = layout->findByName(kCounterStar);
    return star ? convertToNodeSpace(worldCentreOf(star)) : halfOf(getContentSize());
}

void LVLayer::showMarks(size_t count) {
    for (size_t i = 1; i <= count && i <= static_cast<size_t>(kMarkCount); ++i) {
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
    for (const auto& status : model->getCurLevelModulesStatus()) {
        if (Node* mark = _moduleBg->getChildByName(markName(i))) {
            mark->setVisible(status.second);
        }
        ++i;
    }
}

void LVLayer::showLevelUpAnimation() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    StudioLayer* popup = scene ? StudioLayer::createWithCSB(kUpgradeLayout) : nullptr;
    if (!popup) {
        return;
    }
    scene->addChild(popup, 0);
    if (engine::ui::Timeline* timeline = popup->getActionTimeLine()) {
        timeline->setLastFrameCallFunc([popup, timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play(kUpgradeStandby, false);
            auto* background = popup->findViewByName<engine::ui::Widget*>(
                popup->getRootNode(), kUpgradeBackground,
                [popup](engine::Ref*, engine::ui::TouchEventType type) {
                    if (type == engine::ui::TouchEventType::ENDED) {
                        popup->removeFromParent();
                    }
                });
            if (background) {
                background->setTouchEnabled(true);
            }
        });
        timeline->play(kUpgradeIn, false);
    }
    popup->runAction(engine::Sequence::create(
        engine::DelayTime::create(kUnicornDelay), engine::CallFunc::create([popup] {
            const int level = LVManager::getInstance()->getLevel();
            engine::SkeletonAnimation* unicorn = engine::SkeletonAnimation::createWithFile(
                numbered("animation/public/unicorn/", level, "/skeleton.json"),
                numbered("animation/public/unicorn/", level, "/skeleton.atlas"), 1.0f);
            if (!unicorn) {
                return;
            }
            unicorn->setPosition(halfOf(popup->getContentSize()));
            popup->addToUILayer(unicorn, 100, 0);
            unicorn->addAnimation(0, numbered("animation", NodeHelper::getInstance()->randomI(2, 3)), true,
                                  0);
        })));
}

void LVLayer::addTaskObserver() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { taskNotification(sender); }, kTaskNotification);
}

void LVLayer::removeTaskObserver() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kTaskNotification);
}

void LVLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !node || node->getName() != kRoleName) {
        return;
    }
    NodeHelper::getInstance()->lockScreen(nullptr);
    // The page asks for a banner as it is made, so it is made only where it can be shown (and given back).
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (AchievementLayer* page = AchievementLayer::create(kDiamondPage, worldCentreOf(node))) {
            scene->addChild(page, kPageZOrder);
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kLockSeconds), engine::CallFunc::create([] {
                                           NodeHelper::getInstance()->unlockScreen(nullptr);
                                       })));
}
