// Numbers in the game's table cells: a leading decimal integer (optional white space and sign, then
// digits, up to the first other character); a cell without one counts as 0.
#pragma once

#include <cstdint>
#include <string>

namespace table {

// The leading integer, held at the ends of the 64-bit range. `found` (when given) tells whether the cell
// had one at all.
int64_t leadingInteger(const std::string& cell, bool* found = nullptr);
// The same, held inside the int range.
int leadingInt(const std::string& cell, bool* found = nullptr);

}  // namespace table
