// The venue carousel: building the row and its lock badges, the opening spin, the recycling of the end items
// and the scaling by distance on every scroll event, and the taps.
#include "scene/pk/ChooseLayer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "component/progress/KVRManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {

// Builds the row of venue buttons once in init and afterwards only moves and scales them. Each
// scroll event goes through _udpateItemPositionAndScale, which compares the container's x with the
// one stored at the previous event to learn the direction, brings at most one end button round to
// the other end and rescales the row. _firstItem and _lastItem mark the current ends and must
// change together with a moved button's position. The opening spin in onEnter takes the same path,
// with dragging held off until it is over.
const char* const VENUE_PICTURE = "ui/pk/%d.png";
const char* const CATEGORY = "bg";
constexpr uint8_t DIM_OPACITY = 150;
constexpr uint8_t GREY = 166;
constexpr int BADGE_Z = 100;
constexpr float BADGE_INSET = 30.0f;
constexpr float BADGE_SCALE = 2.0f;
constexpr int DIGIT_WIDTH = 14;
constexpr int DIGIT_HEIGHT = 18;
// Scale lost at half the screen's width from the middle: 1.0 becomes 0.8 there.
constexpr float SCALE_DROP = 0.2f;

// The world x of a button's anchor (its bottom centre).
float anchorWorldX(const engine::Node* item) {
    // getPosition() is in the parent's space, so the parent has to convert it. Scaling a button
    // leaves its anchor in place, so the result does not depend on the carousel's own scaling.
    return item->getParent()->convertToWorldSpace(item->getPosition()).x;
}

}  // namespace

ChooseLayer* ChooseLayer::create() {
    auto* layer = new ChooseLayer();
    return engine::finishCreate(layer, layer->init());
}

engine::Scene* ChooseLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (ChooseLayer* layer = ChooseLayer::create()) {
        scene->addChild(layer);
    }
    return scene;
}

engine::ui::Button* ChooseLayer::getItem(int tag) const {
    if (_scrollView == nullptr) {
        return nullptr;
    }
    return dynamic_cast<engine::ui::Button*>(_scrollView->getInnerContainer()->getChildByTag(tag));
}

bool ChooseLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setContentSize(visible);
    scroll->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    scroll->setBackGroundColor(engine::Color3B(0, 0, 0));
    scroll->setBackGroundColorOpacity(DIM_OPACITY);
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll->setInnerContainerSize(engine::Size(INNER_WIDTH, INNER_HEIGHT));

    // x is the left edge of the next picture and starts at 5,000,000, which leaves equal room to
    // scroll either way. Positions are button centres: with pictures 400 wide the first two stand
    // at 5,000,200 and 5,000,650. Floats of this size step by 0.5, so a position is exact only to
    // half a point.
    float x = INNER_WIDTH * 0.5f;
    const float y = origin.y + visible.height / 2 - ITEM_Y_BELOW_MIDDLE;
    KVRManager* catalogue = KVRManager::getInstance();
    for (int i = 1; i <= ITEM_COUNT; ++i) {
        char picture[32];
        std::snprintf(picture, sizeof picture, VENUE_PICTURE, i);
        engine::ui::Button* item = engine::ui::Button::create(picture);
        item->setAnchorPoint(Vec2(0.5f, 0));
        scroll->addChild(item, 0, i);
        const float width = item->getContentSize().width;
        item->setPosition(Vec2(x + width * 0.5f, y));
        x += width + _itemSpacing;
        item->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchEvent(sender, type); });

        // Kinds 1 and 2 both get the badge and the tint, but PKScene::bgSelectedFunc asks for
        // stars only for kind 2.
        const int kind = catalogue->isFree(CATEGORY, i);
        if (kind == 1 || kind == 2) {
            const int price = catalogue->getVGC(CATEGORY, i);
            engine::Sprite* badge = engine::Sprite::create(BADGE);
            if (badge != nullptr) {
                badge->setPosition(Vec2(width - BADGE_INSET, BADGE_INSET));
                badge->setScale(BADGE_SCALE);
                item->addChild(badge, BADGE_Z);
                char digits[16];
                // The price is a negative amount, which PKScene adds to the star total as it is,
                // so the sign is dropped for display: -30 shows as 30.
                std::snprintf(digits, sizeof digits, "%d", std::abs(price));
                engine::LabelAtlas* label =
                    engine::LabelAtlas::create(digits, BADGE_DIGITS, DIGIT_WIDTH, DIGIT_HEIGHT, '0');
                if (label != nullptr) {
                    const engine::Size& box = badge->getContentSize();
                    label->setAnchorPoint(Vec2(0.5f, 0.5f));
                    label->setPosition(Vec2(box.width / 2, box.height / 2));
                    badge->addChild(label);
                }
            }
            item->setColor(engine::Color3B(GREY, GREY, GREY));
        }
    }
    addChild(scroll);
    // getItem reads _scrollView, so this has to come before the two ends are looked up; otherwise
    // both stay null and the recycling and scaling return at once on every event.
    _scrollView = scroll;
    _firstItem = getItem(1);
    _lastItem = getItem(ITEM_COUNT);

    scroll->setTouchEnabled(false);
    scroll->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType) {
        _udpateItemPositionAndScale();
        if (_scrollView != nullptr) {
            // Stored after the update, which needs the previous event's x to tell the direction.
            _lastContainerX = _scrollView->getInnerContainerPosition().x;
        }
    });
    return true;
}

void ChooseLayer::onEnter() {
    engine::Layer::onEnter();
    if (_scrollView != nullptr) {
        // Puts the left edge of venue 1 at the left edge of the view. The spin's goal lies about
        // 5,000 points short of the middle, so the container's x rises, the row runs to the right
        // and buttons are recycled from the last end to the first.
        _scrollView->setInnerContainerPosition(Vec2(-INNER_WIDTH * 0.5f, 0));
        _scrollView->scrollToPercentHorizontal(SPIN_PERCENT, SPIN_SECONDS, true);
    }
    scheduleOnce(
        [this](float) {
            if (_scrollView != nullptr) {
                _scrollView->setTouchEnabled(true);
            }
        },
        SPIN_SECONDS, ENABLE_TOUCH_KEY);
    ZNAudioUtil::getInstance()->playEffect(OPENING_SOUND, false);
}

void ChooseLayer::onExit() {
    unschedule(ENABLE_TOUCH_KEY);
    engine::Layer::onExit();
}

void ChooseLayer::_udpateItemPositionAndScale() {
    if (_scrollView == nullptr || _firstItem == nullptr || _lastItem == nullptr) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    const float containerX = _scrollView->getInnerContainerPosition().x;

    // A rising container x moves the row right and opens space on the left. The test is on the
    // first button's centre, so the last one is brought over while half a picture and the gap
    // still keep the empty place off the screen.
    if (_lastContainerX < containerX && anchorWorldX(_firstItem) > origin.x) {
        engine::ui::Button* moved = _lastItem;
        // From centre to centre is half of each width plus the spacing: with both 400 wide and the
        // first at 5,000,200, the moved button lands at 4,999,750. Content sizes ignore the
        // current scale, so shrunken buttons keep the same pitch.
        moved->setPosition(Vec2(_firstItem->getPositionX() - _firstItem->getContentSize().width * 0.5f -
                                    _itemSpacing - moved->getContentSize().width * 0.5f,
                                moved->getPositionY()));
        char line[64];
        std::snprintf(line, sizeof line, "change %d to first", moved->getTag());
        engine::log("%s : %s", "_udpateItemPositionAndScale", line);
        // The row keeps the tags in ring order, so the new last is the tag before the moved one:
        // moving 5 gives 9 % 5 = 4, and moving 1 gives 0, which stands for 5.
        int lastTag = (moved->getTag() - 1 + ITEM_COUNT) % ITEM_COUNT;
        if (lastTag == 0) {
            lastTag = ITEM_COUNT;
        }
        std::snprintf(line, sizeof line, "change %d to last", lastTag);
        engine::log("%s : %s", "_udpateItemPositionAndScale", line);
        _firstItem = moved;
        _lastItem = getItem(lastTag);
    } else if (_lastContainerX > containerX && anchorWorldX(_lastItem) < origin.x + visible.width) {
        engine::ui::Button* moved = _firstItem;
        moved->setPosition(Vec2(_lastItem->getPositionX() + _lastItem->getContentSize().width * 0.5f +
                                    _itemSpacing + moved->getContentSize().width * 0.5f,
                                moved->getPositionY()));
        char line[64];
        std::snprintf(line, sizeof line, "change %d to last", moved->getTag());
        engine::log("%s : %s", "_udpateItemPositionAndScale", line);
        const int firstTag = moved->getTag() < ITEM_COUNT ? moved->getTag() + 1 : 1;
        std::snprintf(line, sizeof line, "change %d to first", firstTag);
        engine::log("%s : %s", "_udpateItemPositionAndScale", line);
        _lastItem = moved;
        _firstItem = getItem(firstTag);
    }

    const float middle = origin.x + visible.width / 2;
    const float half = visible.width / 2;
    // Comes after the move, so a recycled button gets the scale of its new place. On a view 640
    // wide the middle gives 1.0, 160 points away 0.9, 320 points 0.8, and from 480 points on the
    // floor of 0.7 holds.
    for (engine::Node* child : _scrollView->getInnerContainer()->getChildren()) {
        const float distance = std::fabs(anchorWorldX(child) - middle);
        child->setScale(clamp<float>(1 - (distance / half) * SCALE_DROP, MIN_SCALE, 1.0f));
    }
}

void ChooseLayer::touchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* item = dynamic_cast<engine::ui::Button*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || item == nullptr || !selectCallback) {
        return;
    }
    // The button itself converts its local centre, so its scale counts: at 0.7 a picture 400 high
    // has its centre 140 points above its base, not 200.
    const engine::Size& size = item->getContentSize();
    const Vec2 centre = item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    // The owner may remove this carousel from the callback (a venue chosen): it and the callback are held
    // until the call returns.
    engine::RetainGuard keep(this);
    const SelectCallback callback = selectCallback;
    callback(item->getTag(), centre, item->getScale());
}
