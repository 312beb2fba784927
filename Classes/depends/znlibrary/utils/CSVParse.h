// Reader of the game's configuration tables: one file cut into rows and cells of text, read-only once loaded.
// The dialect is the studio's own (see loadData): a file holding any CR is cut into rows at CR, each losing
// its last LF; a file with no CR at all is cut at LF. A quoted cell has no escapes and the character after
// its closing quote is always consumed. Cell texts live in one buffer owned by the reader (the file's own
// bytes, cut in place); pointers from getData stay valid while the reader lives. The header (row 0) is
// indexed by name once, when the table is read, so a lookup by column name costs the same for any width of
// table. Engine thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

class CSVParse : public engine::Ref {
  public:
    // Reads the table `fileName` (through the search paths; descrambled first when `scrambled`) and answers
    // it handed to the release pool, or null when no content could be read.
    static CSVParse* create(const char* fileName, bool scrambled = false);

    ~CSVParse() override;

    // Replaces the rows with those of the file; false when no content of the file was obtained.
    bool loadFile(const char* fileName, bool scrambled);
    // Replaces the rows with those cut from a copy of `size` bytes of table text already in memory.
    void loadData(const char* bytes, size_t size);

    // Number of stored rows, the header row 0 included.
    uint64_t getRows() const { return _rowStarts.empty() ? 0 : _rowStarts.size() - 1; }
    // The largest cell count of any row.
    uint64_t getCols() const { return _widestRow; }
    // The cell's text; "" (never null) when the row or the column is out of range of that row.
    const char* getData(uint32_t row, uint32_t col) const;
    // The cell of `row` in the first column whose header (row 0) is exactly `name`; "" when there is none.
    const char* getDatas(uint32_t row, const char* name) const;
    // Index of the first cell of `row` that equals `name` byte for byte; -1 when none does or no such row.
    // Row 0 answers from the header's index.
    int32_t findColsData(uint32_t row, const char* name) const;

  protected:
    CSVParse();

  private:
    struct FreeBytes {
        void operator()(char* bytes) const;
    };

    // Takes `bytes` (from malloc, with room for `size + 1`) as the content and cuts it.
    void cut(char* bytes, size_t size);
    // A file holding a CR: segments between CRs, each without its last LF (so CR LF and CR alone read the
    // same, and an LF inside a quoted cell of such a file stays in its row); empty segments make no row.
    void loadCarriageReturnRows(char* data, size_t size);
    // A file with no CR: rows end at LF (read the CR way, the whole file would be one row).
    void loadLineFeedRows(char* data, size_t size);
    // Cuts `length` bytes at `line` (never empty) into the next row.
    void addRow(char* line, size_t length);
    // Cuts one row (`length` bytes at `line`, never empty) into cells appended to the current row.
    void split(char* line, size_t length);
    // A quoted cell whose opening quote is at `start - 1`; answers where the cell ends (the consumed
    // separator).
    size_t advquoted(char* line, size_t length, size_t start, const char** cell);
    // A plain cell from `start` to the next comma; answers the comma's position or the row's end.
    size_t advplain(char* line, size_t length, size_t start, const char** cell);
    void clear();
    // Fills _headerIndex from row 0.
    void indexHeader();
    // Index of the first header cell that is exactly `name`; -1 when none is.
    int32_t findHeaderColumn(const char* name) const;

    uint64_t _widestRow = 0;
    // The field separator; always one comma.
    static constexpr char _fieldSeparator = ',';
    // Every cell's text, NUL-terminated inside the file's bytes (plus one closing NUL).
    std::unique_ptr<char, FreeBytes> _content;
    // The cells of all rows in file order; row r holds cells [_rowStarts[r], _rowStarts[r + 1]).
    std::vector<const char*> _cells;
    std::vector<size_t> _rowStarts;
    // Header cell text (in _content) -> the first column holding it.
    std::unordered_map<std::string_view, int32_t> _headerIndex;
};
