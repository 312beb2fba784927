// The adapter base: the item list, the hand-over to the grid and the press dimming.
#include "depends/component/gridview/Adapter.h"

#include "depends/component/gridview/GridView.h"
#include "engine/scene/Node.h"

namespace {

constexpr uint8_t PRESSED_OPACITY = 150;
constexpr uint8_t RELEASED_OPACITY = 255;

}  // namespace

Adapter::Adapter(GridView* grid) : _grid(grid) {
    if (grid) {
        // With a null grid the adapter still keeps and decorates its items, but shows them
        // nowhere.
        grid->setAdapter(this);
    }
}

Adapter::~Adapter() = default;

void Adapter::setDatas(const engine::Vector<engine::Node*>& items) {
    // The old items leave while _items still lists them. An item found in both lists is therefore
    // taken out and added again at its new place.
    if (GridView* grid = getGrid()) {
        for (engine::Node* old : _items) {
            grid->removeItem(old);
        }
    }
    _items = items;
    // The loop walks a copy, because an itemView() override may change the list while it runs;
    // refresh() does the same for itemRefresh().
    const engine::Vector<engine::Node*> shown = _items;
    long index = 1;
    for (engine::Node* item : shown) {
        show(item, index++);
    }
}

void Adapter::addDatas(const engine::Vector<engine::Node*>& items) {
    for (engine::Node* item : items) {
        addData(item);
    }
}

void Adapter::addData(engine::Node* item) {
    _items.pushBack(item);
    // The size after the push is the 1-based index: the third item gets 3.
    show(item, static_cast<long>(_items.size()));
}

void Adapter::show(engine::Node* item, long index) {
    // Decoration comes first and does not depend on the grid, so it runs even when the grid is
    // gone.
    itemView(item, index);
    if (GridView* grid = getGrid()) {
        grid->addGridChild(item);
    }
}

void Adapter::refresh() {
    const engine::Vector<engine::Node*> shown = _items;
    long index = 1;
    for (engine::Node* item : shown) {
        itemRefresh(item, index++);
    }
}

void Adapter::itemDown(engine::Node* item) {
    if (item) {
        item->setOpacity(PRESSED_OPACITY);
    }
}

void Adapter::itemUp(engine::Node* item) {
    if (item) {
        item->setOpacity(RELEASED_OPACITY);
    }
}

void Adapter::itemCancel(engine::Node* item) {
    if (item) {
        item->setOpacity(RELEASED_OPACITY);
    }
}

void Adapter::itemView(engine::Node*, long) {}

void Adapter::itemRefresh(engine::Node*, long) {}
