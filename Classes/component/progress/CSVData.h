// One table row held as a map from column name to cell text, with a stored unlock flag: the boolean
// stored setting whose key the derived row type names (getKey). Base of the item catalogue's row (CSVItem)
// and of the free store's prize row. Reference-counted; engine thread only. Every write of the flag is
// flushed at once, so an unlock survives a crash right after it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"

class CSVParse;

class CSVData : public engine::Ref {
  public:
    // Column name -> this row's cell, ordered by name.
    using RowMap = std::map<std::string, std::string>;

    ~CSVData() override = default;

    // The key of the row's stored unlock flag.
    virtual std::string getKey() = 0;
    // Fills the row map from `row` of the table: from column startCols rightwards, every header cell (row
    // typeRow) up to the first empty one names a column, and the row's cell under the first column of that
    // name in row 0 is stored ("" when the row is too short). A null table changes nothing.
    virtual void initData(CSVParse* parse, uint32_t row);
    // The cell of the column; "" when the row has no such column.
    virtual std::string getData(const std::string& column) const;
    virtual bool isContainData(const std::string& column) const;
    // Replaces the cell of the column, or adds the column.
    virtual void insertData(const std::string& column, const std::string& value);
    virtual RowMap getCSVRowData() const { return _rowData; }
    // The row map becomes a copy of `map`.
    virtual void setCSVRowData(const RowMap& map) { _rowData = map; }
    // Stores true (purchase) or false (unPurchase) under getKey() and flushes.
    virtual void purchase();
    virtual void unPurchase();
    // The stored flag under getKey(); false when absent.
    virtual bool isPurchase();
    // Where initData reads the header and from which column; setting them later does not rebuild the map.
    virtual int getTypeRow() const { return _typeRow; }
    virtual void setTypeRow(int row) { _typeRow = row; }
    virtual int getStartCols() const { return _startCols; }
    virtual void setStartCols(int column) { _startCols = column; }

  protected:
    // The header row and the first column are 0; the map is filled from `row` of `parse`.
    CSVData(CSVParse* parse, uint32_t row);

    // For the cached columns of derived rows: a getter reads its column again into its field and answers a
    // copy; a setter stores the value in its field and in the row map.
    std::string refreshField(const std::string& column, std::string& field) const;
    void storeField(const std::string& column, std::string& field, const std::string& value);

  private:
    void storeFlag(bool unlocked);

    RowMap _rowData;
    int _typeRow = 0;
    int _startCols = 0;
};
