// The free store screen: its rows, the day window of counted videos, the count-down, collection, the
// takeover of the ads listener list, and the count of a video whose result comes after the store closed.
#include "depends/component/freestore/AdsRewardLayer.h"

#include <cstdlib>
#include <utility>

#include "component/config/AssetNames.h"
#include "component/helper/NodeHelper.h"
#include "component/progress/CSVItem.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/StoredTime.h"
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

constexpr const char* LAYOUT = "res/freestore.csb";
constexpr const char* CLOSE_BUTTON = "btn_close";
constexpr const char* COUNT_DOWN_PANEL = "Panel_2";
constexpr const char* HOURS_TEXT = "time";
constexpr const char* MINUTES_TEXT = "minute";
constexpr const char* SECONDS_TEXT = "sec";
constexpr const char* HIDDEN_TEXTS[] = {"Text_21_0", "Text_21"};
constexpr const char* ROWS = "bg_1";
constexpr const char* GET_BUTTON = "btn_get";
constexpr const char* WATCH_BUTTON = "btn_watch";
constexpr const char* GRADE = "grade";
constexpr const char* BAR = "LoadingBar_1";
constexpr const char* ICON = "icon";
constexpr const char* IN_ANIMATION = "in";
constexpr const char* OUT_ANIMATION = "out";

constexpr const char* PLACEMENT = "freeShop";
constexpr const char* CLOSE_PLACEMENT = "closeFree";
constexpr const char* COUNT_DOWN_KEY = "updateCountDownTime";
constexpr float COUNT_DOWN_INTERVAL = 1.0f;
constexpr float WATCH_LOCK_SECONDS = 1.0f;
// A button may carry a marker child with this tag; it goes at the first release.
constexpr int MARKER_TAG = 5555;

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

// A window whose start lies more than a window's length from now (either way) is replaced by one that
// starts now with no video; the caller then holds start 0, so its next counted video opens a new window.
void expireWindow(int64_t& start, int& count) {
    const int64_t now = nowSeconds();
    if (storedtime::distance(start, now) <= AdsRewardLayer::WINDOW_SECONDS) {
        return;
    }
    writeSeconds(AdsRewardLayer::WINDOW_START_KEY, now);
    store()->setIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, 0);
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

// Counts one watched video for `prize` and in the window (start, count), which it updates and stores.
void countWatchedVideo(const std::string& prize, int64_t& windowStart, int& windowCount) {
    engine::log("AdsRewardDataManager::getInstance()->setInRewardAdsProgress(true);");
    AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
    data->increaseItemSuccessCount(prize, 1);
    data->setInRewardAdsProgress(true);

    const int64_t now = nowSeconds();
    if (storedtime::distance(windowStart, now) <= AdsRewardLayer::WINDOW_SECONDS) {
        ++windowCount;
        store()->setIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, windowCount);
    } else {
        writeSeconds(AdsRewardLayer::WINDOW_START_KEY, now);
        store()->setIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, 1);
        windowStart = now;
        windowCount = 1;
    }
    if (windowCount % 2 == 0) {
        writeSeconds(AdsRewardLayer::LAST_PAUSE_KEY, now);
    }
    store()->flush();
}

// The store's video still playing when the store closed: it listens to the ads facade in the store's place
// until that video's result comes, and counts a video watched to the end for its prize, in the stored
// window. The next store that opens first takes it over instead. It lives for the process.
class LateStoreVideo : public QVAdsDelegate {
  public:
    static LateStoreVideo& instance() {
        static LateStoreVideo* const late = new LateStoreVideo();
        return *late;
    }

    void wait(const std::string& prize) {
        _prize = prize;
        ZNAdsManager::getInstance()->addDelegate(this);
    }
    // The prize of the video waited for ("" when none), which stops being waited for here.
    std::string take() {
        std::string prize;
        if (!_prize.empty()) {
            ZNAdsManager::getInstance()->removeDelegate(this);
            prize.swap(_prize);
        }
        return prize;
    }

    void onAdsRewarded(int type, std::string placement, int /*amount*/, bool skipped) override {
        if (type != ADS_TYPE_REWARDED || placement != PLACEMENT) {
            return;  // another screen's video
        }
        const std::string prize = take();
        if (skipped || prize.empty()) {
            return;
        }
        engine::log("The free store's video for \"%s\" ended after the store had closed: it is counted.",
                    prize.c_str());
        int64_t start = readSeconds(AdsRewardLayer::WINDOW_START_KEY);
        int count = store()->getIntegerForKey(AdsRewardLayer::WINDOW_COUNT_KEY, 0);
        countWatchedVideo(prize, start, count);
    }

  private:
    LateStoreVideo() = default;
    virtual ~LateStoreVideo() = default;  // never destroyed: made once for the process
    std::string _prize;
};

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
        engine::log("The free store cannot be opened: its layout \"%s\" cannot be read.", LAYOUT);
        return;
    }
    target->addChild(layer, STORE_Z_ORDER);
}

bool AdsRewardLayer::isRewardAdsReady() {
    int64_t start = readSeconds(WINDOW_START_KEY);
    int count = store()->getIntegerForKey(WINDOW_COUNT_KEY, 0);
    expireWindow(start, count);
    if (count >= VIDEOS_PER_WINDOW) {
        return false;
    }
    if (start == 0) {
        return true;
    }
    const int64_t now = nowSeconds();
    const int64_t last = readSeconds(LAST_PAUSE_KEY);
    if (storedtime::difference(now, last) < PAUSE_SECONDS + 1) {
        return storedtime::sum(storedtime::difference(last, now), PAUSE_SECONDS) <= 0 &&
               ZNAdsManager::getInstance()->isRewardAvailable(PLACEMENT);
    }
    engine::log("处理未达到当期最大次数");
    return true;
}

AdsRewardLayer::~AdsRewardLayer() {
    // The exit has unlisted the store already; this keeps a destroyed store from ever being called.
    ZNAdsManager::getInstance()->removeDelegate(this);
}

bool AdsRewardLayer::init() {
    if (!initWithCSBFile(LAYOUT) || !getRootNode()) {
        return false;
    }
    const std::string startText = store()->getStringForKey(WINDOW_START_KEY, "0");
    engine::log("AdsRewardLayer::-lastTimeString------------>%s", startText.c_str());
    _windowStart = std::strtoll(startText.c_str(), nullptr, 10);
    _windowCount = store()->getIntegerForKey(WINDOW_COUNT_KEY, 0);
    expireWindow(_windowStart, _windowCount);

    if (Node* panel = findViewByName<Node*>(getRootNode(), COUNT_DOWN_PANEL)) {
        panel->setVisible(false);
    }
    for (const char* name : HIDDEN_TEXTS) {
        if (Node* text = findViewByName<Node*>(getRootNode(), name)) {
            text->setVisible(false);
        }
    }
    return true;
}

void AdsRewardLayer::resetState() {
    LateStoreVideo::instance().take();
}

void AdsRewardLayer::onEnter() {
    StudioLayer::onEnter();
    // A video an earlier store started and never heard the end of is this store's to count.
    std::string late = LateStoreVideo::instance().take();
    if (!late.empty()) {
        _currentPrize = std::move(late);
        _videoPending = true;
    }
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    _savedListeners = ads->getStoredDelegates();
    ads->clearDelegates();
    ads->addDelegate(this);

    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(IN_ANIMATION, false);
    }
    playEffect(assetnames::POP_SOUND);
    ads->showBannerAds();
    updateUI();
}

void AdsRewardLayer::onExit() {
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    ads->removeBannerAds();
    ads->removeDelegate(this);
    ads->addDelegates(_savedListeners);
    _savedListeners.clear();
    if (_videoPending && !_currentPrize.empty()) {
        LateStoreVideo::instance().wait(_currentPrize);  // its result may still come: it counts once
    }
    _videoPending = false;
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
    if (Node* marker = button->getChildByTag(MARKER_TAG)) {
        marker->removeFromParent();
    }
    const std::string& name = button->getName();
    Node* row = button->getParent();
    if (name == CLOSE_BUTTON) {
        ZNAdsManager::getInstance()->showFullAds(CLOSE_PLACEMENT);
        playEffect(ZNAudioUtil::CLICK_SOUND);
        closeAdsRewardLayer();
    } else if (name == WATCH_BUTTON && row) {
        startVideo(row->getName());
    } else if (name == GET_BUTTON && row) {
        collect(row->getName());
    }
}

void AdsRewardLayer::startVideo(const std::string& prize) {
    playEffect(ZNAudioUtil::CLICK_SOUND);
    _currentPrize = prize;
    _videoPending = ZNAdsManager::getInstance()->showRewardAds(PLACEMENT);
    NodeHelper::getInstance()->lockScreen(this);
    // Unlocked after 1 s at most, or by the video's result when it comes first; a later result still counts.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(WATCH_LOCK_SECONDS),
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
        CoinLayer::rewardInRunningScene(COLLECTION_STARS, ZNVisibleRect::getCenterOfScene());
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
    _videoPending = false;
    if (!skipped) {
        dealWithRewardAction();
    }
}

void AdsRewardLayer::closeAdsRewardLayer() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (!timeline || !timeline->hasAnimation(OUT_ANIMATION)) {
        removeFromParent();
        return;
    }
    NodeHelper::callOnceAtLastFrame(timeline, [this] { removeFromParent(); });
    timeline->play(OUT_ANIMATION, false);
}

void AdsRewardLayer::updateUI() {
    const int64_t next = getNextAdsTime();
    const bool canWatch = ZNAdsManager::getInstance()->isRewardAvailable(PLACEMENT) && next <= 0;
    if (next == 0) {
        if (Node* panel = findViewByName<Node*>(getRootNode(), COUNT_DOWN_PANEL)) {
            panel->setVisible(false);
        }
        unschedule(COUNT_DOWN_KEY);
    } else if (!isScheduled(COUNT_DOWN_KEY)) {
        schedule([this](float dt) { updateCountDownTime(dt); }, COUNT_DOWN_INTERVAL, COUNT_DOWN_KEY);
    }

    Node* rows = findViewByName<Node*>(getRootNode(), ROWS);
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
        if (auto* get = childOf<Button*>(row, GET_BUTTON)) {
            get->setVisible(count >= target);
        }
        if (auto* watch = childOf<Button*>(row, WATCH_BUTTON)) {
            watch->setVisible(count < target);
            watch->setEnabled(canWatch);
        }
        if (auto* grade = childOf<Text*>(row, GRADE)) {
            grade->setString(std::to_string(count) + "/" + std::to_string(target));
        }
        if (auto* bar = childOf<engine::ui::LoadingBar*>(row, BAR)) {
            // A target of 0 or less is collectable at once: a full bar.
            const double percent = target > 0 ? static_cast<double>(count) / target * 100.0 : 100.0;
            bar->setPercent(static_cast<float>(percent));
        }
        if (CSVItem* item = KVRManager::getInstance()->findCSVItem(data->getRewardProductID(name))) {
            if (auto* icon = childOf<engine::Sprite*>(row, ICON)) {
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
    const std::string prize = _currentPrize;
    _currentPrize.clear();
    countWatchedVideo(prize, _windowStart, _windowCount);
    updateUI();
}

int64_t AdsRewardLayer::getNextAdsTime() {
    if (_windowCount >= VIDEOS_PER_WINDOW) {
        return WINDOW_SECONDS;
    }
    if (_windowStart == 0) {
        return 0;
    }
    const int64_t now = nowSeconds();
    const int64_t last = readSeconds(LAST_PAUSE_KEY);
    if (storedtime::difference(now, last) < PAUSE_SECONDS + 1) {
        const int64_t next = storedtime::sum(storedtime::difference(last, now), PAUSE_SECONDS);
        engine::log("lastClickTime--------->%ld", static_cast<long>(last));
        engine::log("nextTimeDistance--------->%lld", static_cast<long long>(next));
        return next;
    }
    engine::log("处理未达到当期最大次数");
    return 0;
}

void AdsRewardLayer::updateCountDownTime(float /*dt*/) {
    Node* panel = findViewByName<Node*>(getRootNode(), COUNT_DOWN_PANEL);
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
            {HOURS_TEXT, hours}, {MINUTES_TEXT, minutes}, {SECONDS_TEXT, seconds}};
        for (const auto& field : fields) {
            if (auto* text = findViewByName<Text*>(panel, field.first)) {
                text->setString(std::to_string(field.second));
            }
        }
    }
    if (hours + minutes + seconds < 1) {
        unschedule(COUNT_DOWN_KEY);
        updateUI();
    }
}

void AdsRewardLayer::showGetAnimation(int quantity, const std::string& iconPath) {
    CoinLayer::showAmountPopup(quantity, iconPath, POPUP_Z_ORDER);
}

std::string AdsRewardLayer::getWidgetData(Node* node) {
    auto* data = dynamic_cast<engine::ui::ExtensionData*>(
        engine::ui::getComponent(node, engine::ui::ExtensionData::NAME));
    return data ? data->getCustomProperty() : "";
}
