// The clock text of the reward popups' count-downs: a number of seconds as hours, minutes and seconds.
#pragma once

#include <cstdint>
#include <string>

namespace clocktext {

// "hh:mm:ss", each part in decimal with a leading "0" below 10; hours above 99 keep all their digits
// (360000 gives "100:00:00").
std::string hoursMinutesSeconds(int64_t seconds);

}  // namespace clocktext
