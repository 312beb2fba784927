// An adapter whose items belong to one category of the item catalogue at a time. It remembers the chosen
// item of every category it has shown (1 the first time a category is shown) and marks the chosen item with
// a hidden-until-chosen sprite tagged 10; with an empty mark picture it shows no marks and remembers
// nothing. A refresh takes the lock (tag 20) off items the catalogue counts as free. Filled with another
// category than the one it shows, it tells its subclass (categoryChanged). Engine thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "depends/component/gridview/Adapter.h"

class IAPAdapter : public Adapter {
  public:
    // Badge tags on an item node.
    static constexpr int MARK_TAG = 10;
    static constexpr int LOCK_TAG = 20;

    static IAPAdapter* create(GridView* grid, const std::string& lockImage, const std::string& markImage);
    IAPAdapter(GridView* grid, std::string lockImage, std::string markImage);
    ~IAPAdapter() override;

    // Shows the items of `category`; a category shown for the first time remembers choice 1. Place i
    // (from 1) shows catalogue item itemNumbers[i - 1], or item i where the list gives none (the grid of
    // an icon folder with a picture that did not load skips that item).
    void setData(const engine::Vector<engine::Node*>& items, const std::string& category,
                 std::vector<long> itemNumbers = {});
    // The catalogue item shown at 1-based place n; badges, prices and unlock checks ask the catalogue
    // about it.
    long getItemNumber(long n) const;
    // The 1-based place that shows catalogue item `item`; 0 when no place shows it.
    long getPlaceOfItem(long item) const;
    // Marks item n (1-based) and remembers it for the current category.
    void setChoose(long n);
    // Marks the remembered choice of the current category; nothing when it has none.
    void defaultChoose();
    std::string getType() const { return _category; }

    void itemView(engine::Node* item, long index) override;
    void itemRefresh(engine::Node* item, long index) override;

  protected:
    const std::string& getLockImage() const { return _lockImage; }
    const std::string& getMarkImage() const { return _markImage; }
    // The remembered choice of the current category, -1 when none.
    long getRememberedChoice() const;
    // setData was given another category than the one shown (also the first category); the new one is
    // current already.
    virtual void categoryChanged() {}

  private:
    void showMark(long chosen);

    std::string _markImage;
    std::string _lockImage;
    std::string _category;
    bool _filled = false;  // setData has run once
    std::vector<long> _itemNumbers;
    std::map<std::string, int64_t> _choices;
};
