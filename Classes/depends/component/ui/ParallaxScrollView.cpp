// Placement of background, rebound and parallax nodes in the scroll view's parallax container. Directions
// other than horizontal and vertical (both, none) take the "any other" branch of every rule.
#include "depends/component/ui/ParallaxScrollView.h"

#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParallaxNode.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Lays out nodes in a scroll view whose container is a parallax node. Backgrounds are strung end
// to end along the scroll direction: _currentPos marks where the next one starts, and the content
// size grows with it. Rebound nodes are placed just outside the content's edges, using that same
// cursor and size. All of them reach the container through addChildToParallax. The direction is
// read at each add, so set it before adding nodes, and add the backgrounds before the rebound
// nodes.
const Vec2 BASE_RATIO(1.0f, 1.0f);
const Vec2 RATIO_STEP(0.25f, 0.25f);

}  // namespace

ParallaxScrollView* ParallaxScrollView::create(const Size& viewSize) {
    auto* view = new ParallaxScrollView();
    if (!view->initWithViewSize(viewSize)) {
        engine::log("ParallaxScrollView: the scroll view could not be initialised; no view was made.");
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ParallaxScrollView::initWithViewSize(const Size& viewSize, Node* /*container*/) {
    // The container argument is ignored, since initParallaxLayers installs the parallax node as
    // the container.
    if (!ScrollView::initWithViewSize(viewSize, nullptr)) {
        return false;
    }
    initParallaxLayers();
    return true;
}

void ParallaxScrollView::initParallaxLayers() {
    _parallaxNode = engine::ParallaxNode::create();
    _parallaxNode->setPosition(Vec2::ZERO);
    setContainer(_parallaxNode);
}

void ParallaxScrollView::addChildToParallax(Node* node, int shotType, bool adjustDesignOffset) {
    ENGINE_CHECK(node, "ParallaxScrollView: a null node cannot be added.");
    const float shot = static_cast<float>(shotType);
    // Each shot step adds 0.25 to the ratio on both axes: shot 0 gives 1.0, shot 2 gives 1.5 and
    // shot -2 gives 0.5. The ratio is fixed when the node is added, so one added while parallax is
    // off is registered with 1.0 and setParallaxEnable does not work it out again.
    const Vec2 ratio = _parallaxEnable
                           ? Vec2(BASE_RATIO.x + RATIO_STEP.x * shot, BASE_RATIO.y + RATIO_STEP.y * shot)
                           : BASE_RATIO;
    Vec2 offset = node->getPosition();
    // Only the axis across the scroll direction is shifted; other directions get no shift.
    if (adjustDesignOffset) {
        if (getDirection() == HORIZONTAL) {
            offset.y += ZNVisibleRect::getDesignOffset().y;
        } else if (getDirection() == VERTICAL) {
            offset.x += ZNVisibleRect::getDesignOffset().x;
        }
    }
    node->setPosition(offset);
    _parallaxNode->addChild(node, node->getLocalZOrder(), ratio, offset);
}

void ParallaxScrollView::setParallaxEnable(bool enable) {
    _parallaxEnable = enable;
    _parallaxNode->setParallaxEnable(enable);
}

void ParallaxScrollView::addChildToBg(Node* node) {
    ENGINE_CHECK(node, "ParallaxScrollView: a null background node cannot be added.");
    const Size& content = getContentSize();
    // A zero cursor means no background has been placed yet, so the start is chosen here: the near
    // edge along the scroll direction, the middle across it.
    if (_currentPos == Vec2::ZERO) {
        switch (getDirection()) {
            case HORIZONTAL:
                _currentPos = Vec2(0.0f, content.height * 0.5f);
                break;
            case VERTICAL:
                _currentPos = Vec2(content.width * 0.5f, 0.0f);
                break;
            default:
                _currentPos = Vec2(content.width * 0.5f, content.height * 0.5f);
                break;
        }
    }
    node->setPosition(_currentPos);
    Size size = content;
    // Horizontal example with content 1024x768: a background 1000 wide goes to (0, 384) and makes
    // the content 1000x768; the next, 600 wide, goes to (1000, 384) and makes it 1600x768. In
    // other directions than these two, the cursor and size stay put, so backgrounds share the
    // centre.
    if (getDirection() == HORIZONTAL) {
        node->setAnchorPoint(Vec2(0.0f, 0.5f));
        _currentPos.x += node->getContentSize().width;
        size.width = _currentPos.x;
    } else if (getDirection() == VERTICAL) {
        node->setAnchorPoint(Vec2(0.5f, 0.0f));
        _currentPos.y += node->getContentSize().height;
        size.height = _currentPos.y;
    }
    addChildToParallax(node, SHOT_BACKGROUND, false);
    setContentSize(size);
}

void ParallaxScrollView::addChildToLeftOrBottomRebound(Node* node) {
    ENGINE_CHECK(node, "ParallaxScrollView: a null rebound node cannot be added.");
    if (getDirection() == HORIZONTAL) {
        node->setAnchorPoint(Vec2(1.0f, 0.5f));
        // The cursor supplies the middle line across the scroll direction, which is still 0 before
        // the first background.
        node->setPosition(Vec2(0.0f, _currentPos.y));
    } else {
        node->setAnchorPoint(Vec2(0.5f, 1.0f));
        node->setPosition(Vec2(_currentPos.x, 0.0f));
    }
    addChildToParallax(node, SHOT_BACKGROUND, false);
}

void ParallaxScrollView::addChildToRightOrTopRebound(Node* node) {
    ENGINE_CHECK(node, "ParallaxScrollView: a null rebound node cannot be added.");
    const Size& content = getContentSize();
    if (getDirection() == HORIZONTAL) {
        node->setAnchorPoint(Vec2(0.0f, 0.5f));
        // Uses the content width of this moment; a background added later moves the edge but not
        // this node.
        node->setPosition(Vec2(content.width, _currentPos.y));
    } else {
        node->setAnchorPoint(Vec2(0.5f, 0.0f));
        node->setPosition(Vec2(_currentPos.x, content.height));
    }
    addChildToParallax(node, SHOT_BACKGROUND, false);
}
