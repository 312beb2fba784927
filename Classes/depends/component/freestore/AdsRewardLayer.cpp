// The free store screen: its rows, the day window of counted videos, the count-down, collection and the
// takeover of the ads listener list.
#include "depends/component/freestore/AdsRewardLayer.h"

#include <cstdlib>

#include "component/helper/NodeHelper.h"
#include "component/progress/CSVItem.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/TableNumber.h"
#include "depends/component/freestore/AdsRewardDataManager.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::ui::Button;
using engine::ui::Text;

namespace {

constexpr const char* kLayout = "res/freestore.csb";
constexpr const char* kCloseButton = "btn_close";
constexpr const char* kCountDownPanel = "Panel_2";
constexpr const char* kHours = "time";
constexpr const char* kMinutes = "minute";
constexpr const char* kSeconds = "sec";
constexpr const char* kHiddenTexts[] = {"Text_21_0", "Text_21"};
constexpr const char* kRows = "bg_1";
constexpr const char* kGetButton = "btn_get";
constexpr const char* kWatchButton = "btn_watch";
constexpr const char* kGrade = "grade";
constexpr const char* kBar = "LoadingBar_1";
constexpr const char* kIcon = "icon";
constexpr const char* kInAnimation = "in";
constexpr const char* kOutAnimation = "out";

constexpr const char* kPopupLayout = "res/get.csb";
constexpr const char* kPopupStar = "star";
constexpr const char* kPopupIcon = "dress_icon";
constexpr const char* kPopupQuantity = "quantity";
constexpr const char* kPopupAnimation = "in";

constexpr const char* kPlacement = "freeShop";
constexpr const char* kClosePlacement = "closeFree";
constexpr const char* kPopSound = "sound/ui/bt_pop.mp3";
constexpr const char* kClickSound = "sound/ui/bt_common.mp3";
constexpr const char* kCountDownKey = "updateCountDownTime";
constexpr float kCountDownInterval = 1.0f;
constexpr float kWatchLockSeconds = 1.0f;
// A button may carry a marker child with this tag; it goes at the first release.
constexpr int kMarkerTag = 5555;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Whole seconds of the device's wall clock.
int64_t nowSeconds() {
    return NodeHelper::getInstance()->currentTimeMillis() / 1000;
}

int64_t readSeconds(const char* key) {
    return std::strtoll(store()->getStringForKey(key, "0").c_str(), nullptr, 10);
}

void writeSeconds(const char* key, int64_t seconds) {
    store()->setStringForKey(key, std::to_string(seconds));
}

int64_t distance(int64_t a, int64_t b) {
    return a > b ? a - b : b - a;
}

// A window whose start lies more than a window's length from now (either way) is replaced by one that
// starts now with no video; the caller then holds start 0, so its next counted video opens a new window.
void expireWindow(int64_t& start, int& count) {
    const int64_t now = nowSeconds();
    if (distance(start, now) <= AdsRewardLayer::kWindowSeconds) {
        return;
    }
    writeSeconds(AdsRewardLayer::kWindowStartKey, now);
    store()->setIntegerForKey(AdsRewardLayer::kWindowCountKey, 0);
    store()->flush();
    start = 0;
    count = 0;
}

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

// The icon picture of a catalogue item: the folder of its mode, its category, then its id's last two digits.
std::string iconPathOf(CSVItem* item) {
    std::string folder = "content/";
    switch (table::leadingInt(item->getMode())) {
        case 2:
            folder = "content/makeup/";
            break;
        case 3:
            folder = "content/dress/";
            break;
        case 4:
            folder = "content/nail/";
            break;
        default:
            break;
    }
    const int64_t number = table::leadingInteger(item->getID()) % 100;
    return folder + item->getSort() + "/icon/" + std::to_string(number) + ".png";
}

// The child of that name under row, or null with a line naming what the layout lacks.
template <class T>
T childOf(Node* row, const char* name) {
    T found = dynamic_cast<T>(row->findByName(name));
    if (!found) {
        engine::log("The free store's row \"%s\" has no \"%s\".", row->getName().c_str(), name);
    }
    return found;
}

}  // namespace

AdsRewardLayer* AdsRewardLayer::create() {
    auto* layer = new AdsRewardLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void AdsRewardLayer::show(Node* parent) {
    Node* target = parent ? parent : engine::Director::getInstance()->getRunningScene();
    if (!target) {
        engine::log("The free store cannot be opened: there is no running scene.");
        return;
    }
    AdsRewardLayer* layer = create();
    if (!layer) {
        engine::log("The free store cannot be opened: its layout \"%s\" cannot be read.", kLayout);
        return;
    }
    target->addChild(layer, kStoreZOrder);
}

bool AdsRewardLayer::isRewardAdsReady() {
    int64_t start = readSeconds(kWindowStartKey);
    int count = store()->getIntegerForKey(kWindowCountKey, 0);
    expireWindow(start, count);
    if (count >= kVideosPerWindow) {
        return false;
    }
    if (start == 0) {
        return true;
    }
    const int64_t now = nowSeconds();
    const int64_t last = readSeconds(kLastPauseKey);
    if (now - last < kPauseSeconds + 1) {
        return last + kPauseSeconds - now <= 0 && ZNAdsManager::getInstance()->isRewardAvailable(kPlacement);
    }
    engine::log("处理未达到当期最大次数");
    return true;
}

AdsRewardLayer::~AdsRewardLayer() {
    // The exit has unlisted the store already; this keeps a destroyed store from ever being called.
    ZNAdsManager::getInstance()->removeDelegate(this);
}

bool AdsRewardLayer::init() {
    if (!initWithCSBFile(kLayout) || !getRootNode()) {
        return false;
    }
    const std::string startText = store()->getStringForKey(kWindowStartKey, "0");
    engine::log("AdsRewardLayer::-lastTimeString------------>%s", startText.c_str());
    _windowStart = std::strtoll(startText.c_str(), nullptr, 10);
    _windowCount = store()->getIntegerForKey(kWindowCountKey, 0);
    expireWindow(_windowStart, _windowCount);

    if (Node* panel = findViewByName<Node*>(getRootNode(), kCountDownPanel)) {
        panel->setVisible(false);
    }
    for (const char* name : kHiddenTexts) {
        if (Node* text = findViewByName<Node*>(getRootNode(), name)) {
            text->setVisible(false);
        }
    }
    return true;
}

void AdsRewardLayer::onEnter() {
    StudioLayer::onEnter();
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    _savedListeners = ads->getStoredDelegates();
    ads->clearDelegates();
    ads->addDelegate(this);

    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(kInAnimation, false);
    }
    playEffect(kPopSound);
    ads->showBannerAds();
    updateUI();
}

void AdsRewardLayer::onExit() {
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    ads->removeBannerAds();
    ads->removeDelegate(this);
    ads->addDelegates(_savedListeners);
    _savedListeners.clear();
    unscheduleAllCallbacks();
    StudioLayer::onExit();
}

bool AdsRewardLayer::onBackKeyDown() {
    closeAdsRewardLayer();
    return true;
}

void AdsRewardLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !button) {
        return;
    }
    if (Node* marker = button->getChildByTag(kMarkerTag)) {
        marker->removeFromParent();
    }
    const std::string& name = button->getName();
    Node* row = button->getParent();
    if (name == kCloseButton) {
        ZNAdsManager::getInstance()->showFullAds(kClosePlacement);
        playEffect(kClickSound);
        closeAdsRewardLayer();
    } else if (name == kWatchButton && row) {
        startVideo(row->getName());
    } else if (name == kGetButton && row) {
        collect(row->getName());
    }
}

void AdsRewardLayer::startVideo(const std::string& prize) {
    playEffect(kClickSound);
    _currentPrize = prize;
    ZNAdsManager::getInstance()->showRewardAds(kPlacement);
    NodeHelper::getInstance()->lockScreen(this);
    // Unlocked after 1 s at most, or by the video's result when it comes first; a later result still counts.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kWatchLockSeconds),
        engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })));
}

void AdsRewardLayer::collect(const std::string& prize) {
    AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
    CSVItem* item = KVRManager::getInstance()->findCSVItem(data->getRewardProductID(prize));
    if (item) {
        item->purchase();
        showGetAnimation(1, iconPathOf(item));
    } else {
        // Nothing could be drawn for the prize: stars instead, flying into the scene's counter when there is
        // one, else straight into the wallet.
        CoinLayer::rewardInRunningScene(kCollectionStars, ZNVisibleRect::getCenterOfScene());
    }
    data->clearCurrentRewardItemData(prize);
    updateUI();
}

void AdsRewardLayer::onAdsLoaded(int type) {
    if (type != ADS_TYPE_BANNER) {
        updateUI();
    }
}

void AdsRewardLayer::onAdsRewarded(int /*type*/, std::string /*placement*/, int /*amount*/, bool skipped) {
    NodeHelper::getInstance()->unlockScreen(this);
    if (!skipped) {
        dealWithRewardAction();
    }
}

void AdsRewardLayer::closeAdsRewardLayer() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (!timeline || !timeline->hasAnimation(kOutAnimation)) {
        removeFromParent();
        return;
    }
    timeline->setLastFrameCallFunc([this, timeline] {
        timeline->clearLastFrameCallFunc();
        removeFromParent();
    });
    timeline->play(kOutAnimation, false);
}

void AdsRewardLayer::updateUI() {
    const int64_t next = getNextAdsTime();
    const bool canWatch = ZNAdsManager::getInstance()->isRewardAvailable(kPlacement) && next <= 0;
    if (next == 0) {
        if (Node* panel = findViewByName<Node*>(getRootNode(), kCountDownPanel)) {
            panel->setVisible(false);
        }
        unschedule(kCountDownKey);
    } else if (!isScheduled(kCountDownKey)) {
        schedule([this](float dt) { updateCountDownTime(dt); }, kCountDownInterval, kCountDownKey);
    }

    Node* rows = findViewByName<Node*>(getRootNode(), kRows);
    AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
    for (const std::string& name : data->getRewardItemName()) {
        Node* row = rows ? findViewByName<Node*>(rows, name) : nullptr;
        AdsRewardItemData* prize = data->getRewardItem(name);
        if (!row || !prize) {
            engine::log("The free store's layout has no row for the prize \"%s\".", name.c_str());
            continue;
        }
        const int target = table::leadingInt(prize->getTarget());
        const int count = data->getItemCurrentCount(name);
        if (auto* get = childOf<Button*>(row, kGetButton)) {
            get->setVisible(count >= target);
        }
        if (auto* watch = childOf<Button*>(row, kWatchButton)) {
            watch->setVisible(count < target);
            watch->setEnabled(canWatch);
        }
        if (auto* grade = childOf<Text*>(row, kGrade)) {
            grade->setString(std::to_string(count) + "/" + std::to_string(target));
        }
        if (auto* bar = childOf<engine::ui::LoadingBar*>(row, kBar)) {
            // A target of 0 or less is collectable at once: a full bar.
            const double percent = target > 0 ? static_cast<double>(count) / target * 100.0 : 100.0;
            bar->setPercent(static_cast<float>(percent));
        }
        if (CSVItem* item = KVRManager::getInstance()->findCSVItem(data->getRewardProductID(name))) {
            if (auto* icon = childOf<engine::Sprite*>(row, kIcon)) {
                icon->setTexture(iconPathOf(item));
            }
        }
    }
}

void AdsRewardLayer::dealWithRewardAction() {
    if (_currentPrize.empty()) {
        // A second result for one video, or one no watch button asked for: there is nothing to count it for.
        engine::log("A watched video arrived while no free-store prize was being watched for: not counted.");
        return;
    }
    engine::log("AdsRewardDataManager::getInstance()->setInRewardAdsProgress(true);");
    AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
    data->increaseItemSuccessCount(_currentPrize, 1);
    _currentPrize.clear();
    data->setInRewardAdsProgress(true);

    const int64_t now = nowSeconds();
    if (distance(_windowStart, now) <= kWindowSeconds) {
        ++_windowCount;
        store()->setIntegerForKey(kWindowCountKey, _windowCount);
    } else {
        writeSeconds(kWindowStartKey, now);
        store()->setIntegerForKey(kWindowCountKey, 1);
        _windowStart = now;
        _windowCount = 1;
    }
    if (_windowCount % 2 == 0) {
        writeSeconds(kLastPauseKey, now);
    }
    store()->flush();
    updateUI();
}

int64_t AdsRewardLayer::getNextAdsTime() {
    if (_windowCount >= kVideosPerWindow) {
        return kWindowSeconds;
    }
    if (_windowStart == 0) {
        return 0;
    }
    const int64_t now = nowSeconds();
    const int64_t last = readSeconds(kLastPauseKey);
    if (now - last < kPauseSeconds + 1) {
        const int64_t next = last - now + kPauseSeconds;
        engine::log("lastClickTime--------->%ld", static_cast<long>(last));
        engine::log("nextTimeDistance--------->%lld", static_cast<long long>(next));
        return next;
    }
    engine::log("处理未达到当期最大次数");
    return 0;
}

void AdsRewardLayer::updateCountDownTime(float /*dt*/) {
    Node* panel = findViewByName<Node*>(getRootNode(), kCountDownPanel);
    if (panel) {
        panel->setVisible(true);
    }
    const int64_t left = getNextAdsTime();
    const long hours = static_cast<long>(left / 3600);
    const long minutes = static_cast<long>(left % 3600 / 60);
    const long seconds = static_cast<long>(left % 60);
    engine::log("hour--------->%ld", hours);
    engine::log("minute--------->%ld", minutes);
    engine::log("second--------->%ld", seconds);
    if (panel) {
        const std::pair<const char*, long> fields[] = {
            {kHours, hours}, {kMinutes, minutes}, {kSeconds, seconds}};
        for (const auto& field : fields) {
            if (auto* text = findViewByName<Text*>(panel, field.first)) {
                text->setString(std::to_string(field.second));
            }
        }
    }
    if (hours + minutes + seconds < 1) {
        unschedule(kCountDownKey);
        updateUI();
    }
}

void AdsRewardLayer::showGetAnimation(int quantity, const std::string& iconPath) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    Node* popup = scene ? NodeHelper::getInstance()->loadCSB(kPopupLayout) : nullptr;
    if (!popup) {
        return;
    }
    scene->addChild(popup, kPopupZOrder);
    auto* icon = findViewByName<engine::Sprite*>(popup, kPopupIcon);
    if (iconPath.empty()) {
        if (icon) {
            icon->setVisible(false);
        }
    } else {
        if (Node* star = findViewByName<Node*>(popup, kPopupStar)) {
            star->setVisible(false);
        }
        if (icon) {
            icon->setTexture(iconPath);
        }
    }
    if (auto* text = findViewByName<Text*>(popup, kPopupQuantity)) {
        text->setString(std::to_string(quantity));
    }
    engine::ui::Timeline* timeline = NodeHelper::getInstance()->getActionTimeLine(kPopupLayout, popup);
    if (!timeline) {
        return;
    }
    timeline->setLastFrameCallFunc([popup, timeline] {
        timeline->clearLastFrameCallFunc();
        popup->removeFromParent();
    });
    timeline->play(kPopupAnimation, false);
}

std::string AdsRewardLayer::getWidgetData(Node* node) {
    auto* data = dynamic_cast<engine::ui::ExtensionData*>(
        engine::ui::getComponent(node, engine::ui::ExtensionData::NAME));
    return data ? data->getCustomProperty() : "";
}
