// The category adapter: remembered choices per category and the selection mark.
#include "depends/component/gridview/IAPAdapter.h"

#include "component/progress/KVRManager.h"
#include "engine/nodes/Sprite.h"

using engine::Node;

// The new adapter is handed to the release pool, so it lives on only if something retains it, as
// GridView does when the adapter is set on it.
IAPAdapter* IAPAdapter::create(GridView* grid, const std::string& lockImage, const std::string& markImage) {
    auto* adapter = new IAPAdapter(grid, lockImage, markImage);
    adapter->autorelease();
    return adapter;
}

IAPAdapter::IAPAdapter(GridView* grid, std::string lockImage, std::string markImage)
    : Adapter(grid), _markImage(std::move(markImage)), _lockImage(std::move(lockImage)) {}

IAPAdapter::~IAPAdapter() = default;

// The category and item numbers are stored before setDatas runs, so any decoration done from there
// on already asks about the new places.
void IAPAdapter::setData(const engine::Vector<Node*>& items, const std::string& category,
                         std::vector<long> itemNumbers) {
    // Compared before _category is overwritten; _filled makes the first fill count as a change
    // whatever its category.
    const bool changed = category != _category || !_filled;
    _category = category;
    _filled = true;
    _itemNumbers = std::move(itemNumbers);
    setDatas(items);
    if (!_markImage.empty() && _choices.count(category) == 0) {
        _choices[category] = 1;
    }
    // Told last, when the items, numbers and remembered choice already belong to the new category.
    if (changed) {
        categoryChanged();
    }
}

void IAPAdapter::setChoose(long n) {
    if (_markImage.empty()) {
        return;
    }
    showMark(n);
    _choices[_category] = n;
}

// Only switches marks that exist: itemView creates them hidden, so this has an effect only after
// the items are decorated.
void IAPAdapter::defaultChoose() {
    auto it = _choices.find(_category);
    if (it != _choices.end()) {
        showMark(static_cast<long>(it->second));
    }
}

long IAPAdapter::getItemNumber(long n) const {
    if (n < 1 || n > static_cast<long>(_itemNumbers.size())) {
        return n;
    }
    return _itemNumbers[static_cast<size_t>(n - 1)];
}

// Goes through getItemNumber, so places beyond the list count as their own number. With three
// items and numbers {1, 3, 4}, item 3 gives place 2 and item 2 gives 0.
long IAPAdapter::getPlaceOfItem(long item) const {
    const long places = static_cast<long>(items().size());
    for (long place = 1; place <= places; ++place) {
        if (getItemNumber(place) == item) {
            return place;
        }
    }
    return 0;
}

long IAPAdapter::getRememberedChoice() const {
    auto it = _choices.find(_category);
    return it == _choices.end() ? -1 : static_cast<long>(it->second);
}

// Shows at most one mark; a number outside 1..count hides them all. A null item still uses up its
// index.
void IAPAdapter::showMark(long chosen) {
    long index = 1;
    for (Node* item : items()) {
        if (Node* mark = item ? item->getChildByTag(MARK_TAG) : nullptr) {
            mark->setVisible(index == chosen);
        }
        ++index;
    }
}

// The tag check keeps a second decoration from stacking another mark.
void IAPAdapter::itemView(Node* item, long) {
    if (!item || _markImage.empty() || item->getChildByTag(MARK_TAG)) {
        return;
    }
    if (engine::Sprite* mark = engine::Sprite::create(_markImage)) {
        mark->setPosition(item->getContentCentre());
        mark->setVisible(false);
        item->addChild(mark, 0, MARK_TAG);
    }
}

void IAPAdapter::itemRefresh(Node* item, long index) {
    if (item && KVRManager::getInstance()->isFree(_category, getItemNumber(index)) == 0) {
        if (Node* lock = item->getChildByTag(LOCK_TAG)) {
            item->removeChild(lock);
        }
    }
}
