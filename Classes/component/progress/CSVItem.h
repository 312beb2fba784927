// One row of the item catalogue: an item of an activity's grid, a tool's video lock or a tool's star reward.
// Its stored unlock flag is keyed by the bare id. Seven columns are also kept as cached copies; the row map
// stays authoritative, so every getter reads its column again. Engine thread only.
#pragma once

#include <string>

#include "component/progress/CSVData.h"

class CSVItem : public CSVData {
  public:
    // The row `row` of the catalogue table, or null for a null table (handed to the release pool).
    static CSVItem* create(CSVParse* parse, uint32_t row);

    // The id: the key of the row's unlock flag.
    std::string getKey() override { return _id; }

    // "id": integer text, meant to be unique; its value mod 100 is the item's icon number.
    virtual std::string getID();
    virtual void setID(const std::string& value);
    // "mode": the item group (2 make-up, 3 dress-up, 4 nail, ...).
    virtual std::string getMode();
    virtual void setMode(const std::string& value);
    // "sort": the category, as the grids and the tool tables name it.
    virtual std::string getSort();
    virtual void setSort(const std::string& value);
    // "type": the lock kind, 0 free, 1 rewarded video, 2 stars, 3 free (a prize of the free store).
    virtual std::string getType();
    virtual void setType(const std::string& value);
    // "coin": the star value, negative for a price, positive for a reward, empty for none.
    virtual std::string getCoin();
    virtual void setCoin(const std::string& value);
    // "icon_url" and "res": carried, read by nothing.
    virtual std::string getIconUrl();
    virtual void setIconUrl(const std::string& value);
    virtual std::string getRes();
    virtual void setRes(const std::string& value);

  protected:
    CSVItem(CSVParse* parse, uint32_t row);

  private:
    std::string _id;
    std::string _mode;
    std::string _sort;
    std::string _type;
    std::string _coin;
    std::string _iconUrl;
    std::string _res;
};
