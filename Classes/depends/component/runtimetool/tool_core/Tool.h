// One prop of an activity (brush, sponge, shower head...): a node of three sprites, the picture at rest on
// the shelf (z 10), a highlight (z 20) and the working picture that follows the finger (z 30). The tool
// decides nothing about touches: the tool router asks it whether a touch hits it, moves its working sprite
// and tells it when to run its logic, at the response point. It also keeps the extra columns of its table
// row (its configuration) and measures how much of a target rectangle one stroke covers, on a 10 by 10 grid.
// The drag, response and action points are fractions of the working sprite's size; their world positions
// follow that sprite's position, rotation and scale. Engine thread only.
#pragma once

#include <bitset>
#include <functional>
#include <map>
#include <string>

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

class OperateLogic;

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class Tool : public engine::Node {
  public:
    static constexpr int NORMAL_Z_ORDER = 10;
    static constexpr int SELECT_Z_ORDER = 20;
    static constexpr int USE_Z_ORDER = 30;
    // Coverage cells per side of the coverage rectangle.
    static constexpr int COVERAGE_SIDE = 10;

    using PrecentDelegate = std::function<void(Tool*, float)>;

    // A new tool of the three pictures, or null (logged) when `normalImg` is empty. A select or use picture
    // that is empty or cannot be loaded leaves that sprite empty.
    static Tool* create(const std::string& normalImg, const std::string& selectImg,
                        const std::string& useImg);
    ~Tool() override;
    bool initTool(const std::string& normalImg, const std::string& selectImg, const std::string& useImg);

    // --- pictures -------------------------------------------------------------------------------------
    // Replace a sprite's picture; the tool's size stays.
    void updateNormalImg(const std::string& path);
    void updateUseImg(const std::string& path);
    engine::Sprite* getNormalSprite() const { return _normalSprite; }
    engine::Sprite* getSelectSprite() const { return _selectSprite; }
    engine::Sprite* getUseSprite() const { return _useSprite; }
    // Stores the three sprites' positions as their origins (the rest animations call it after laying them
    // out; the release and tap animations move the sprites back there).
    void saveOriginPos();
    const engine::Vec2& getOriginDefault() const { return _originDefault; }
    const engine::Vec2& getOriginSelect() const { return _originSelect; }
    const engine::Vec2& getOriginUse() const { return _originUse; }
    // Stops every action of the tool and of its three sprites.
    void stopToolAction();
    // Adds `node` as a child; with `hitTest` it also counts as touching the tool (see isTouchTool).
    void addSlefChild(engine::Node* node, bool hitTest);

    // --- points, tag, codes and data ------------------------------------------------------------------
    // The point of the use picture that sits under the finger (the use sprite's anchor).
    void setDragPoint(const engine::Vec2& point);
    const engine::Vec2& getDragPoint() const { return _dragPoint; }
    // Where the logic acts and coverage is measured.
    void setResponsePoint(const engine::Vec2& point) { _responsePoint = point; }
    const engine::Vec2& getResponsePoint() const { return _responsePoint; }
    // Where the logic's particle shows.
    void setActionPoint(const engine::Vec2& point) { _actionPoint = point; }
    const engine::Vec2& getActionPoint() const { return _actionPoint; }
    // World positions of the response and action points.
    engine::Vec2 getReponsePos() const;
    engine::Vec2 getActionPos() const;

    // An empty tag is stored as "tag".
    void setToolTag(const std::string& tag);
    std::string getToolTag() const { return _tag; }

    // Indexes into the router's animation-name lists of each state, and into its logic-name list.
    void setDefaultState(int code) { _defaultState = code; }
    void setBeforeState(int code) { _beforeState = code; }
    void setUsingState(int code) { _usingState = code; }
    void setAfterState(int code) { _afterState = code; }
    void setClickState(int code) { _clickState = code; }
    void setLogicCode(int code) { _logicCode = code; }
    int getDefaultState() const { return _defaultState; }
    int getBeforeState() const { return _beforeState; }
    int getUsingState() const { return _usingState; }
    int getAfterState() const { return _afterState; }
    int getClickState() const { return _clickState; }
    int getLogicCode() const { return _logicCode; }

    // Asks the router for a new logic of `code`. When there is one, it replaces the bound logic, is bound to
    // this tool and the router's parent node and is handed the tool's bean; otherwise nothing changes.
    void refreshLogic(int code);
    OperateLogic* getLogic() const { return _logic; }
    // Copies `bean` into the tool's own bean and hands it to the bound logic (which refreshes).
    void setLogicData(const ToolBean& bean);
    // The tool's own bean; callers may change its texts and then refresh the logic.
    ToolBean* getToolBean() { return &_bean; }

    // The tool's configuration: the extra columns of its table row.
    void insertConfigData(const std::string& key, const std::string& value) { _config[key] = value; }
    // "" when the key is absent.
    std::string getConfigData(const std::string& key) const;
    bool isContainConfigData(const std::string& key) const { return _config.count(key) != 0; }

    // While locked the tool takes no touch and the router starts no animation on it.
    void setActionLock(bool lock) { _actionLock = lock; }
    bool isActionLock() const { return _actionLock; }
    // The touch driving the tool (retained, so animations may read its last location after it ended).
    void setCurrentTouch(engine::Touch* touch);
    engine::Touch* getCurrentTouch() const { return _currentTouch; }

    // --- touch steps, called by the router ------------------------------------------------------------
    // Whether the touch takes this tool: never while locked or hidden (itself or an ancestor), otherwise
    // the hit test. A touch that misses clears the current touch.
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    // The touch becomes the current touch and the use sprite goes under the finger.
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void executeLogicDown();
    // The use sprite is placed at the touch's previous and then its current location; the logic moves
    // between the two response positions; then coverage counts the current one.
    void executeLogicMove(engine::Touch* touch);
    // The logic's end, then the end of the stroke's coverage.
    void executeLogicUp();
    void executeLogicClick();
    // The use sprite goes to the current touch's location (in a 0.3 s move when `animated`).
    void moveUseToTouchPos(bool animated);

    // The hit test. "Inside" a node means: in the rectangle of the node's content size whose lower-left
    // corner is the node's origin in world space (scale and rotation do not change the size). Asked in
    // order, the first that matches decides: hit-test children with -1 < z < 10, the normal sprite,
    // children with 10 < z < 20, the select sprite, children with 20 < z < 30, the use sprite (not while
    // the tool is the router's active tool), children with 30 < z < 1000. Only visible nodes count.
    bool isTouchTool(engine::Touch* touch) const;
    static bool isInNode(const engine::Node* node, const engine::Vec2& point);
    // The first hit-test child (in insertion order) with low < z < high that is visible and holds `point`.
    engine::Node* isTouchSelfChildren(const engine::Vec2& point, int low, int high) const;

    // Hide the normal sprite and show the select and use sprites, or the opposite.
    void onPressStateChangedToPressed();
    void onPressStateChangedToNormal();

    // --- coverage -------------------------------------------------------------------------------------
    // The world rectangle whose 10 by 10 cells one stroke covers; clears the cells (not the count).
    void setPrecentRect(const engine::Rect& rect);
    const engine::Rect& getPrecentRect() const { return _precentRect; }
    virtual bool getPrecentEnable() const { return _precentEnable; }
    virtual void setPrecentEnable(bool enable) { _precentEnable = enable; }
    virtual int getPrecentCount() const { return _precentCount; }
    virtual void setPrecentCount(int count) { _precentCount = count; }
    virtual engine::Size getPerCellSize() const { return _perCellSize; }
    virtual void setPerCellSize(const engine::Size& size) { _perCellSize = size; }
    virtual PrecentDelegate getPrecentDelegate() const { return _precentDelegate; }
    // Receives the tool and the fraction of cells covered so far in the current stroke.
    virtual void setPrecentDelegate(PrecentDelegate delegate) { _precentDelegate = std::move(delegate); }
    void precentDown() {}
    // Covers the cell under the world response position (see the source for the cell rule).
    void precentMove();
    // Ends the stroke: the count and all cells are cleared.
    void precentEnd();

  protected:
    Tool() = default;

  private:
    // The world position of a point given as fractions of the use sprite's size.
    engine::Vec2 useSpriteFractionToWorld(const engine::Vec2& fraction) const;
    // The use sprite placed at a world location.
    void placeUseAt(const engine::Vec2& world);

    engine::Sprite* _normalSprite = nullptr;
    engine::Sprite* _selectSprite = nullptr;
    engine::Sprite* _useSprite = nullptr;
    engine::Vec2 _originDefault;
    engine::Vec2 _originSelect;
    engine::Vec2 _originUse;
    engine::Vector<engine::Node*> _hitTestChildren;
    engine::Touch* _currentTouch = nullptr;
    bool _actionLock = false;
    engine::Vec2 _dragPoint;
    engine::Vec2 _responsePoint;
    engine::Vec2 _actionPoint;
    std::string _tag;
    int _defaultState = 0;
    int _beforeState = 0;
    int _usingState = 0;
    int _afterState = 0;
    int _clickState = 0;
    int _logicCode = 0;
    OperateLogic* _logic = nullptr;
    ToolBean _bean;
    std::map<std::string, std::string> _config;
    engine::Rect _precentRect;
    std::bitset<COVERAGE_SIDE * COVERAGE_SIDE> _precentCells;
    bool _precentEnable = false;
    int _precentCount = 0;
    engine::Size _perCellSize;
    PrecentDelegate _precentDelegate;
};
