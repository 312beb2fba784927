// The data side of a GridView: it owns the list of item nodes, hands them to the grid, decorates each item
// when it is added (itemView) and when the scene asks for a refresh (itemRefresh), and dims an item while
// the finger is on it. The grid retains its adapter; the adapter holds the grid weakly, so an adapter kept
// by a scene past its grid does nothing to the grid. Indexes passed to the decoration hooks are 1-based.
// Engine thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Node;
}
class GridView;

class Adapter : public engine::Ref {
  public:
    // Attaches itself to the grid (which retains it).
    explicit Adapter(GridView* grid);
    ~Adapter() override;

    // Replaces the items: the old ones leave the grid, then each new one is decorated and added, in order.
    virtual void setDatas(const engine::Vector<engine::Node*>& items);
    virtual void addDatas(const engine::Vector<engine::Node*>& items);
    virtual void addData(engine::Node* item);
    // itemRefresh for every item, in order.
    virtual void refresh();
    virtual long getCount() const { return static_cast<long>(_items.size()); }
    virtual bool isEmpty() const { return _items.empty(); }

    // Press dimming: opacity 150 while pressed, 255 after.
    virtual void itemDown(engine::Node* item);
    virtual void itemUp(engine::Node* item);
    virtual void itemCancel(engine::Node* item);
    // Decoration hooks; these do nothing.
    virtual void itemView(engine::Node* item, long index);
    virtual void itemRefresh(engine::Node* item, long index);

  protected:
    GridView* getGrid() const { return _grid.get(); }
    const engine::Vector<engine::Node*>& items() const { return _items; }

  private:
    void show(engine::Node* item, long index);

    engine::WeakPtr<GridView> _grid;
    engine::Vector<engine::Node*> _items;
};
