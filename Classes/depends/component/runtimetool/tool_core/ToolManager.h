// The one touch router of the running activity's tools. The activity attaches it under its content layer;
// it owns the touch listener for touches outside the tool shelf, and the shelf forwards its own touches to
// it. For each touch it picks the tool the touch drives, brings the tool into use after a 0.3 s hold or more
// than 10 points of summed drag, runs the tool's per-state animations by name and its logic, and calls the
// activity back. It keeps the six name lists that turn table names into the codes tools store (they only
// grow, for the life of the process), and the active tool, which stays in use between touches.
// The current, saved and active tools are weak references: a tool that has gone is never driven. One
// instance, made on first use; engine thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

class OperateLogic;
class Tool;

namespace engine {
class Event;
class Touch;
}  // namespace engine

class ToolManager : public engine::Node {
  public:
    using ToolCallback = std::function<void(Tool*)>;
    using TouchToolCallback = std::function<bool(Tool*)>;
    using Names = std::vector<std::string>;

    // The custom event sent, with the tool as data, when a touch begins while the previous touch's tool was
    // handed back without a release.
    static constexpr const char* CANCEL_CURRENT_TOOL = "cancel_current_tool";
    // Seconds a touch must hold a tool before it comes into use.
    static constexpr float HOLD_SECONDS = 0.3f;
    // Summed drag, in points, that a touch must exceed to bring its tool into use.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    // The router, made on first use (sized to the window) and kept.
    static ToolManager* getInstance();
    // Drops the router (its tools, name lists and callbacks go with it); the next getInstance makes a new
    // one. The game never calls it; tests do, between cases.
    static void releaseManager();

    // --- set-up ---------------------------------------------------------------------------------------
    // Attaches the router under `parent` at `z` and installs its swallowing touch listener. Asserts and
    // changes nothing when it is attached already.
    void registerManager(engine::Node* parent, int z);
    void unregisterManager();
    // Removes the listener, detaches the router and forgets the current and active tools; with `forgetTools`
    // it also empties the tool list and forgets the saved tool. The name lists and callbacks stay.
    void clear(bool forgetTools);
    void clearToolfnCall();
    void setToolBeginCallback(ToolCallback callback) { _toolBegin = std::move(callback); }
    void setToolMoveCallback(ToolCallback callback) { _toolMove = std::move(callback); }
    void setToolEndCallback(ToolCallback callback) { _toolEnd = std::move(callback); }
    void setToolClickCallback(ToolCallback callback) { _toolClick = std::move(callback); }
    void setToolNotUseCallback(ToolCallback callback) { _toolNotUse = std::move(callback); }
    // May the touched tool be used now; unset means every tool may.
    void setTouchToolCallback(TouchToolCallback callback) { _touchTool = std::move(callback); }
    // Appends the tool (retained), binds its logic and runs its rest animation. Logs "ToolManager 未注册..."
    // and does nothing while the router is not attached; a tool registered already is ignored.
    void registerTool(Tool* tool);
    // Removes the tool from the list (forgetting it as the saved tool) and ends the active tool.
    void unregisterTool(Tool* tool);
    const engine::Vector<Tool*>& getTools() const { return _tools; }

    // --- name lists -----------------------------------------------------------------------------------
    // The name's position in its list; a new name is appended. Names compare exactly.
    int addDefaultEffect(const std::string& name) { return intern(&_defaultNames, name); }
    int addBeforeEffect(const std::string& name) { return intern(&_beforeNames, name); }
    int addUsingEffect(const std::string& name) { return intern(&_usingNames, name); }
    int addAfterEffect(const std::string& name) { return intern(&_afterNames, name); }
    int addClickEffect(const std::string& name) { return intern(&_clickNames, name); }
    int addLogic(const std::string& name) { return intern(&_logicNames, name); }
    // The name's position in `list`, or -1.
    static int isContain(const Names& list, const std::string& name);
    const Names& getDefaultNames() const { return _defaultNames; }
    const Names& getBeforeNames() const { return _beforeNames; }
    const Names& getUsingNames() const { return _usingNames; }
    const Names& getAfterNames() const { return _afterNames; }
    const Names& getClickNames() const { return _clickNames; }
    const Names& getLogicNames() const { return _logicNames; }
    // A new logic of the name at `code`; null for an unregistered name, and (logged) for a bad code.
    OperateLogic* getLogic(int code) const;
    // Runs a new instance of the animation names[code] on the tool, with `flag` as its active-touch flag.
    // A bad code, the word "none" and an unknown name are logged and skipped; a locked tool gets nothing.
    void executeEffect(Tool* tool, int code, const Names& names, bool flag);

    // --- active and saved tools -----------------------------------------------------------------------
    // Parks `tool` as the active tool: touches that hit no tool drive it.
    void enterActive(Tool* tool);
    // Ends the active tool (its logic's end and its release animation) and forgets it.
    void exitActive();
    bool isActive(const Tool* tool) const;
    Tool* getActiveTool() const { return _activeTool.get(); }
    // While set, a touch that hits no tool takes the last tool a touch took.
    void setShouldSavedTool(bool should) { _shouldSavedTool = should; }
    void clearSavedTool() { _savedTool.reset(); }
    Tool* getSavedTool() const { return _savedTool.get(); }
    Tool* getCurrentTool() const { return _currentTool.get(); }

    // --- use of the current tool ----------------------------------------------------------------------
    void toolEnterUse() { _inUse = true; }
    // Hands the current tool back: not in use, its z-order restored, its release animation, its lock
    // cleared. It stays current until the next touch begins.
    void toolExitUse();
    // Not in use, z-order restored, the release animation when `runAfter`, the current tool forgotten.
    void toolExit(bool runAfter);
    // Set by the shelf while the touch it forwards may still turn into a page swipe.
    void setToolInScroll(bool inScroll) { _toolInScroll = inScroll; }
    bool isToolInScroll() const { return _toolInScroll; }
    // Whether the current tool's use has started (its logic's touch-down ran).
    bool isExecuteMove() const { return _started; }
    // Cancels the pending start of use by holding; with `markStarted` use counts as started.
    void stopExecuteMoveEffect(bool markStarted);

    // --- touch entry points (the router's own listener, and the shelf) --------------------------------
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void toolTouchCancel(engine::Touch* touch, engine::Event* event);

  protected:
    ToolManager() = default;
    bool init() override;

  private:
    static int intern(Names* list, const std::string& name);
    // The hold timer's end: use starts (logic down, using animation, begin callback).
    void startUseByHolding();
    // Whether the touch-tool callback lets `tool` be used.
    bool mayUse(Tool* tool) const;
    // The refusal of `tool`: the not-use callback (unless a shelf swipe may still follow) and toolExitUse.
    void refuse(Tool* tool);
    void restoreZOrder(Tool* tool) const;
    void runAfterEffect(Tool* tool, bool flag);
    static void call(const ToolCallback& callback, Tool* tool);

    float _dragDistance = 0;
    bool _toolInScroll = false;
    ToolCallback _toolBegin;
    ToolCallback _toolMove;
    ToolCallback _toolEnd;
    ToolCallback _toolClick;
    TouchToolCallback _touchTool;
    ToolCallback _toolNotUse;
    bool _activeTouch = false;
    bool _started = false;
    bool _inUse = true;
    engine::Vector<Tool*> _tools;
    engine::WeakPtr<Tool> _activeTool;
    engine::WeakPtr<Tool> _currentTool;
    engine::WeakPtr<Tool> _savedTool;
    bool _shouldSavedTool = false;
    Names _defaultNames;
    Names _beforeNames;
    Names _afterNames;
    Names _usingNames;
    Names _clickNames;
    Names _logicNames;
    int _topZ = 0;
    int _savedZ = 0;
};
