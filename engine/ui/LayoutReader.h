// Reads the engine's JSON layouts (format: docs/engine/layouts.md) into node trees and timelines. Callers
// name layouts by their editor paths ("res/popup.csb"); the reader loads the file at the same path with the
// ending ".json". Input is untrusted: size, nesting, node count and numbers are capped and every field's
// type is checked; anything wrong rejects the whole layout with one log line naming the file and the
// field, and the reader answers null. It never throws. Node types it does not build itself (armatures,
// skeletons) come from creators registered by type name. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/Timeline.h"

namespace engine {
namespace ui {

class LayoutReader {
  public:
    static constexpr size_t MAX_FILE_BYTES = 8u * 1024u * 1024u;
    static constexpr int MAX_DEPTH = 64;             // nesting of JSON arrays and objects
    static constexpr int MAX_NODES = 20000;          // nodes in one layout, nested files included
    static constexpr int MAX_INCLUDES = 8;           // nesting of layouts inside layouts
    static constexpr double MAX_COORDINATE = 1.0e8;  // positions and sizes (10,000,000-point containers fit)
    static constexpr int MAX_FRAME = 1000000;

    // Builds a node for a type the reader does not know from the node's fields (all of them, as values).
    // The reader then applies the common fields (name, geometry, children...). Null fails the layout.
    using NodeCreator = std::function<Node*(const ValueMap& fields)>;
    static void registerNodeType(const std::string& type, NodeCreator creator);
    static void unregisterNodeType(const std::string& type);

    // The root node of the layout (autoreleased, laid out), or null (logged).
    static Node* createNode(const std::string& editorPath);
    // The layout's timeline (autoreleased, not yet running), or null when the layout has none (no log) or
    // cannot be read (logged).
    static Timeline* createTimeline(const std::string& editorPath);
    // The same from JSON text; `nameForLog` names it in log lines.
    static Node* createNodeFromString(const std::string& json, const std::string& nameForLog);
    static Timeline* createTimelineFromString(const std::string& json, const std::string& nameForLog);

    // "res/popup.csb" -> "res/popup.json"; a path without an ending gets ".json" appended.
    static std::string jsonPathFor(const std::string& editorPath);
};

}  // namespace ui
}  // namespace engine
