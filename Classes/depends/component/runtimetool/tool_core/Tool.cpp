// The tool: its three sprites, its points, hit tests, the coverage grid and the logic it carries.
#include "depends/component/runtimetool/tool_core/Tool.h"

#include <algorithm>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Touch.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// Seconds of the use sprite's move to the finger in moveUseToTouchPos(true).
constexpr float MOVE_TO_TOUCH_SECONDS = 0.3f;

}  // namespace

// The tool joins the release pool only after both initialisers succeed. Until then nothing else
// owns it, so a failed one is deleted directly.
Tool* Tool::create(const std::string& normalImg, const std::string& selectImg, const std::string& useImg) {
    auto* tool = new Tool();
    if (tool->init() && tool->initTool(normalImg, selectImg, useImg)) {
        tool->autorelease();
        return tool;
    }
    delete tool;
    return nullptr;
}

// Only the logic and the touch are retained by hand. The logic refers back to the tool weakly, so
// the two do not keep each other alive.
Tool::~Tool() {
    engine::clearRetained(_logic);
    engine::clearRetained(_currentTouch);
}

bool Tool::initTool(const std::string& normalImg, const std::string& selectImg, const std::string& useImg) {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _responsePoint = Vec2::ANCHOR_MIDDLE;
    // Checked before any sprite exists, because the normal picture is the one that gives the tool
    // its size.
    if (normalImg.empty()) {
        engine::log("normal image shold not be nullptr!");
        return false;
    }
    _normalSprite = Sprite::create();
    _selectSprite = Sprite::create();
    _useSprite = Sprite::create();
    _normalSprite->setTexture(normalImg);
    // The size must be set before the centre is read below, since all three sprites are placed at
    // that centre. The select and use pictures do not affect it.
    setContentSize(_normalSprite->getContentSize());
    if (!selectImg.empty()) {
        _selectSprite->setTexture(selectImg);
    }
    if (!useImg.empty()) {
        _useSprite->setTexture(useImg);
    }
    _useSprite->setAnchorPoint(_dragPoint);
    const Vec2 centre = getContentCentre();
    _normalSprite->setPosition(centre);
    _selectSprite->setPosition(centre);
    _useSprite->setPosition(centre);
    addChild(_normalSprite, NORMAL_Z_ORDER);
    addChild(_selectSprite, SELECT_Z_ORDER);
    addChild(_useSprite, USE_Z_ORDER);
    _selectSprite->setVisible(false);
    _useSprite->setVisible(false);
    return true;
}

// --- pictures ---------------------------------------------------------------------------------------------

void Tool::updateNormalImg(const std::string& path) {
    _normalSprite->setTexture(path);
}

void Tool::updateUseImg(const std::string& path) {
    _useSprite->setTexture(path);
}

void Tool::saveOriginPos() {
    _originDefault = _normalSprite->getPosition();
    _originSelect = _selectSprite->getPosition();
    _originUse = _useSprite->getPosition();
}

void Tool::stopToolAction() {
    stopAllActions();
    _normalSprite->stopAllActions();
    _selectSprite->stopAllActions();
    _useSprite->stopAllActions();
}

void Tool::addSlefChild(Node* node, bool hitTest) {
    if (!node) {
        return;
    }
    addChild(node);
    // The child is matched later by its z-order, and the bands in isTouchTool leave out their
    // bounds. A child at exactly z 10, 20 or 30 is drawn but never counts as a hit.
    if (hitTest && !_hitTestChildren.contains(node)) {
        _hitTestChildren.pushBack(node);
    }
}

// --- points, tag, codes and data --------------------------------------------------------------------------

void Tool::setDragPoint(const Vec2& point) {
    // The point is kept even when there is no use sprite yet; initTool then applies it as the
    // anchor.
    _dragPoint = point;
    if (_useSprite) {
        _useSprite->setAnchorPoint(point);
    }
}

// The fraction is scaled to the sprite's own space and then converted to world space. With a 200
// by 100 picture, (0.5, 0.25) becomes the local point (100, 25). The result is valid only for the
// sprite's present position, so callers that move the sprite must ask again.
Vec2 Tool::useSpriteFractionToWorld(const Vec2& fraction) const {
    const engine::Size& size = _useSprite->getContentSize();
    return _useSprite->convertToWorldSpace(Vec2(size.width * fraction.x, size.height * fraction.y));
}

Vec2 Tool::getReponsePos() const {
    return useSpriteFractionToWorld(_responsePoint);
}

Vec2 Tool::getActionPos() const {
    return useSpriteFractionToWorld(_actionPoint);
}

void Tool::setToolTag(const std::string& tag) {
    _tag = tag.empty() ? "tag" : tag;
}

// The code is used for this request only; getLogicCode still answers what setLogicCode stored.
void Tool::refreshLogic(int code) {
    ToolManager* router = ToolManager::getInstance();
    OperateLogic* logic = router->getLogic(code);
    if (!logic) {
        return;
    }
    engine::setRetained(_logic, logic);
    // The tool and host go in before the bean, because setData runs dataRefresh at once and that
    // puts the particle on the host.
    _logic->setToolAndNode(this, router->getParent());
    _logic->setData(&_bean);
}

void Tool::setLogicData(const ToolBean& bean) {
    // The bean is overwritten in place, so the pointer the logic already holds stays valid.
    // setData is still needed to make the logic refresh.
    _bean = bean;
    if (_logic) {
        engine::RetainGuard hold(_logic);
        _logic->setData(&_bean);
    }
}

std::string Tool::getConfigData(const std::string& key) const {
    auto it = _config.find(key);
    return it == _config.end() ? std::string() : it->second;
}

void Tool::setCurrentTouch(engine::Touch* touch) {
    engine::setRetained(_currentTouch, touch);
}

// --- touch steps ------------------------------------------------------------------------------------------

bool Tool::toolTouchBegin(engine::Touch* touch, engine::Event* /*event*/) {
    // A locked or hidden tool returns before the current touch is changed, unlike a miss below. A
    // hit does not store the touch either; toolTouchMove and toolTouchEnd do that.
    if (_actionLock || !isVisibleWithAncestors()) {
        return false;
    }
    const bool hit = isTouchTool(touch);
    if (!hit) {
        setCurrentTouch(nullptr);
    }
    return hit;
}

void Tool::toolTouchMove(engine::Touch* touch, engine::Event* /*event*/) {
    setCurrentTouch(touch);
    placeUseAt(touch->getLocation());
}

void Tool::toolTouchEnd(engine::Touch* touch, engine::Event* /*event*/) {
    setCurrentTouch(touch);
}

void Tool::placeUseAt(const Vec2& world) {
    _useSprite->setPosition(convertToNodeSpace(world));
}

void Tool::executeLogicDown() {
    if (_logic) {
        // The guard keeps the logic alive until the call returns, even if something it sets off,
        // such as a listener calling refreshLogic, replaces the bound logic meanwhile. The other
        // logic calls do the same.
        engine::RetainGuard hold(_logic);
        _logic->touchDown(getReponsePos());
    }
}

// A response position can only be read from where the use sprite stands, so the sprite is really
// moved to both points. The current location comes second, which leaves the sprite under the
// finger and gives precentMove the right position.
void Tool::executeLogicMove(engine::Touch* touch) {
    placeUseAt(touch->getPreviousLocation());
    const Vec2 previous = getReponsePos();
    placeUseAt(touch->getLocation());
    const Vec2 current = getReponsePos();
    if (_logic) {
        engine::RetainGuard hold(_logic);
        _logic->touchMove(previous, current);
    }
    if (getPrecentEnable()) {
        precentMove();
    }
}

// The logic ends first, so its touchEnd can still read the stroke's coverage count before
// precentEnd clears it.
void Tool::executeLogicUp() {
    if (_logic) {
        engine::RetainGuard hold(_logic);
        _logic->touchEnd(getReponsePos());
    }
    if (getPrecentEnable()) {
        precentEnd();
    }
}

void Tool::executeLogicClick() {
    if (_logic) {
        engine::RetainGuard hold(_logic);
        _logic->touchClick(getReponsePos());
    }
}

void Tool::moveUseToTouchPos(bool animated) {
    if (!_currentTouch) {
        return;
    }
    // The use sprite is the tool's child, so the target is in the tool's space. It is worked out
    // once: the animated move does not follow a finger that moves on.
    const Vec2 target = convertToNodeSpace(_currentTouch->getLocation());
    if (animated) {
        _useSprite->runAction(engine::MoveTo::create(MOVE_TO_TOUCH_SECONDS, target));
    } else {
        _useSprite->setPosition(target);
    }
}

// --- hit test ---------------------------------------------------------------------------------------------

bool Tool::isInNode(const Node* node, const Vec2& point) {
    // A node with its origin at world (100, 50) and a size of 80 by 40 covers x 100 to 180 and y
    // 50 to 90, whatever its scale.
    const Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);
    return engine::Rect(origin, node->getContentSize()).containsPoint(point);
}

Node* Tool::isTouchSelfChildren(const Vec2& point, int low, int high) const {
    for (Node* child : _hitTestChildren) {
        const int z = child->getLocalZOrder();
        if (z > low && z < high && child->isVisible() && isInNode(child, point)) {
            return child;
        }
    }
    return nullptr;
}

bool Tool::isTouchTool(engine::Touch* touch) const {
    const Vec2 p = touch->getLocation();
    auto spriteHit = [&p](const Sprite* sprite) { return sprite->isVisible() && isInNode(sprite, p); };
    // The low bound of -1 lets children at z 0 take part. The use sprite is left out for the
    // active tool, whose working picture follows the finger and could otherwise claim touches
    // meant for another tool.
    return isTouchSelfChildren(p, -1, NORMAL_Z_ORDER) || spriteHit(_normalSprite) ||
           isTouchSelfChildren(p, NORMAL_Z_ORDER, SELECT_Z_ORDER) || spriteHit(_selectSprite) ||
           isTouchSelfChildren(p, SELECT_Z_ORDER, USE_Z_ORDER) ||
           (spriteHit(_useSprite) && !ToolManager::getInstance()->isActive(this)) ||
           isTouchSelfChildren(p, USE_Z_ORDER, 1000);
}

void Tool::onPressStateChangedToPressed() {
    _normalSprite->setVisible(false);
    _selectSprite->setVisible(true);
    _useSprite->setVisible(true);
}

void Tool::onPressStateChangedToNormal() {
    _normalSprite->setVisible(true);
    _selectSprite->setVisible(false);
    _useSprite->setVisible(false);
}

// --- coverage ---------------------------------------------------------------------------------------------

void Tool::setPrecentRect(const engine::Rect& rect) {
    _precentRect = rect;
    // A 300 by 200 rectangle gives cells of 30 by 20. The count is left alone, so only precentEnd
    // or setPrecentCount starts it again from 0.
    setPerCellSize(engine::Size(rect.size.width / COVERAGE_SIDE, rect.size.height / COVERAGE_SIDE));
    _precentCells.reset();
}

// The cell under the response position q: column = trunc(trunc(q.x - left) / cell width), row the same
// upwards from the bottom edge, cell = row * 10 + column. The column stops at 9, so a point on the right
// edge counts in its own row; a point on the top edge gives row 10 and counts nothing. A rectangle without
// area has no cells.
void Tool::precentMove() {
    const engine::Size cell = getPerCellSize();
    if (cell.width <= 0 || cell.height <= 0) {
        return;
    }
    const Vec2 q = getReponsePos();
    // This test also keeps dx and dy from being negative, so the index below cannot be negative.
    if (!_precentRect.containsPoint(q)) {
        return;
    }
    const int dx = static_cast<int>(q.x - _precentRect.getMinX());
    const int dy = static_cast<int>(q.y - _precentRect.getMinY());
    // With left 100, bottom 50 and cells of 30 by 20, the point (175, 118) gives dx 75 and dy 68,
    // so column 2, row 3 and index 32. Without the cap, the right edge in row 3 would give column
    // 10 and index 40, the first cell of row 4.
    const int column = std::min(static_cast<int>(static_cast<float>(dx) / cell.width), COVERAGE_SIDE - 1);
    const int row = static_cast<int>(static_cast<float>(dy) / cell.height);
    const int index = row * COVERAGE_SIDE + column;
    // The range is tested first because bitset::test throws for an index of 100 or more, which row
    // 10 produces.
    if (index >= COVERAGE_SIDE * COVERAGE_SIDE || _precentCells.test(static_cast<size_t>(index))) {
        return;
    }
    _precentCells.set(static_cast<size_t>(index));
    setPrecentCount(getPrecentCount() + 1);
    // The cell and the count are updated before the call, so the delegate sees the new state. It
    // runs from a local copy and may replace the tool's delegate meanwhile. There are 100 cells,
    // so 25 covered cells report 0.25.
    if (PrecentDelegate delegate = getPrecentDelegate()) {
        delegate(this, static_cast<float>(getPrecentCount()) / 100.0f);
    }
}

// Both are cleared together, so the next stroke can count the same cells again from 0. The
// delegate is not told of the reset.
void Tool::precentEnd() {
    setPrecentCount(0);
    _precentCells.reset();
}
