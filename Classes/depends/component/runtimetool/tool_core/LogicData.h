// Payload of the logic events "logic_begin", "logic_move", "logic_done" and "logic_click": the tool whose
// logic sent the event and a text, the tool bean's bone name (or, from the hit-area logics, the bone that
// was hit). It lives on the sender's stack only for the dispatch; listeners copy what they keep.
#pragma once

#include <string>

class Tool;

struct LogicData {
    Tool* tool = nullptr;
    std::string text;
};

// The custom events of the logics, each sent with a pointer to a LogicData.
inline constexpr const char* LOGIC_BEGIN = "logic_begin";
inline constexpr const char* LOGIC_MOVE = "logic_move";
inline constexpr const char* LOGIC_DONE = "logic_done";
inline constexpr const char* LOGIC_CLICK = "logic_click";
