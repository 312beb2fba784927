// The adapter of every activity grid. It badges each item by the catalogue's lock kind
// (KVRManager::isFree(category, index)): kind 1 (a rewarded video unlocks it) gets the watch-video badge
// (tag 30) while a "freeElement" video is available (and, when the item is first shown, the network is
// up), else the lock (tag 20); kind 2 (bought with stars) gets the star-price tag (tag 40) with the price in
// digits; every item also gets the hidden selection mark (tag 10). Badges are placed at fractions of the
// item's size and drawn 1.5 times larger on items wider than 105. A refresh takes the badge off an unlocked
// item and decides watch-video or lock again. Place n of the grid shows catalogue item n of the category,
// unless setData was given the item number of each place. Filled with another category (an activity's other
// tool, the dress-up's other type, the necklace's next step), it forgets the last selected index (0), so the
// next tap on a star-priced item is a first tap, whatever index the tap before had. Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "depends/component/gridview/IAPAdapter.h"
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

class KVRAdapter : public IAPAdapter {
  public:
    static constexpr int VIDEO_TAG = 30;
    static constexpr int COIN_TAG = 40;

    enum TouchEventType { ITEM_DOWN = 0, ITEM_UP = 1, ITEM_CANCELLED = 2 };
    using TouchEventCall = std::function<void(engine::Node* item, TouchEventType type)>;

    // A new adapter attached to the grid, handed to the release pool.
    static KVRAdapter* createWithFiles(GridView* grid, const std::string& lockImage,
                                       const std::string& videoImage, const std::string& starImage,
                                       const std::string& markImage);
    KVRAdapter(GridView* grid, std::string lockImage, std::string markImage);
    ~KVRAdapter() override;

    // The item at a 0-based position; null outside 0..count-1.
    engine::Node* getItem(long i) const;
    engine::Vector<engine::Node*> getItems() const { return items(); }
    // The 1-based position; -1 for null, an empty list or a node that is not an item.
    long getIndexByNode(engine::Node* item) const;
    // The world position of the centre of the item at 1-based position n; the origin (and a log line)
    // outside 1..count.
    engine::Vec2 getItemWorldPos(long n) const;
    // The remembered choice of the current category, -1 when none.
    long getChooseIndex() const { return getRememberedChoice(); }

    void itemView(engine::Node* item, long index) override;
    void itemRefresh(engine::Node* item, long index) override;
    // The press dimming, then the touch function with ITEM_DOWN / ITEM_UP / ITEM_CANCELLED.
    void itemDown(engine::Node* item) override;
    void itemUp(engine::Node* item) override;
    void itemCancel(engine::Node* item) override;

    // Kept for the scene (0, no item, until it sets one, and again whenever the adapter is filled with
    // another category); the adapter never reads it.
    virtual long getLastSelected() const { return _lastSelected; }
    virtual void setLastSelected(long index) { _lastSelected = index; }
    virtual TouchEventCall getTouchEventCall() const { return _touchEventCall; }
    virtual void setTouchEventCall(TouchEventCall call) { _touchEventCall = std::move(call); }
    virtual std::string getRewardPath() const { return _rewardPath; }
    virtual void setRewardPath(std::string path) { _rewardPath = std::move(path); }
    virtual std::string getCoinPath() const { return _coinPath; }
    virtual void setCoinPath(std::string path) { _coinPath = std::move(path); }
    virtual int getLockZorder() const { return _lockZorder; }
    virtual void setLockZorder(int z) { _lockZorder = z; }
    virtual int getRewardZorder() const { return _rewardZorder; }
    virtual void setRewardZorder(int z) { _rewardZorder = z; }
    virtual int getCoinZorder() const { return _coinZorder; }
    virtual void setCoinZorder(int z) { _coinZorder = z; }
    virtual int getSelectedZorder() const { return _selectedZorder; }
    virtual void setSelectedZorder(int z) { _selectedZorder = z; }
    // Fractions of the item's content size (x of the width, y of the height) where a badge's centre goes.
    virtual engine::Vec2 getLockPosition() const { return _lockPosition; }
    virtual void setLockPosition(engine::Vec2 position) { _lockPosition = position; }
    virtual engine::Vec2 getRewardPosition() const { return _rewardPosition; }
    virtual void setRewardPosition(engine::Vec2 position) { _rewardPosition = position; }
    virtual engine::Vec2 getCoinPosition() const { return _coinPosition; }
    virtual void setCoinPosition(engine::Vec2 position) { _coinPosition = position; }
    virtual engine::Vec2 getSelectedPosition() const { return _selectedPosition; }
    virtual void setSelectedPosition(engine::Vec2 position) { _selectedPosition = position; }

  protected:
    // The last selected index becomes 0.
    void categoryChanged() override;

  private:
    // Takes off the lock and the watch-video badge, then adds the watch-video badge while a video can be
    // watched, else the lock.
    void showVideoOrLock(engine::Node* item, bool askNetwork);
    void showPrice(engine::Node* item, long index);
    engine::Sprite* addBadge(engine::Node* item, const std::string& picture, int tag, int zOrder,
                             const engine::Vec2& at, bool grows);
    void notify(engine::Node* item, TouchEventType type);

    long _lastSelected = 0;
    TouchEventCall _touchEventCall;
    std::string _rewardPath;
    std::string _coinPath;
    int _lockZorder = 10;
    int _rewardZorder = 10;
    int _coinZorder = 10;
    int _selectedZorder = 15;
    engine::Vec2 _lockPosition{0.75f, 0.25f};
    engine::Vec2 _rewardPosition{0.75f, 0.25f};
    engine::Vec2 _coinPosition{0.75f, 0.2f};
    engine::Vec2 _selectedPosition{0.5f, 0.5f};
};
