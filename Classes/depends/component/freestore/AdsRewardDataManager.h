// The free store's data: its prizes (the rows of "configs/AdsRewardConfig.csv", read once when the single
// instance is built), the videos counted for each prize and the catalogue item each prize will give, both
// in the stored settings, and the flag of a counted video in progress (not stored). A prize's reward is drawn
// ahead of time among the still-locked prize items of its catalogue mode and kept until it is collected.
// Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/component/data/SingleTon.h"
#include "depends/component/freestore/AdsRewardItemData.h"
#include "engine/base/Vector.h"

class AdsRewardDataManager : public SingleTon<AdsRewardDataManager> {
  public:
    // Loads the prize table; without it the store has no prizes. The game uses the one instance of
    // getInstance().
    AdsRewardDataManager();
    ~AdsRewardDataManager() override = default;

    // The prizes' names, in table order.
    std::vector<std::string> getRewardItemName();
    // The prize of that name (the later of two rows with one name); null when there is none.
    AdsRewardItemData* getRewardItem(const std::string& name);

    // The operations below are for prizes of the table: for any other name they change nothing, answer 0 or
    // "" and say so in the log.
    // Videos counted for the prize since it was last collected; 0 when none.
    int getItemCurrentCount(const std::string& name);
    // Adds n to the prize's count (no bound) and flushes.
    void increaseItemSuccessCount(std::string name, int n);
    // The id of the prize's reward, drawing one when none is stored; "" when none could be drawn.
    std::string getRewardProductID(const std::string& name);
    // Draws a new reward among the locked prize items of the prize's mode and stores its id; "" (and
    // nothing stored) when there is none.
    std::string randomNextRewardProductID(const std::string& name);
    // After a collection: the count back to 0 (flushed) and a new draw.
    void clearCurrentRewardItemData(const std::string& name);

    void setInRewardAdsProgress(bool value) { _inRewardAdsProgress = value; }
    bool getInRewardAdsProgress() const { return _inRewardAdsProgress; }

  private:
    // The prize of a name the operation needs, or null with a log line naming the operation.
    AdsRewardItemData* requirePrize(const std::string& name, const char* operation);

    engine::Vector<AdsRewardItemData*> _rows;
    bool _inRewardAdsProgress = false;
};
