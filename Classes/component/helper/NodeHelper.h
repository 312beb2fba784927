// The scene helper every scene calls: touch binding on plain nodes and widgets, the screen lock, delayed
// calls bound to a node, name lookups, random numbers, the clock and dates, stored first-time flags and text
// splitting. One instance, created on first use and never freed. Engine thread only.
// Time and chance go through engine::Clock and engine::Chance (the C-library-style rand sequence), so a
// draw here moves the sequence the rest of the game sees.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Node;
class Ref;
class Touch;
}  // namespace engine

class NodeHelper {
  public:
    // What a node touch callback receives for one touch phase.
    struct _EventParams {
        // The node the callback was bound to.
        engine::Ref* target = nullptr;
        // 0 began, 1 moved, 2 ended, 3 cancelled.
        int type = 0;
        engine::Touch* touch = nullptr;
        engine::Event* event = nullptr;

        bool isTouchBegan() const { return type == 0; }
        bool isTouchMoved() const { return type == 1; }
        bool isTouchEnded() const { return type == 2; }
        // The touch location, in the space of the target's parent, lies in the target's bounding box (edges
        // inside). False for a target without a parent.
        bool isTouchInSide() const;
        bool isTouchEndedInSide() const { return isTouchEnded() && isTouchInSide(); }
        // The target cast to T at run time; null when it is not a T.
        template <class T>
        T getRef() const {
            return dynamic_cast<T>(target);
        }
    };

    // A calendar record; `timeMillis` is the whole timestamp that was converted.
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t timeMillis = 0;
    };

    using NodeCallback = std::function<void(_EventParams)>;
    using WidgetCallback = engine::ui::Widget::TouchCallback;

    // The lock layer's tag and z-order in its target.
    static constexpr int kLockTag = 34817;
    static constexpr int kLockZOrder = 65534;

    static NodeHelper* getInstance();

    // --- touch binding --------------------------------------------------------------------------------
    // Binds a one-by-one listener at the node's scene-graph priority (front-most first; paused off stage;
    // removed with the node). Began claims a touch that starts inside the node's bounding box while the node
    // and all its ancestors are visible (also with an empty callback) and refuses any other; moved, ended and
    // cancelled follow the claimed touch without a hit test. A movable node's position follows the finger by
    // the touch's world delta. A swallowing listener hides the touches it claims from the listeners after
    // it. Answers the listener, or null for a null node.
    engine::EventListenerTouchOneByOne* setNodeEvent(engine::Node* node, bool movable, NodeCallback callback,
                                                     bool swallow);
    engine::EventListenerTouchOneByOne* addNodeEvent(engine::Node* node, NodeCallback callback,
                                                     bool swallow = true);
    void addNodeMoveEvent(engine::Node* node, NodeCallback callback);
    // Binds the widget of that name under root as a plain node; null when root has no such widget.
    engine::EventListenerTouchOneByOne* addCSBEvent(engine::Node* root, const std::string& name,
                                                    NodeCallback callback);
    // The widget of that name under root gets callback as its own touch callback, replacing the old one.
    void addWidgetEvent(engine::ui::Widget* root, const std::string& name, WidgetCallback callback);
    // Every widget (button) below root that lies inside no other widget (button) gets callback.
    void setWidgetsEvent(engine::Node* root, WidgetCallback callback);
    void setButtonsEvent(engine::Node* root, WidgetCallback callback);

    // Bone hit areas are added here with the engine's armatures.

    // --- screen lock ----------------------------------------------------------------------------------
    // Covers the node (the running scene when null) with a transparent layer, tag kLockTag at z kLockZOrder,
    // that claims and swallows every touch beginning on it. A second lock of the same target adds nothing,
    // so one unlock undoes any number of locks.
    void lockScreen(engine::Node* node = nullptr);
    void unlockScreen(engine::Node* node = nullptr);

    // --- delayed calls --------------------------------------------------------------------------------
    // Calls function in the first frame after `seconds` have passed on a timer node added to node (the
    // running scene when null). Never synchronous, also for 0; paused while the node is off stage; dropped
    // when the node is removed first. With no node and no running scene nothing is ever called. Answers a
    // fresh identifier from randomUUID(false), drawn before anything else.
    std::string delayInvoked(float seconds, std::function<void()> function, engine::Node* node = nullptr);
    // 36 letters with '-' at 8, 13, 18 and 23; each letter is 'a' (or 'A') plus rand() % 26, drawn in order.
    std::string randomUUID(bool lowerCase);

    // --- lookups and node utilities -------------------------------------------------------------------
    // The first node of that name in root's subtree (root first, then each child's subtree in child order)
    // when it is a widget, else null; a non-empty callback becomes the widget's touch callback.
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name,
                                       WidgetCallback callback = nullptr) const;
    // The same node cast to T at run time (null when missing or not a T); the callback is attached only when
    // the node is also a widget.
    template <class T>
    T findViewByName(engine::Node* root, const std::string& name, WidgetCallback callback = nullptr) const {
        engine::Node* node = findNode(root, name);
        attachWidgetCallback(node, callback);
        return dynamic_cast<T>(node);
    }
    // A colour layer of rect's size whose centre (its anchor, used for positioning) sits at rect's origin.
    engine::LayerColor* createLayerColor(const engine::Rect& rect, const engine::Color4B& color);
    // True for null; otherwise true when the node and every ancestor are visible.
    bool isAncestorsVisible(engine::Node* node) const;
    // World position of the node's local origin, with the unscaled content size.
    engine::Rect getNodeRect(engine::Node* node) const;
    bool isPointInNode(const engine::Vec2& point, engine::Node* node) const;
    void setPositionBy(engine::Node* node, float dx, float dy);

    // Layouts, timelines, bone operations and the hint sprite are added here with the engine's layout reader
    // and armatures.

    // --- screen capture and debug aids ----------------------------------------------------------------
    // The debug aids draw nothing unless enabled; the game turns them off at launch.
    void setDebugEnable(bool enable) { _debugEnable = enable; }
    bool isDebugEnable() const { return _debugEnable; }
    // Screen capture and the debug boxes are added here with the engine's render textures.

    // --- random numbers -------------------------------------------------------------------------------
    // rand() % (max - min + 1) + min. Bounds the wrong way round raise the assertion and answer min.
    int randomI(int min, int max);
    // min + k / 10^digits for k drawn in [0, n), n = (max - min + 1) * 10^digits: randomF(2, 3, 2) answers
    // 2.00 .. 3.99, so its integer part is 2 or 3 with equal chance. Bounds the wrong way round raise the
    // assertion and answer min, as does a range that holds no step.
    float randomF(float min, float max, float digits);
    // True with chance p (0 never, 1 always), in steps of 0.01.
    bool percentToDo(float p);

    // --- clock and dates ------------------------------------------------------------------------------
    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    template <class T>
    std::string atos(T value) const {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // The current date in UTC+8, whatever the device's zone.
    kDate currentTimeDate();
    // The date of a timestamp shifted by whole hours. A time before 1970 (after the shift) is logged and read
    // as 1 January 1970 00:00:00; timeMillis keeps the given value.
    kDate convertToDate(int64_t millis, int zoneHours);
    // The format printed with year, month, day, hour, minute and second, cut to 63 characters. The format may
    // hold only integer conversions (d i o u x X with flags, width and precision) and "%%", at most six;
    // anything else is logged and answers an empty text.
    std::string convertToDateFormat(kDate date, const char* format);
    std::string getCurrentTimeFormat(const char* format);
    // Days from 1 January of year 1 (0 for that day) on the Gregorian calendar. A month outside 1..12 is
    // logged and counted as the nearest of them.
    int absDay(kDate date);
    // Compares the device's local date with the stored "Year" and "Day" (day of the year from 0), stores
    // today's and flushes: true when the day or the year differs. The first call ever answers false.
    bool isNewDay();

    // --- stored flags ---------------------------------------------------------------------------------
    // True the first time for each key (then stores false and flushes), false ever after.
    static bool isFirstTimeToDo(const std::string& key);

    // --- text -----------------------------------------------------------------------------------------
    // The parts between occurrences of separator, empty parts kept: "a,,b" gives a, "", b; "" gives one
    // empty part. An empty separator cannot cut: the whole text is the one part, and the mistake is logged.
    std::vector<std::string> split(std::string text, std::string separator);
    // The text between the first character of `open` found in text and the next occurrence of close after
    // it: "x{1,2}y" with "{" and "}" gives "1,2". Empty when either is missing.
    std::string splitEdges(const std::string& text, const std::string& open, const std::string& close);

    // --- platform -------------------------------------------------------------------------------------
    bool isAndroidSystem() const { return true; }
    bool isiPhoneSystem() const { return false; }

  private:
    NodeHelper() = default;
    ~NodeHelper() = default;
    NodeHelper(const NodeHelper&) = delete;
    NodeHelper& operator=(const NodeHelper&) = delete;

    static engine::Node* findNode(engine::Node* root, const std::string& name);
    static void attachWidgetCallback(engine::Node* node, const WidgetCallback& callback);

    static NodeHelper* _pHelper;
    bool _debugEnable = false;
};
