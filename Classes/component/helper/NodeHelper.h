// The scene helper every scene calls: touch binding on plain nodes, widgets and armature bones, the screen
// lock, delayed calls bound to a node, name lookups, layouts and their timelines, widget margins, bone
// switches, the pulsing hint sprite, screen capture into render textures, debug boxes, random numbers, the
// clock and dates, stored first-time flags and text splitting. One instance, created on first use and never
// freed. Engine thread only.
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
class Armature;
class Bone;
class Event;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class LayerColor;
class Node;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
namespace ui {
class LayoutParameter;
struct Margin;
class Timeline;
}  // namespace ui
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
    static constexpr int LOCK_TAG = 34817;
    static constexpr int LOCK_Z_ORDER = 65534;

    static NodeHelper* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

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

    // Lays a plain node named boneName over the bone's shown display and binds it like addNodeEvent
    // (swallowing). The node takes the display's content size, sits at the display's centre in world
    // coordinates (so `parent` must be a node at the world origin without scale or rotation, such as a
    // full-screen layer) and takes the bone's rest scale from the armature data. It is a snapshot: it does
    // not follow the bone later. A missing bone raises the assertion "The Bone is nullptr"; a bone showing
    // nothing, a null armature or a null parent is logged; nothing is bound then.
    void addBoneEvent(engine::Node* parent, engine::Armature* armature, const std::string& boneName,
                      NodeCallback callback);

    // --- screen lock ----------------------------------------------------------------------------------
    // Covers the node (the running scene when null) with a transparent layer, tag LOCK_TAG at z LOCK_Z_ORDER,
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

    // --- layouts and timelines ------------------------------------------------------------------------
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
    using TimelineCallback = std::function<void(engine::Node*, engine::ui::Timeline*)>;
    // Loads the layout, makes its timeline the root's only action and plays animationName (looping or not).
    // callback runs once, the first time the animation reaches its last frame, also while it loops on.
    // Without a timeline the bare layout is answered and callback never runs; null when the layout cannot
    // be read. The caller adds the node to the scene.
    engine::Node* loadRunCSBAction(const std::string& file, const std::string& animationName, bool loop,
                                   TimelineCallback callback);
    // The layout's root when it is a widget; null (logged) otherwise.
    engine::ui::Widget* loadWidgetFromJson(const std::string& file);

    // --- widget margins -------------------------------------------------------------------------------
    // For widgets that carry a layout parameter (engine/ui/LayoutParameter.h): inside a panel, the panel's
    // layout pass places them by their left and top margins. Each operation below that changes margins asks
    // the parent for a layout pass before its next visit. A null widget, or one without a layout parameter,
    // is logged and left alone.
    //
    // The side value that leaves a side alone (widgetMarginTo) or adds nothing to it (widgetMarginBy).
    static constexpr float MARGIN_UNCHANGED = -32768.0f;
    // Every side that is not MARGIN_UNCHANGED takes the given value.
    void widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    // Every side grows by the given value; MARGIN_UNCHANGED counts as 0.
    void widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    // An action, not yet run, for the caller to run on the widget: it moves the widget by delta over
    // duration, then gives it the margins that agree with the new place (left and bottom grow by the move,
    // right and top shrink by it), so a later layout pass keeps the widget where it moved. The margins are
    // worked out now, from the ones the widget has now. With a duration of 0 (or less) the widget moves and
    // takes its margins at once, and the action moves it no further but sets the same margins again. Null
    // for a widget that cannot be moved by its margins; the last step does nothing when the widget is gone.
    engine::FiniteTimeAction* widgetMoveBy(engine::ui::Widget* widget, float duration, engine::Vec2 delta);

    // --- bones of editor armatures --------------------------------------------------------------------
    // hideBone: the shown display turns transparent and the bone shows nothing (-1). showBone: a bone that
    // shows nothing shows display 0, then the shown display turns opaque (a bone showing display 2 keeps
    // it). A null armature logs "Armature can not be nullptr!"; unknown bones are ignored.
    void hideBone(engine::Armature* armature, const std::string& boneName);
    void showBone(engine::Armature* armature, const std::string& boneName);
    // Shows display 0 of the bone; a skin there takes the sprite's frame, anything else (or no display) is
    // replaced by the sprite itself as display 0. A null armature raises "The Armature is nullptr".
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName, engine::Sprite* sprite);
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                        const std::string& pictureFile);
    // Puts display at (x (1 - scale), y (1 - scale)) from the bone's rest data and shows it as display 0.
    // Nothing when the bone is missing from the armature or its data.
    void changeSkinWithScale(engine::Armature* armature, const std::string& boneName, engine::Node* display,
                             float scale);
    // Part of the interface with no use: always false.
    bool isTouchInBone(engine::Bone* bone, const engine::Vec2& point) const;
    // Every bone (and so every sprite display, now and later) draws with (ONE, ONE_MINUS_SRC_ALPHA).
    void setBonesBlendFuncAlpha(engine::Armature* armature);
    // The end marker of a name list.
    static constexpr const char* SEQUENCE_END = "SequenceEnd";
    // Plays the names one after another on the armature: each next one when the one playing sends its
    // completion event (a looping movement never completes). The list ends at the first "SequenceEnd" (not
    // played) or at its end. The sequence belongs to the armature: a new sequence on the same armature
    // replaces it, one on another armature leaves it alone. Its event callback is removed at the first
    // movement event that arrives after the last name has started.
    template <class... Names>
    void sequenceAniamtions(engine::Armature* armature, const std::string& first, const Names&... names) {
        sequenceAniamtions(armature, std::vector<std::string>{first, std::string(names)...});
    }
    void sequenceAniamtions(engine::Armature* armature, const std::vector<std::string>& names);

    // --- screen and hint ------------------------------------------------------------------------------
    // The hint sprite's tag, z-order and picture.
    static constexpr int GUIDANCE_TAG = 33333;
    static constexpr int GUIDANCE_Z_ORDER = 100;
    static constexpr const char* GUIDANCE_PICTURE = "ui/public/guidance.png";
    // The layer covers (0, 0)-(visible size) of its parent, anchored in its middle.
    void setLayerColorCenterOfScreen(engine::LayerColor* layer);
    // Adds one more hint sprite (every call adds one) with its top-right corner on the node's, pulsing for
    // ever: scale to 1.2 in 1 s, back to 1.0 in 1 s. Nothing (logged) when the picture cannot be loaded.
    void addGuidanceToNode(engine::Node* node);
    // Removes (with clean-up) the first child of node tagged GUIDANCE_TAG, if any.
    void removeGuidance(engine::Node* node);

    // --- screen capture and debug aids ----------------------------------------------------------------
    // The debug aids draw nothing unless enabled; the game turns them off at launch.
    void setDebugEnable(bool enable) { _debugEnable = enable; }
    bool isDebugEnable() const { return _debugEnable; }
    // Both captures draw the nodes, in order, into a new RGBA8 render texture with a 24-bit depth and an
    // 8-bit stencil buffer, cleared to transparent black, rendered before the call returns, with linear
    // filtering. Every node gets back its scale (x and y), anchor point, anchor handling and position.
    // Null (logged), with the nodes untouched, when a side of the texture is below one pixel or above 16384,
    // when the director has no renderer, or when the render texture cannot be made.
    //
    // Each node's centre on the centre of a texture of `size`, scaled by the larger of size / visible size
    // per side (1 when unscaled), so a node of the visible size covers the texture.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, const engine::Size& size,
                                         bool unscaled);
    // The middle of the visible area cut to the proportions of `size`, at screen resolution: the texture is
    // size / s with s the larger of size / visible size per side (600 x 600 on 640 x 960 gives 640 x 640).
    // Each node's origin goes where the visible area's origin must be for that; its scale is kept.
    engine::RenderTexture* captureScreenWithSize(const std::vector<engine::Node*>& nodes,
                                                 const engine::Size& size);
    // A new sprite showing `sprite` drawn at `scale` into a render texture of its scaled size (upright).
    // The sprite keeps the scale; its anchor point and position are restored. Null for a null sprite (an
    // assertion) or when the render texture cannot be made.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

    // Debug boxes are translucent yellow colour layers (255, 255, 0, 160). All of these do nothing while
    // debugging is off, and for a null node (debugRect: the running scene, nothing when there is none).
    static constexpr int DEBUG_Z_ORDER = 65534;
    // A box covering rect in node, at DEBUG_Z_ORDER, that follows the finger and logs
    // "Rect(x, y, w, h);" (one decimal) of its bounding box at each touch end.
    void debugRect(const engine::Rect& rect, engine::Node* node = nullptr);
    // A 100 x 100 box centred on position in node, at DEBUG_Z_ORDER, that calls function at each touch end
    // (no inside test).
    void debugEnter(const engine::Vec2& position, engine::Node* node, std::function<void()> function);
    // The node follows the finger and logs "Vec2(x f, y f)" of its position minus base at each touch end.
    void debugPosition(engine::Node* node, const engine::Vec2& base);
    // Two 50 x 50 boxes in node, left of its centre and right of it, that take step from both scales or add
    // it at each touch end and log "scaleX:..., scaleY:...".
    void debugScale(engine::Node* node, float step);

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
    // From after the first character of `open` found in text, (b - a - the close's length) characters, where
    // a is that character's position and b the next occurrence of close after it: with a one-character close
    // the text between the marks ("x{1,2}y" with "{" and "}" gives "1,2"). Empty when either is missing or
    // that length would be negative.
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
    // The widget's layout parameter; null (logged) for a null widget or one without a parameter.
    static engine::ui::LayoutParameter* marginsOf(engine::ui::Widget* widget);
    // Gives the widget's parameter these margins and asks the parent widget for a layout pass.
    static void setMargin(engine::ui::Widget* widget, const engine::ui::Margin& margin);
    static void attachWidgetCallback(engine::Node* node, const WidgetCallback& callback);

    static NodeHelper* _pHelper;
    bool _debugEnable = false;
};
