// The scene helper's layouts and timelines (part of NodeHelper): editor layouts loaded as node trees, their
// timeline animations, and a callback at an animation's last frame. Engine thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Timeline;
class Widget;
}  // namespace ui
}  // namespace engine

class NodeHelperLayout {
  public:
    using TimelineCallback = std::function<void(engine::Node*, engine::ui::Timeline*)>;

    // The layout's root (editor path "res/x.csb", read from "res/x.json"), laid out; null (logged) when the
    // layout cannot be read. When childName names a node of the layout (depth first), the root takes that
    // node's content size and is laid out again; an empty or unknown name leaves the size alone.
    engine::Node* loadCSB(const std::string& file, const std::string& childName = "");
    // The layout's timeline, already running on node (not running when node is null); null when the layout
    // has no timeline.
    engine::ui::Timeline* getActionTimeLine(const std::string& file, engine::Node* node);
    // The next time the timeline reaches the last frame of what it plays, it forgets the callback and runs
    // `then` (any callback set before is replaced); the caller starts the animation.
    static void callOnceAtLastFrame(engine::ui::Timeline* timeline, std::function<void()> then);
    // Loads the layout, makes its timeline the root's only action and plays animationName (looping or not).
    // callback runs once, the first time the animation reaches its last frame, also while it loops on.
    // Without a timeline the bare layout is answered and callback never runs; null when the layout cannot
    // be read. The caller adds the node to the scene.
    engine::Node* loadRunCSBAction(const std::string& file, const std::string& animationName, bool loop,
                                   TimelineCallback callback);
    // The layout's root when it is a widget; null (logged) otherwise.
    engine::ui::Widget* loadWidgetFromJson(const std::string& file);

  protected:
    NodeHelperLayout() = default;
    ~NodeHelperLayout() = default;
};
