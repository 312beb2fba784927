// The item catalogue, its stored unlock flags and the star wallet, and the game's door to the maker's SDK
// (remote switches, rate-us permission, pages and cross-promotion views). The game uses the one instance of
// getInstance(); a second manager (a test's) reads and writes the same stored settings. Engine thread only.
//
// Every lockable thing of the game is one catalogue row, addressed by (category, 1-based index) or by id.
// The lists that the queries answer hold plain row pointers, valid while the catalogue stays loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/progress/CSVItem.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

class TolmBridge;

class KVRManager : public engine::Ref {
  public:
    // The game's instance: built on the first call, destroyed at process exit.
    static KVRManager* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    KVRManager();
    // Releases the rows.
    ~KVRManager() override;

    // A copy of the catalogue, in file order.
    virtual engine::Vector<CSVItem*> getItemCollector() const { return _items; }
    virtual void setItemCollector(const engine::Vector<CSVItem*>& list) { _items = list; }

    // --- catalogue --------------------------------------------------------------------------------------
    // Empties the catalogue, then makes every row after the header one item, in file order. A file that
    // cannot be read leaves the catalogue empty (every item then counts as free). Missing columns, rows
    // without an id, repeated ids and lock kinds or star values that are not numbers are logged with the
    // file and the row.
    void initConfig(const std::string& path);
    void clearDatas() { _items.clear(); }

    // The index-th row (from 1; 1 or less gives the first) among the rows whose sort is exactly `sort`.
    CSVItem* findCSVItem(const std::string& sort, int64_t index) const;
    // The first row whose id is exactly `id`.
    CSVItem* findCSVItem(const std::string& id) const;

    // The lock still in force: 0 when there is no such row, when it is unlocked or when its kind is 0 or 3;
    // otherwise its kind as read (1 rewarded video, 2 stars).
    int isFree(const std::string& sort, int64_t index) const;
    // Record an unlock (the row's stored flag); nothing when there is no such row.
    void purchase(const std::string& sort, int64_t index);
    void purchase(const std::string& id);
    // Locks again every row whose lock kind is `type` (the launch passes 1: a video unlock lasts one run).
    void unPurchaseAll(int type);

    // The rows of the sort that are still locked, in file order.
    std::vector<CSVItem*> getUnpurchasedItems(const std::string& sort) const;
    // True when no row of the sort is locked (also for a sort with no rows).
    bool isCurrentTypePurchased(const std::string& sort) const;
    // Locked rows whose type text is not exactly "0" and whose sort does not contain "tool".
    std::vector<CSVItem*> getAllUnpurchasedItems() const;
    // Locked rows of the mode whose type text is exactly "3": the free store's prize pool.
    std::vector<CSVItem*> getUnpurchasedItemsByMode(const std::string& mode) const;

    // --- star wallet ------------------------------------------------------------------------------------
    // The stored star total; 0 when absent.
    int getTotalVGC() const;
    // Adds n (negative to pay) to the stored total and flushes. There is no floor and no cap, but the total
    // never wraps: an addition past the int range stops at its end (and says so in the log).
    void addVGC(int n);
    // The star value of a locked row: its coin cell as a number (negative: a price, always answered;
    // positive: a reward, answered on a draw of 0..49 out of 0..99 from the engine's chance, 0 otherwise);
    // 0 for no row, an unlocked row or an empty coin cell, without a draw.
    int getVGC(const std::string& sort, int64_t index) const;

    // --- the maker's SDK --------------------------------------------------------------------------------
    bool getSwitchState(const std::string& name) const;
    bool showRatingntrance() const;
    void showOppoMoreGame() const;
    void showUserCenter() const;
    // The three promotion calls reach the SDK only while its switch "gamecenter" is on, asked every time.
    void showPromotion() const;
    void setPromotionViewPosition(bool flag, float x, float y) const;
    void setPromotionVisiable(bool flag, bool visible) const;
    // Game events and the disclaimer go nowhere.
    void sendGameEvent(const std::string& name) const { (void)name; }
    void showDisclaimer() const {}

  private:
    // Lists what of the file a player would miss: absent columns, rows without an id, repeated ids, lock
    // kinds and star values that are not numbers.
    void reportTableFaults(const std::string& path, CSVParse* parse);
    bool promotionAllowed() const;

    engine::Vector<CSVItem*> _items;
    TolmBridge* _tolm = nullptr;
};
