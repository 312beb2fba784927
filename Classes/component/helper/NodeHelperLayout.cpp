// The scene helper's layouts and timelines, read through the engine's layout reader.
#include "component/helper/NodeHelperLayout.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::ui::Timeline;
using engine::ui::Widget;

// Loads layouts and their timelines through the layout reader and joins the two into a playing
// animation. loadRunCSBAction is the full path: loadCSB builds the tree, getActionTimeLine
// attaches the timeline, callOnceAtLastFrame sets the callback, and play starts it. Failures come
// back as null, or as the bare node when just the timeline is missing.
Node* NodeHelperLayout::loadCSB(const std::string& file, const std::string& childName) {
    Node* root = engine::ui::LayoutReader::createNode(file);
    if (root == nullptr) {
        engine::log("The layout %s could not be loaded.", file.c_str());
        return nullptr;
    }
    if (!childName.empty()) {
        if (Node* child = root->findByName(childName)) {
            root->setContentSize(child->getContentSize());
            // The first layout used the root's old size, so the tree is laid out again for the new
            // one.
            engine::ui::doLayoutTree(root);
        }
    }
    return root;
}

Timeline* NodeHelperLayout::getActionTimeLine(const std::string& file, Node* node) {
    Timeline* timeline = engine::ui::LayoutReader::createTimeline(file);
    if (timeline != nullptr && node != nullptr) {
        node->runAction(timeline);
    }
    return timeline;
}

void NodeHelperLayout::callOnceAtLastFrame(Timeline* timeline, std::function<void()> then) {
    // The timeline calls a copy of its callback, so clearing it first leaves these captures alive.
    timeline->setLastFrameCallFunc([timeline, then = std::move(then)] {
        // Clearing comes before the call so that a new callback set from inside then is not wiped.
        timeline->clearLastFrameCallFunc();
        if (then) {
            then();
        }
    });
}

Node* NodeHelperLayout::loadRunCSBAction(const std::string& file, const std::string& animationName, bool loop,
                                         TimelineCallback callback) {
    Node* node = loadCSB(file);
    if (node == nullptr) {
        return nullptr;
    }
    Timeline* timeline = getActionTimeLine(file, node);
    if (timeline == nullptr) {
        return node;
    }
    // The pool still holds the timeline, so stopping it here does not free it.
    node->stopAllActions();
    node->runAction(timeline);
    // The callback is set before play, so it is in place for the first pass even of a very short
    // animation. The wrapper tests for an empty callback, because callOnceAtLastFrame sees this
    // lambda, which is never empty.
    callOnceAtLastFrame(timeline, [node, timeline, callback] {
        if (callback) {
            callback(node, timeline);
        }
    });
    timeline->play(animationName, loop);
    return node;
}

Widget* NodeHelperLayout::loadWidgetFromJson(const std::string& file) {
    Node* root = engine::ui::LayoutReader::createNode(file);
    auto* widget = dynamic_cast<Widget*>(root);
    // A null root also casts to null but skips this message, which is meant for a layout that
    // loaded with another root type.
    if (root != nullptr && widget == nullptr) {
        engine::log("The root of the layout %s is not a widget.", file.c_str());
    }
    return widget;
}
