// The dormitory's decoration list: the icons of the owned decorations not in the room (gift boxes while
// unopened) in a horizontal scroll list, their touches (a tap, a vertical drag onto the part, a sideways
// scroll), the exchange of a part's decoration, its task count and star, the gift popup, and the scene's own
// photo frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/LVManager.h"
#include "depends/component/ui/PopupHelper.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeGrid.h"
#include "engine/nodes/PageTurn3D.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"
#include "scene/homedeco/HomeDecoScene.h"

using engine::Vec2;

namespace {

// The folder constants end in a slash because iconPath, partPicture and the popup's picture join
// them directly with an id or a part name.
const char* const ICON_FOLDER = "content/homedeco/icon/";
const char* const PART_FOLDER = "content/homedeco/";
const char* const POPUP_FOLDER = "res/assets_ld/homedeco/icon/";
const char* const GIFT_BOX = "res/assets_ld/homedeco/gift/gift.png";
const char* const ROW_ICON = "content/homedeco/icon/6.png";
const char* const SPARKLE = "particle/homedeco.plist";
const char* const FONT = "res/assets_ld/minijiantikatong.TTF";
const char* const PHOTO_AREA = "content/photos/photos.png";
const char* const PHOTO_FRAME = "content/photos/photos_bg.png";
const char* const SAVE_PICTURE = "content/photos/btn_save.png";
const char* const SHARE_PICTURE = "content/photos/btn_share.png";
const char* const FRAME_LAYER = "name_frame";
// LIST_Z and FLIGHT_Z order nodes on the content layer, so a flying icon and the sparkle pass
// above the list. TEXT_Z, POPUP_Z and FRAME_Z order nodes on the UI layer, where they are compared
// only with one another.
constexpr int LIST_Z = 8;
constexpr int FLIGHT_Z = 10;
constexpr int TEXT_Z = 110;
constexpr int POPUP_Z = 101;
constexpr int FRAME_Z = 110;
constexpr float ROW_DROP = 80.0f;  // the icons' feet lie this far below the middle of the row's height
constexpr float ICON_GAP = 50.0f;
constexpr float FIRST_ICON_X = 100.0f;
constexpr float TEXT_RISE = 150.0f;
constexpr float TEXT_SECONDS = 5.0f;
constexpr float REWARD_POINT = 320.0f;

// The praise of an exchange, drawn by rand() % 7.
const char* const VOICES[] = {
    "sound/model/great.mp3",
    "sound/model/love_it_so_much.mp3",
    "sound/model/nice_choice.mp3",
    "sound/model/perfect.mp3",
    "sound/model/the_room_is_sparkling.mp3",
    "sound/model/wow_stunning.mp3",
    "sound/model/you're_a_genius.mp3",
};

// The small picture of a decoration in the list and in flight; id 6 gives
// "content/homedeco/icon/6.png".
std::string iconPath(int id) {
    return ICON_FOLDER + std::to_string(id) + ".png";
}

// The picture a decoration shows once it is in the room. For a part named "bed" and id 12 it is
// "content/homedeco/bed/12.png". partOf depends on this same path to find out which part an id
// belongs to.
std::string partPicture(const std::string& partName, int id) {
    return PART_FOLDER + partName + "/" + std::to_string(id) + ".png";
}

// The icon's decoration: its name read as a decimal number (0 when it is none).
int idOf(const engine::Node* icon) {
    // The node name is the only record of which decoration an icon stands for, so whoever changes
    // an icon's picture must change its name too, as swapIntoIcon does.
    return static_cast<int>(std::strtol(icon->getName().c_str(), nullptr, 10));
}

// An id that has no stored flag reads as unopened, so a newly owned decoration first appears as a
// gift box.
bool isOpened(int id) {
    return engine::UserDefault::getInstance()->getBoolForKey(HomeDecoScene::openedKeyOf(id), false);
}

// The height of the row: the content height of icon 6.
float rowHeight() {
    // The sprite is created only to be measured and is not added to any node. Without the picture
    // the height counts as 0, which puts the row at -ROW_DROP.
    engine::Sprite* reference = engine::Sprite::create(ROW_ICON);
    return reference != nullptr ? reference->getContentSize().height : 0.0f;
}

}  // namespace

const HomeDecoScene::Part& HomeDecoScene::partOf(int id) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folders are probed in the order of PARTS and the first hit wins, so a picture with the
    // same id in two part folders would always count for the earlier part. The returned reference
    // points into the static table and stays valid.
    for (const Part& part : PARTS) {
        if (files->isFileExist(partPicture(part.name, id))) {
            return part;
        }
    }
    return PARTS.back();
}

engine::Rect HomeDecoScene::worldRectOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The rectangle starts at the node's own origin and is carried through all its parents, so the
    // result already includes the list's scroll offset and can be compared with a touch location.
    return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// A part named "bed" is looked up as the bone "bed_1". The cast also gives null when the bone
// currently displays something other than a sprite, so callers check the result before they set a
// texture.
engine::Sprite* HomeDecoScene::partSpriteOf(const std::string& partName) const {
    engine::Bone* bone = _room != nullptr ? _room->getBone(partName + "_1") : nullptr;
    return bone != nullptr ? dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()) : nullptr;
}

// --- the list --------------------------------------------------------------------------------------------

void HomeDecoScene::initScrollView() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _scrollList = engine::ui::ScrollView::create();
    _scrollList->setContentSize(visible);
    _scrollList->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    _scrollList->setScrollBarEnabled(false);
    _scrollList->setBounceEnabled(true);
    _scrollList->setAnchorPoint(Vec2(0, 0));
    // Layer-like nodes may ignore their anchor when placed; switching that off here and on the
    // container makes the (0, 0) anchor count, so both are placed by their lower left corner.
    _scrollList->setIgnoreAnchorPointForPosition(false);
    ZNVisibleRect::setPosition(_scrollList, 0, 0, BORDER_LEFT, BORDER_BOTTOM);
    addToContentLayer(_scrollList, LIST_Z);

    // Alpha 0 keeps the container itself invisible; it serves only as the parent of the icons,
    // which are positioned in its space.
    _listContainer = engine::LayerColor::create(engine::Color4B(255, 160, 160, 0));
    _listContainer->setAnchorPoint(Vec2(0, 0));
    _listContainer->setIgnoreAnchorPointForPosition(false);
    _listContainer->setPosition(Vec2(0, 0));
    _scrollList->addChild(_listContainer);
}

// Builds the row in three steps: bring the manager's placed ids up to date, make an icon for each
// owned id that is not placed, then lay the icons out. _decoIcons holds plain pointers, while the
// container keeps the icons alive.
void HomeDecoScene::initHomeDecoEniments() {
    HomeDecoManager* manager = HomeDecoManager::getInstance();
    const std::vector<int> owned = manager->getExistHomeDecoIdx();
    // This points to the manager's own array, so the writes below change its state. It needs at
    // least PART_COUNT entries, in the order of PARTS.
    int* placed = manager->getDecorationedIdx();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int i = 0; i < PART_COUNT; ++i) {
        const int stored = store->getIntegerForKey(PARTS[i].name, -1);
        // A missing key reads as -1; that and 0 leave the manager's entry as it is.
        if (stored > 0) {
            placed[i] = stored;
        }
    }
    const float height = rowHeight();
    for (int id : owned) {
        bool inRoom = false;
        for (int i = 0; i < PART_COUNT; ++i) {
            // A decoration shown by some part is left out of the list. With ids 3 and 8 in the
            // room and 3, 5, 8 owned, only 5 gets an icon.
            inRoom = inRoom || placed[i] == id;
        }
        if (inRoom) {
            continue;
        }
        engine::Sprite* icon = engine::Sprite::create(iconPath(id));
        if (icon == nullptr) {
            continue;  // logged by the loader; a decoration without its icon cannot be listed
        }
        icon->setAnchorPoint(Vec2(0.5f, 0.0f));
        // The touch handlers read the id back from this name through idOf.
        icon->setName(std::to_string(id));
        _listContainer->addChild(icon);
        _decoIcons.push_back(icon);
        if (!isOpened(id)) {
            // The icon is made transparent instead of invisible, because an invisible node would
            // hide its child, the gift box, as well. getBoxGift restores the opacity.
            icon->setOpacity(0);
            if (engine::Sprite* box = engine::Sprite::create(GIFT_BOX)) {
                // The box carries the same name as its icon; getBoxGift finds it among the icon's
                // children by that id.
                box->setName(std::to_string(id));
                box->setScale(0.5f);
                box->setAnchorPoint(Vec2(0.5f, 0.0f));
                box->setPosition(Vec2(icon->getContentSize().width * 0.5f, height * 0.5f - ROW_DROP));
                icon->addChild(box);
            }
        }
    }
    giftEmptyShowText();
    setDecoPositions();
}

// Does nothing when the list has at least one icon. Otherwise two lines of text rise from below
// the screen's bottom edge and remove themselves.
void HomeDecoScene::giftEmptyShowText() {
    if (!_decoIcons.empty()) {
        return;
    }
    const struct {
        const char* text;
        float y;
    } lines[] = {{EMPTY_TEXT_1, -20}, {EMPTY_TEXT_2, -60}};
    for (const auto& line : lines) {
        engine::Label* label = engine::Label::createWithTTF(line.text, FONT, 30);
        if (label == nullptr) {
            continue;
        }
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        addToUILayer(label, TEXT_Z);
        ZNVisibleRect::setPosition(label, 320, line.y, BORDER_CENTER, BORDER_BOTTOM);
        // Over 5 seconds each line climbs 150 points, so the one starting at -20 ends at 130 and
        // the one at -60 ends at 90, keeping their distance of 40.
        label->runAction(engine::Sequence::create(engine::MoveBy::create(TEXT_SECONDS, Vec2(0, TEXT_RISE)),
                                                  engine::RemoveSelf::create()));
    }
}

void HomeDecoScene::setDecoPositions() {
    // All icons have their anchor at the bottom centre, so this is the height of their feet. With
    // a reference picture 200 high it is 100 - 80 = 20.
    const float y = rowHeight() * 0.5f - ROW_DROP;
    float x = FIRST_ICON_X;
    for (size_t i = 0; i < _decoIcons.size(); ++i) {
        engine::Sprite* icon = _decoIcons[i];
        if (i > 0) {
            // Icons are placed by their centres, so the step is half of each neighbour's width
            // plus the gap. With two icons 100 wide the first is at 100 and the second at 100 + 50
            // + 50 + 50 = 250.
            x += _decoIcons[i - 1]->getContentSize().width * 0.5f + ICON_GAP +
                 icon->getContentSize().width * 0.5f;
            // The sizes grow with each further icon, and the last pass leaves the final ones: an x
            // of 250 gives a scroll width of 330, the extra 80 leaving room to the right of the
            // last icon's centre.
            _scrollList->setInnerContainerSize(engine::Size(x + 80, 350));
            _listContainer->setContentSize(engine::Size(x, 200));
        }
        icon->setPosition(Vec2(x, y));
    }
}

// Needs the finished icon list, since each icon gets its own listener. With an empty list
// _touchListener stays null.
void HomeDecoScene::setEventTouchListener() {
    if (_decoIcons.empty()) {
        return;
    }
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so the scroll list under the icons can still scroll when a finger
    // starts on one of them.
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Binding a listener to its icon makes the icon the event's current target, which is how the
    // shared handlers know which one was touched.
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, _decoIcons.front());
    for (size_t i = 1; i < _decoIcons.size(); ++i) {
        // One listener object can be registered only once, so the other icons get clones. The
        // callbacks have to be set before this point, or the clones would lack them.
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener->clone(), _decoIcons[i]);
    }
}

// --- touches ---------------------------------------------------------------------------------------------

bool HomeDecoScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::Node* icon = event->getCurrentTarget();
    if (icon == nullptr || !worldRectOf(icon).containsPoint(touch->getLocation())) {
        // Refusing the touch means that this icon gets no move or end events for it, so the later
        // handlers run only for the icon under the finger.
        return false;
    }
    // The position in the row is kept for both outcomes of a drag: a missed drop glides back to
    // it, and a successful one puts the exchanged icon there.
    _dragStart = icon->getPosition();
    _verticalDrag = false;
    _horizontalMove = false;
    return true;
}

void HomeDecoScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    engine::Node* icon = event->getCurrentTarget();
    if (icon == nullptr) {
        return;
    }
    // The thresholds are compared with the movement since the previous event, not since the touch
    // began. One step of 16 points upward starts a drag, two steps of 10 do not. Once set, a flag
    // holds until the next touch begins.
    const Vec2 delta = touch->getDelta();
    if (!_verticalDrag && std::fabs(delta.y) > DRAG_THRESHOLD) {
        _verticalDrag = true;
    }
    if (!_horizontalMove && std::fabs(delta.x) > SCROLL_THRESHOLD) {
        _horizontalMove = true;
    }
    // An unopened gift box stays in its place, however the finger moves.
    if (_verticalDrag && isOpened(idOf(icon))) {
        // Subtracting the inner container's offset turns the touch into a position in the scrolled
        // list. The anchor is at the icon's foot, so half the height is taken off to hold the icon
        // by its middle.
        icon->setPosition(touch->getLocation() - _scrollList->getInnerContainerPosition() -
                          Vec2(0, icon->getContentSize().height * 0.5f));
    }
}

void HomeDecoScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    auto* icon = dynamic_cast<engine::Sprite*>(event->getCurrentTarget());
    if (icon == nullptr) {
        return;
    }
    const int id = idOf(icon);
    const bool opened = isOpened(id);
    // The part is worked out from the id before any exchange, because the exchange gives the icon
    // another name.
    const Part& part = partOf(id);
    const Vec2 location = touch->getLocation();
    // A vertical drag is decided first, even if the finger also moved sideways. The same movement
    // on an unopened box falls through to the tap check below.
    if (_verticalDrag && opened) {
        engine::Node* area = getContentLayer()->getChildByName("layer_" + std::string(part.name));
        if (area != nullptr && worldRectOf(area).containsPoint(location)) {
            moveToExchange(icon, part.name, id, part.target);
        } else {
            // Dropped outside its part's area, the icon glides back to its place and nothing is
            // stored.
            icon->runAction(engine::MoveTo::create(RETURN_SECONDS, _dragStart));
        }
        return;
    }
    // Because the finger must lift within the icon and must not have moved sideways, scrolling the
    // list does not trigger an exchange or open a box.
    if (_horizontalMove || !worldRectOf(icon).containsPoint(location)) {
        return;  // the touch scrolled the list, or ended elsewhere
    }
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
    // The screen is locked for a quarter of a second so that a quick second tap does not start
    // another action at once.
    NodeHelper::getInstance()->lockScreen(nullptr);
    NodeHelper::getInstance()->delayInvoked(
        TAP_LOCK_SECONDS, [] { NodeHelper::getInstance()->unlockScreen(nullptr); }, nullptr);
    if (opened) {
        clickToExchange(icon, part.name, id, part.target);
    } else {
        getBoxGift(icon, id);
    }
}

// --- exchanges -------------------------------------------------------------------------------------------

void HomeDecoScene::swapIntoIcon(engine::Sprite* icon, const std::string& partName, int id) {
    // The former id must be read before the new one is stored under the same key. If the part
    // holds 3 and the icon is 12, the icon turns into 3 and 12 is stored. The total set of
    // decorations in room and list stays the same.
    const int old = storedIdOf(partName);
    icon->setTexture(iconPath(old));
    // From here on a touch on this icon means the former decoration; callers must keep using their
    // own copy of the old id.
    icon->setName(std::to_string(old));
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(partName, id);
    store->flush();
}

void HomeDecoScene::sparkleAt(const Vec2& target) {
    if (engine::ParticleSystemQuad* particle = oneShotParticle(SPARKLE)) {
        // Target heights are given for a screen 960 points high and are stretched to the visible
        // height, while x is left as it is. With 1200 visible points the scale is 1.25, and a
        // target y of 400 becomes 500.
        particle->setPosition(Vec2(target.x, target.y * getScale()));
        addToContentLayer(particle, FLIGHT_Z);
    }
}

// The exchange is stored at once, but the room shows it only when the flight lands. Leaving during
// the flight therefore does not lose it.
void HomeDecoScene::clickToExchange(engine::Sprite* icon, std::string partName, int id, Vec2 target) {
    const engine::Size size = icon->getContentSize();
    // The icon's centre goes through world space into the content layer, because the flying copy
    // is a child of that layer and not of the scrolled list.
    const Vec2 start = getContentLayer()->convertToNodeSpace(
        icon->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    engine::Sprite* partSprite = partSpriteOf(partName);
    // The icon takes on the former decoration right away, so it is hidden until the landing;
    // otherwise that decoration would be seen in the list and in the room together.
    icon->setVisible(false);
    swapIntoIcon(icon, partName, id);

    if (engine::Sprite* flight = engine::Sprite::create(iconPath(id))) {
        addToContentLayer(flight, FLIGHT_Z);
        flight->setPosition(start);
        // The flight, the part and the icon all belong to this scene: the landing runs only while it stands.
        flight->runAction(engine::Sequence::create(
            {engine::MoveTo::create(FLIGHT_SECONDS, Vec2(target.x, target.y * getScale())),
             engine::FadeOut::create(FADE_SECONDS),
             engine::CallFunc::create([this, partSprite, partName, id, target, icon] {
                 if (partSprite != nullptr) {
                     partSprite->setTexture(partPicture(partName, id));
                 }
                 sparkleAt(target);
                 icon->setVisible(true);
             }),
             engine::RemoveSelf::create()}));
    }
    rewardStar();
    playVoiceSound();
}

// The drop needs no flight, since the finger has already brought the icon to the room. The
// picture, the store and the sparkle change in the same call.
void HomeDecoScene::moveToExchange(engine::Sprite* icon, std::string partName, int id, Vec2 target) {
    engine::Sprite* partSprite = partSpriteOf(partName);
    // Without this the icon, now showing the former decoration, would stay where the finger let it
    // go.
    icon->setPosition(_dragStart);
    swapIntoIcon(icon, partName, id);
    if (partSprite != nullptr) {
        partSprite->setTexture(partPicture(partName, id));
    }
    sparkleAt(target);
    rewardStar();
    playVoiceSound();
}

void HomeDecoScene::rewardStar() {
    // The counter starts at 5, so the first five exchanges leave 4, 3, 2, 1 and 0 and go on, and
    // the sixth makes it -1 and returns.
    --_exchangesRewarded;
    if (_exchangesRewarded < 0) {
        return;  // from the sixth exchange of the visit on
    }
    LVManager::getInstance()->commitOperating();
    engine::Chance::srand(static_cast<unsigned>(engine::Clock::time()));
    // The remainders 50 to 99 pay a star, which is half of the hundred possible values. The task
    // count above goes up whether or not a star is paid.
    if (engine::Chance::rand() % 100 > 49 && _coinLayer != nullptr) {
        _coinLayer->addCoinWithAction(1, Vec2(REWARD_POINT, REWARD_POINT), false);
    }
}

void HomeDecoScene::playVoiceSound() {
    // The divisor must equal the number of entries in VOICES; adding or removing a voice means
    // changing both.
    ZNAudioUtil::getInstance()->playModelEffect(VOICES[engine::Chance::rand() % 7], VOICE_LOCK_SECONDS);
}

// --- gift boxes ------------------------------------------------------------------------------------------

void HomeDecoScene::getBoxGift(engine::Sprite* icon, int id) {
    engine::Node* popup = showOpenBoxAniamtion(id);
    if (engine::Node* box = icon->getChildByName(std::to_string(id))) {
        box->removeFromParent();
    }
    if (popup == nullptr) {
        icon->setOpacity(255);  // no popup to collect it from: the decoration shows at once
        return;
    }
    findViewByName<engine::ui::Widget*>(popup, "btn_get",
                                        [icon, popup](engine::Ref*, engine::ui::TouchEventType type) {
                                            if (type != engine::ui::TouchEventType::ENDED) {
                                                return;
                                            }
                                            icon->setOpacity(255);
                                            popup->removeFromParent();
                                        });
}

// The screen is locked from here until the entrance animation has ended, and each way out has to
// release it: a missing layout, a missing timeline, or the last frame of "gift_in".
engine::Node* HomeDecoScene::showOpenBoxAniamtion(int id) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(openedKeyOf(id), true);
    store->flush();
    NodeHelper::getInstance()->lockScreen(nullptr);

    engine::Node* popup = engine::ui::LayoutReader::createNode(GIFT_POPUP);
    if (popup == nullptr) {
        NodeHelper::getInstance()->unlockScreen(
            nullptr);  // the lock would wait for an animation never played
        return nullptr;
    }
    // The popup takes the visible size before the layout pass, so that its children are arranged
    // for the actual screen.
    popup->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::doLayoutTree(popup);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(GIFT_POPUP);
    if (engine::Node* icon = findViewByName<engine::Node*>(popup, "homedeco_icon")) {
        icon->setVisible(false);
    }
    if (auto* image = findViewByName<engine::ui::ImageView*>(popup, "Image_1")) {
        image->loadTexture(POPUP_FOLDER + std::to_string(id) + ".png");
    }
    if (timeline != nullptr) {
        // The timeline has to run on the popup before a clip is played. "gift_in" plays once, then
        // "gift_standby" loops until the popup is removed.
        popup->runAction(timeline);
        timeline->play("gift_in", false);
        NodeHelper::callOnceAtLastFrame(timeline, [timeline] {
            timeline->play("gift_standby", true);
            NodeHelper::getInstance()->unlockScreen(nullptr);
        });
    } else {
        NodeHelper::getInstance()->unlockScreen(nullptr);
    }
    PopupHelper::putOn(getUILayer(), POPUP_Z, popup);
    return popup;
}

// --- the photo frame ---------------------------------------------------------------------------------------

void HomeDecoScene::startCapture() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 180));
    flash->setContentSize(visible);
    flash->setAnchorPoint(Vec2(0.5f, 0.5f));
    flash->setIgnoreAnchorPointForPosition(false);
    flash->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f));
    flash->setVisible(false);
    addToUILayer(flash, 0);
    flash->runAction(engine::Sequence::create({engine::Blink::create(0.35f, 2),
                                               engine::CallFunc::create([this] { showPhotoFrame(); }),
                                               engine::RemoveSelf::create()}));
}

void HomeDecoScene::showPhotoFrame() {
    engine::Sprite* area = engine::Sprite::create(PHOTO_AREA);
    engine::Sprite* frame = engine::Sprite::create(PHOTO_FRAME);
    if (area == nullptr || frame == nullptr) {
        return;
    }
    // The opening's picture sets the size of the photo that is requested.
    const engine::Size photo = area->getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::RenderTexture* capture =
        NodeHelper::getInstance()->captureScreenWithSize({getContentLayer()}, photo);
    // The capture is retained because it has to outlive this call; storing a new one replaces the
    // previous photo.
    engine::setRetained(_photoTexture, capture);

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    dim->setName(FRAME_LAYER);
    NodeHelper::getInstance()->setLayerColorCenterOfScreen(dim);
    addToUILayer(dim, FRAME_Z);

    frame->setName("photo_frame");
    ZNVisibleRect::setPosition(frame, 320, 480, BORDER_CENTER, BORDER_CENTER);
    frame->addChild(area, 100);
    if (_photoTexture != nullptr) {
        engine::Sprite* shot = engine::Sprite::createWithTexture(_photoTexture->getSprite()->getTexture());
        shot->setAnchorPoint(Vec2(0.5f, 0.5f));
        shot->setPosition(Vec2(photo.width * 0.5f, photo.height * 0.5f));
        // A render texture holds its rows from bottom to top, so the picture is flipped to stand
        // upright.
        shot->setFlippedY(true);
        // The larger ratio makes a screen-sized picture cover the whole opening. For an opening of
        // 320 by 240 and a screen of 640 by 960 the ratios are 0.5 and 0.25; 0.5 gives 320 by 480,
        // while 0.25 would leave the sides empty.
        shot->setScale(std::max(photo.width / visible.width, photo.height / visible.height));
        area->addChild(shot);
    }
    const engine::Size frameSize = frame->getContentSize();
    area->setPosition(Vec2(frameSize.width * 0.5f, frameSize.height * 0.5f + 43));
    // A negative order draws the photo before its parent, so it lies behind the frame. This
    // replaces the order of 100 given when it was added.
    area->setLocalZOrder(-1);

    _pageTurnGrid = engine::NodeGrid::create();
    _pageTurnGrid->setContentSize(visible);
    _pageTurnGrid->setPosition(Vec2(0, 0));
    dim->addChild(_pageTurnGrid, 110);
    _pageTurnGrid->setTarget(frame);
    // The frame has to be a child of the grid, since the page turn bends what the grid draws;
    // photo and buttons turn along with it.
    _pageTurnGrid->addChild(frame);

    auto makeButton = [this, frame, frameSize](const char* picture, const char* name, float dx) {
        engine::ui::Button* button = engine::ui::Button::create(picture);
        button->setName(name);
        // Both buttons sit 60 points above the frame's lower edge, 80 to the right and 80 to the
        // left of its middle.
        button->setPosition(Vec2(frameSize.width * 0.5f + dx, 60));
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        frame->addChild(button);
        return button;
    };
    _saveButton = makeButton(SAVE_PICTURE, "btn_save", 80);
    _shareButton = makeButton(SHARE_PICTURE, "btn_share", -80);

    engine::NodeGrid* grid = _pageTurnGrid;
    NodeHelper::getInstance()->addNodeEvent(
        dim,
        [this, grid](NodeHelper::_EventParams params) {
            if (!params.isTouchEndedInSide()) {
                return;
            }
            ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
            // The lock lasts for the half second of the page turn, so a second touch cannot start
            // another turn on a frame about to be removed.
            NodeHelper::getInstance()->lockScreen(nullptr);
            grid->runAction(engine::Sequence::create(engine::PageTurn3D::create(0.5f, engine::Size(10, 15)),
                                                     engine::CallFunc::create([this] {
                                                         NodeHelper::getInstance()->unlockScreen(nullptr);
                                                         hidePhotoFrame();
                                                     })));
        },
        true);
}

// Removing the dimmed layer takes the grid, the frame and the buttons with it, so the three
// pointers into that tree are cleared. The retained photo is left alone here.
void HomeDecoScene::hidePhotoFrame() {
    if (engine::Node* dim = getUILayer()->getChildByName(FRAME_LAYER)) {
        dim->removeFromParent();
    }
    _saveButton = nullptr;
    _shareButton = nullptr;
    _pageTurnGrid = nullptr;
    ZNAdsManager::getInstance()->showFullAds("main");
}
