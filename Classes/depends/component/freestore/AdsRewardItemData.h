// One prize of the free store (a row of "configs/AdsRewardConfig.csv"): its name, a free description, the
// catalogue mode whose still-locked prize items it gives, and the number of watched videos it needs. Its
// stored keys all begin with getKey(). Engine thread only.
#pragma once

#include <string>

#include "component/progress/CSVData.h"

class AdsRewardItemData : public CSVData {
  public:
    // The row `row` of the prize table, handed to the release pool; null for a null table.
    static AdsRewardItemData* create(CSVParse* parse, uint32_t row);

    // "ADS_REWARD_ITEM_PREFIX_" followed by the name.
    std::string getKey() override;

    virtual std::string getName();
    virtual void setName(const std::string& value);
    virtual std::string getDescription();
    virtual void setDescription(const std::string& value);
    virtual std::string getMode();
    virtual void setMode(const std::string& value);
    // Decimal text.
    virtual std::string getTarget();
    virtual void setTarget(const std::string& value);

  protected:
    AdsRewardItemData(CSVParse* parse, uint32_t row);

  private:
    std::string _name;
    std::string _description;
    std::string _mode;
    std::string _target;
};
