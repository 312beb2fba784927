// Turns a tool table into a ready tool shelf: one tool per row, configured from its row, put on the page the
// row names and registered with the tool router. This is the shared body of the activity base layers'
// loadTools: a layer passes its model, its page-change handler and its hook for each new tool. The router
// must be cleared and attached under the activity first (tools made while it is not attached are put on the
// shelf, but the router refuses to register them, with its log line). Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

class Tool;
class ToolPageControl;
struct ToolRecord;

class ToolTableLoader {
  public:
    struct Hooks {
        // The activity's model, put into every tool's bean.
        engine::Node* model = nullptr;
        // Receives the new page (from 1) when the shelf turns to another page.
        std::function<void(int)> pageChange;
        // Called for each tool once it is registered: the activity decorates it (badges, coverage).
        std::function<void(Tool*)> toolAdded;
    };

    // A new shelf (in the release pool, not yet added anywhere) of `height`, whose tools stand `marginBottom`
    // above a page's bottom, holding the table's tools in row order. Never null: a table that cannot be read
    // gives an empty shelf, and a row without a "defaultImg" is skipped.
    static ToolPageControl* loadTools(const std::string& path, float height, float marginBottom,
                                      const Hooks& hooks);
    // The tool of one row: its pictures, tag, three points, the router's codes of its animation and logic
    // names (interned), and its configuration. Null (logged by Tool::create) without a "defaultImg".
    static Tool* makeTool(const ToolRecord& record);
};
