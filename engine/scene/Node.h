// The scene-graph node: geometry, children, transforms, life cycle and visit order.
// A parent retains its children. Actions, schedules and touch listeners of a node run only while it is on
// stage ("running") and die with its clean-up. Changing the tree from inside a callback is safe: child
// lists are walked through snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/LiveCounter.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class ProgramState;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    ENGINE_CREATE_FUNC(Node)
    virtual bool init();
    ~Node() override;

    // --- geometry -------------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Position given as a fraction of the parent's content size; applied when the node is visited or
    // when the parent's size changes.
    void setNormalizedPosition(const Vec2& position);
    const Vec2& getNormalizedPosition() const { return _normalizedPosition; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // The anchor in points (anchor * content size).
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    // When true, the anchor does not take part in positioning (the node's origin sits at its position).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // The middle of the content in the node's own space (half the content size), wherever its anchor is.
    Vec2 getContentCentre() const { return Vec2(_contentSize.width / 2, _contentSize.height / 2); }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The uniform scale; asserts (and answers scale x) when the two axes differ.
    float getScale() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotationX; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotationX; }
    float getRotationSkewY() const { return _rotationY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // --- appearance -----------------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleWithAncestors() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // When on, this node's opacity / colour multiplies into its children's displayed values.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- identity and user data -----------------------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // --- z-order --------------------------------------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    // Insertion stamp that breaks ties between siblings of equal z.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    // --- children -------------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    // Children in draw order (z, then insertion).
    const Vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Depth first: this node itself first, then each child's whole subtree in child order.
    Node* findByName(const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts the children by z then insertion, if anything changed since the last sort.
    void sortAllChildren() const;
    // A number that changes whenever any node gains or loses a child or a child's local or global z changes,
    // so that whatever keeps an order taken from a tree (the dispatcher's listener order) knows when to take
    // it again.
    static uint64_t getTreeRevision() { return _treeRevision; }

    // --- life cycle -----------------------------------------------------------------------------------
    // Entering enters the children after this node's own work; overrides call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this subtree's actions, schedules and listeners for good.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // The scene this node is attached to, or null.
    Scene* getScene() const;

    // --- actions (forwarded to the director's action manager) -----------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (forwarded to the director's scheduler; paused while off stage) --------------------
    // Per-frame `update(dt)`, lower priority values first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions, schedules and listeners.
    virtual void pause();
    virtual void resume();

    // --- transforms -----------------------------------------------------------------------------------
    // Node to parent = additional * translate(p) * rotate * scale * skew * translate(-anchor in points),
    // where p is the position, plus the anchor in points when the anchor is ignored for position (so the
    // anchor lands on the position, or the origin does), rotation is clockwise (rotation skew x turns the y
    // axis, rotation skew y the x axis), skew x tilts the y axis towards +x by tan(skew x), skew y the x
    // axis towards +y, and the additional transform (identity unless set) is applied last.
    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Transform applied on top of the node-to-parent transform, for nodes drawn outside their parent chain.
    // Null removes it.
    virtual void setAdditionalTransform(const AffineTransform* transform);
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Anchor-relative forms: the anchor point is the origin of the node's space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The node's rectangle (0,0,content size) in its parent's space, axis-aligned.
    virtual Rect getBoundingBox() const;

    // --- drawing --------------------------------------------------------------------------------------
    // Visits negative-z children, then draws this node, then the other children, concatenating
    // `parentTransform` with this node's transform. Invisible nodes are skipped with their subtree.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    // Draws this node alone with its world transform; the base draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    // Called before the node is drawn in a visit (lazy layout and similar refreshes).
    void setOnBeforeVisit(std::function<void(Node*)> callback) { _onBeforeVisit = std::move(callback); }

    // Program state (custom shader and uniforms) applied to this node and its descendants. Retained.
    // A template so that this layer needs only the declaration of ProgramState (a Ref of the render layer).
    template <class P = ProgramState>
    void setProgramState(P* state) {
        setProgramStateObject(state, state);
    }
    void setProgramState(std::nullptr_t) { setProgramStateObject(nullptr, nullptr); }
    ProgramState* getProgramState() const { return _programState; }

    // Flag set in visit flags when a transform changed since the last visit.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u;

  protected:
    Node();
    // Hook for subclasses that react to size or anchor changes.
    virtual void onContentSizeChanged() {}
    void markTransformDirty();
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Retains `object` (the same object as `state`, seen as a Ref) as the program state.
    virtual void setProgramStateObject(ProgramState* state, Ref* object);
    void applyNormalizedPosition();
    void updateCascadeOpacity();
    void updateCascadeColor();

    // What every visit reads comes first, together, so that a visit reads two cache lines of a node.
    bool _visible = true;
    bool _usingNormalizedPosition = false;
    mutable bool _transformDirty = true;
    bool _transformChangedSinceVisit = true;
    mutable bool _reorderChildDirty = false;
    int _localZOrder = 0;
    mutable AffineTransform _transform;
    mutable Vector<Node*> _children;
    Node* _parent = nullptr;
    std::function<void(Node*)> _onBeforeVisit;

    Vec2 _position;
    Vec2 _normalizedPosition;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotationX = 0.0f;
    float _rotationY = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    float _globalZOrder = 0.0f;
    unsigned _orderOfArrival = 0;

    bool _running = false;
    bool _transitionFinished = false;
    bool _useAdditionalTransform = false;
    AffineTransform _additionalTransform;
    ProgramState* _programState = nullptr;
    Ref* _programStateObject = nullptr;  // the retained reference behind _programState

  private:
    static void treeChanged() { ++_treeRevision; }

    inline static uint64_t _treeRevision = 0;
    LiveCounter<Node> _liveNode;
};

}  // namespace engine
