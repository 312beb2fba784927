// The tool router: picking the tool a touch drives, the hold and the drag, the animations and the logic.
#include "depends/component/runtimetool/tool_core/ToolManager.h"

#include <algorithm>

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"

using engine::RetainGuard;

namespace {

// Holds the reference that new gives; releaseManager hands it back.
ToolManager* s_instance = nullptr;

// The key of the one-shot that starts use after the hold.
constexpr const char* HOLD_KEY = "ToolManager.startUseByHolding";
constexpr const char* NOT_ATTACHED = "ToolManager 未注册...";
// The animation name that means "no animation in this state".
constexpr const char* NO_EFFECT = "none";

}  // namespace

ToolManager* ToolManager::getInstance() {
    if (!s_instance) {
        s_instance = new ToolManager();
        s_instance->init();
    }
    return s_instance;
}

void ToolManager::releaseManager() {
    if (!s_instance) {
        return;
    }
    ToolManager* manager = s_instance;
    // Emptied before the teardown, so a getInstance call made during it builds a fresh router
    // instead of handing out the one being destroyed.
    s_instance = nullptr;
    // Detaching drops the parent's reference, so the release below gives up the one kept since
    // new.
    manager->clear(true);
    manager->release();
}

bool ToolManager::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

// --- set-up -----------------------------------------------------------------------------------------------

void ToolManager::registerManager(engine::Node* parent, int z) {
    if (getParent()) {
        ENGINE_ASSERT(false, "ToolManager 已注册,要重新注册请先调用clear()");
        return;
    }
    if (!parent) {
        return;
    }
    parent->addChild(this, z);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    engine::bindHoldingTouchHandlers(listener, this, &ToolManager::toolTouchBegin,
                                     &ToolManager::toolTouchMove, &ToolManager::toolTouchEnd,
                                     &ToolManager::toolTouchCancel);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void ToolManager::unregisterManager() {
    removeFromParent();
}

void ToolManager::clear(bool forgetTools) {
    // registerManager adds a new listener on every attach, so the old one has to go here or a
    // later attach could leave two of them routing the same touch.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    removeFromParent();
    if (forgetTools) {
        _tools.clear();
        _savedTool.reset();
    }
    _activeTool.reset();
    _currentTool.reset();
}

void ToolManager::clearToolfnCall() {
    _toolBegin = nullptr;
    _toolMove = nullptr;
    _toolEnd = nullptr;
    _toolClick = nullptr;
    _touchTool = nullptr;
    _toolNotUse = nullptr;
}

void ToolManager::registerTool(Tool* tool) {
    if (!getParent()) {
        engine::log("%s", NOT_ATTACHED);
        return;
    }
    if (!tool || _tools.contains(tool)) {
        return;
    }
    _tools.pushBack(tool);
    tool->refreshLogic(tool->getLogicCode());
    executeEffect(tool, tool->getDefaultState(), _defaultNames, false);
    // Highest z seen among registered tools; a touched tool is raised to one above it. Tools at z
    // 3 and 7 give 7, so the touched one is drawn at 8. Unregistering a tool does not lower the
    // value.
    _topZ = std::max(_topZ, tool->getLocalZOrder());
}

void ToolManager::unregisterTool(Tool* tool) {
    if (!tool || !_tools.contains(tool)) {
        return;
    }
    // The list may hold the last reference, and the pointer is still compared, and perhaps used by
    // exitActive, after the erase.
    RetainGuard hold(tool);
    _tools.eraseObject(tool);
    if (_savedTool.get() == tool) {
        _savedTool.reset();
    }
    exitActive();
}

// --- name lists -------------------------------------------------------------------------------------------

int ToolManager::isContain(const Names& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// A code is a list position and stays valid because names are appended and not removed. In an
// empty list "none" gets 0, the next new name gets 1, and "none" asked again gets 0.
int ToolManager::intern(Names* list, const std::string& name) {
    const int index = isContain(*list, name);
    if (index >= 0) {
        return index;
    }
    list->push_back(name);
    return static_cast<int>(list->size()) - 1;
}

OperateLogic* ToolManager::getLogic(int code) const {
    if (code < 0 || code >= static_cast<int>(_logicNames.size())) {
        engine::log("无效的逻辑处理下标:%d", code);
        return nullptr;
    }
    return RuntimeFactory::getInstance()->createLogic(_logicNames[static_cast<size_t>(code)]);
}

void ToolManager::executeEffect(Tool* tool, int code, const Names& names, bool flag) {
    if (code < 0 || code >= static_cast<int>(names.size())) {
        engine::log("无效的效果下标:%d", code);
        return;
    }
    const std::string& name = names[static_cast<size_t>(code)];
    if (name == NO_EFFECT) {
        engine::log("无效果");
        return;
    }
    if (!tool || tool->isActionLock()) {
        return;
    }
    Effect* effect = RuntimeFactory::getInstance()->createEffect(name);
    if (!effect) {
        engine::log("没有找到名为%s的效果", name.c_str());
        return;
    }
    // Keeps the tool alive until execute returns, even if the animation takes it off its parent or
    // out of the list.
    RetainGuard hold(tool);
    effect->execute(tool, flag);
}

// --- active and saved tools -------------------------------------------------------------------------------

void ToolManager::enterActive(Tool* tool) {
    _activeTool.reset(tool);
}

void ToolManager::exitActive() {
    Tool* active = _activeTool.get();
    // When the active tool is also the one being touched, the touch loses its tool here, and its
    // later moves and release do nothing.
    if (active && _currentTool.get() == active) {
        _currentTool.reset();
    }
    // Cleared before the logic runs, so a nested exitActive call finds no active tool and cannot
    // end the same one twice.
    _activeTool.reset();
    if (!active) {
        return;
    }
    RetainGuard hold(active);
    active->executeLogicUp();
    runAfterEffect(active, _activeTouch);
}

bool ToolManager::isActive(const Tool* tool) const {
    return tool && _activeTool.get() == tool;
}

// --- use of the current tool ------------------------------------------------------------------------------

void ToolManager::toolExitUse() {
    // With this off, toolTouchMove and toolTouchEnd ignore the rest of the touch, although the
    // current tool stays set for the next toolTouchBegin to find.
    _inUse = false;
    Tool* tool = _currentTool.get();
    if (!tool) {
        return;
    }
    RetainGuard hold(tool);
    restoreZOrder(tool);
    runAfterEffect(tool, _activeTouch);
    // Opened last: executeEffect skips a locked tool, so one that is still locked at this point
    // gets no release animation.
    tool->setActionLock(false);
}

void ToolManager::toolExit(bool runAfter) {
    _inUse = false;
    Tool* tool = _currentTool.get();
    if (tool) {
        RetainGuard hold(tool);
        restoreZOrder(tool);
        if (runAfter) {
            runAfterEffect(tool, _activeTouch);
        }
    }
    _currentTool.reset();
}

void ToolManager::stopExecuteMoveEffect(bool markStarted) {
    unschedule(HOLD_KEY);
    if (markStarted) {
        _started = true;
    }
}

// --- helpers ----------------------------------------------------------------------------------------------

bool ToolManager::mayUse(Tool* tool) const {
    return !_touchTool || _touchTool(tool);
}

void ToolManager::refuse(Tool* tool) {
    if (!_toolInScroll) {
        call(_toolNotUse, tool);
    }
    toolExitUse();
}

void ToolManager::restoreZOrder(Tool* tool) const {
    tool->setLocalZOrder(_savedZ);
}

void ToolManager::runAfterEffect(Tool* tool, bool flag) {
    executeEffect(tool, tool->getAfterState(), _afterNames, flag);
}

void ToolManager::call(const ToolCallback& callback, Tool* tool) {
    if (callback) {
        callback(tool);
    }
}

// --- touches ----------------------------------------------------------------------------------------------

bool ToolManager::toolTouchBegin(engine::Touch* touch, engine::Event* event) {
    if (!getParent()) {
        engine::log("%s", NOT_ATTACHED);
        return false;
    }
    if (_tools.empty()) {
        return false;
    }
    // A tool handed back without a release (refused, or sent back by a page swipe) ends now.
    if (Tool* left = _currentTool.get()) {
        // This clean-up needs the previous touch's state: _savedZ and _activeTouch still belong to
        // the tool left over, so it has to run before both are overwritten further down.
        RetainGuard hold(left);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CANCEL_CURRENT_TOOL, left);
        restoreZOrder(left);
        runAfterEffect(left, _activeTouch);
        _currentTool.reset();
    }

    // Walk a snapshot: asking a tool runs no callback, but the list must not change under the walk.
    const engine::Vector<Tool*> tools = _tools;
    for (Tool* tool : tools) {
        // The first tool in registration order that accepts the touch wins, even if another one
        // lies under the same point.
        if (tool->toolTouchBegin(touch, event)) {
            _currentTool.reset(tool);
            _savedTool.reset(tool);
            break;
        }
    }
    if (!_currentTool.get() && _shouldSavedTool) {
        _currentTool = _savedTool;
    }
    _activeTouch = false;
    _started = false;

    Tool* active = _activeTool.get();
    // A touch that picked another tool ends the active one. The active tool is given this touch
    // first, so its logic's end and release animation find it as their current touch.
    if (_currentTool.get() && active && _currentTool.get() != active) {
        active->setCurrentTouch(touch);
        exitActive();
    }
    active = _activeTool.get();
    // Nothing was hit and no saved tool stepped in, so the active tool takes the touch.
    // _activeTouch marks this case for the animations; a direct hit on the active tool leaves it
    // false.
    if (!_currentTool.get() && active) {
        _activeTouch = true;
        _currentTool.reset(active);
    }

    Tool* tool = _currentTool.get();
    if (!tool) {
        return false;
    }
    RetainGuard hold(tool);
    _dragDistance = 0;
    _inUse = true;
    // Read before the tool is raised, since restoreZOrder puts back exactly this value.
    _savedZ = tool->getLocalZOrder();
    tool->setLocalZOrder(_topZ + 1);
    tool->setCurrentTouch(touch);

    if (!mayUse(tool)) {
        // On the shelf the refusal waits until the shelf decides between a tool drag and a page swipe.
        if (!_toolInScroll) {
            refuse(tool);
        }
        // A refused touch is still claimed, so on the shelf its moves keep arriving and
        // toolTouchMove can ask mayUse again at the threshold.
        return true;
    }
    executeEffect(tool, tool->getBeforeState(), _beforeNames, _activeTouch);
    _started = false;
    // A fresh timer: one left by an earlier touch must not fire early for this one.
    unschedule(HOLD_KEY);
    scheduleOnce([this](float) { startUseByHolding(); }, HOLD_SECONDS, HOLD_KEY);
    return true;
}

void ToolManager::startUseByHolding() {
    // Looked up again because the touch may have ended, or the tool may have gone, while the timer
    // was running.
    Tool* tool = _currentTool.get();
    if (!tool) {
        return;
    }
    RetainGuard hold(tool);
    // From here toolTouchMove drives the tool without waiting for the drag threshold, and the
    // release counts as the end of a use, not a click.
    _started = true;
    tool->executeLogicDown();
    executeEffect(tool, tool->getUsingState(), _usingNames, _activeTouch);
    call(_toolBegin, tool);
}

void ToolManager::toolTouchMove(engine::Touch* touch, engine::Event* event) {
    Tool* tool = _currentTool.get();
    if (!tool || !_inUse) {
        return;
    }
    RetainGuard hold(tool);
    if (_dragDistance > DRAG_THRESHOLD || _started) {
        tool->toolTouchMove(touch, event);
        tool->executeLogicMove(touch);
        call(_toolMove, tool);
        return;
    }
    // Sums the length of each step, so moving back and forth counts too. Steps of 4, 5 and 3
    // points give 4, 9 and 12: the third starts use, and the tool itself follows from the fourth
    // on.
    _dragDistance += touch->getDelta().length();
    if (_dragDistance <= DRAG_THRESHOLD) {
        return;
    }
    if (!mayUse(tool)) {
        refuse(tool);
        return;
    }
    // The pending hold has to be cancelled, or it would run the logic's touch-down a second time
    // for this touch.
    stopExecuteMoveEffect(true);
    tool->executeLogicDown();
    call(_toolBegin, tool);
    executeEffect(tool, tool->getUsingState(), _usingNames, _activeTouch);
}

void ToolManager::toolTouchEnd(engine::Touch* touch, engine::Event* event) {
    _dragDistance = 0;
    Tool* tool = _currentTool.get();
    if (!tool || !_inUse) {
        return;
    }
    RetainGuard hold(tool);
    restoreZOrder(tool);
    tool->toolTouchEnd(touch, event);
    if (_started) {
        tool->executeLogicUp();
        runAfterEffect(tool, _activeTouch);
        call(_toolEnd, tool);
    } else if (!mayUse(tool)) {
        refuse(tool);
    } else {
        // Use had not started, so this release is a click; without the cancel the hold timer would
        // stay pending after it.
        stopExecuteMoveEffect(true);
        tool->executeLogicClick();
        call(_toolClick, tool);
        // The click callback may have ended or replaced the current tool, so it is read again
        // instead of using `tool`.
        if (Tool* current = _currentTool.get()) {
            executeEffect(current, current->getClickState(), _clickNames, _activeTouch);
        }
    }
    // Forgetting the tool marks a proper release. A tool handed back earlier returns at the top
    // instead, stays current, and gets CANCEL_CURRENT_TOOL at the next touch.
    _currentTool.reset();
}

void ToolManager::toolTouchCancel(engine::Touch* touch, engine::Event* event) {
    _dragDistance = 0;
    Tool* tool = _currentTool.get();
    if (!tool || !_inUse) {
        return;
    }
    RetainGuard hold(tool);
    unschedule(HOLD_KEY);
    // A cancelled touch ends like a finished use and does not turn into a click, however short it
    // was.
    tool->executeLogicUp();
    restoreZOrder(tool);
    tool->toolTouchEnd(touch, event);
    runAfterEffect(tool, _activeTouch);
    call(_toolEnd, tool);
    _currentTool.reset();
}
