// libFuzzer target for the table reader: any bytes are cut into rows and cells; every cell and every header
// lookup must answer a text (never null), and a column found by its header must hold that header in row 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "depends/znlibrary/utils/CSVParse.h"

namespace {

// A reader filled from memory; never pooled, so it may live on the stack.
class Table : public CSVParse {
  public:
    Table(const uint8_t* data, size_t size) { loadData(reinterpret_cast<const char*>(data), size); }
};

void expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    Table table(data, size);
    // Bounded so that a long table of wide rows stays quick: the first rows and columns, and one past each.
    const uint32_t rows = static_cast<uint32_t>(std::min<uint64_t>(table.getRows(), 256));
    const uint32_t cols = static_cast<uint32_t>(std::min<uint64_t>(table.getCols(), 64));
    for (uint32_t r = 0; r <= rows; ++r) {
        for (uint32_t c = 0; c <= cols; ++c) {
            expect(table.getData(r, c) != nullptr);
        }
    }
    for (uint32_t c = 0; c < cols; ++c) {
        const char* name = table.getData(0, c);
        const int32_t found = table.findColsData(0, name);
        if (found >= 0) {
            expect(found <= static_cast<int32_t>(c));
            expect(std::strcmp(table.getData(0, static_cast<uint32_t>(found)), name) == 0);
        } else {
            expect(name[0] == '\0');  // past the end of a header shorter than the widest row
        }
        for (uint32_t r = 0; r <= rows; ++r) {
            expect(table.getDatas(r, name) != nullptr);
        }
    }
    expect(table.findColsData(static_cast<uint32_t>(table.getRows()), "") == -1);
    return 0;
}
