// Stencil clipping: begin the clip, draw the stencil (alpha-tested when asked), draw the content, end the
// clip; the three steps are custom commands so they run in queue order with the drawing around them.
#include "engine/nodes/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"

namespace engine {

// Clips by bracketing drawing with three commands that visit() puts in the renderer's queue: one
// opens the clip, one ends the stencil writing, one closes the clip. The stencil is visited
// between the first two and the node's own content between the last two. As the stencil is not a
// child, its enter, exit and cleanup calls are forwarded by hand, and setStencil() catches up on
// them when the node is already running.
ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return finishCreate(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return finishCreate(node, node->init(stencil));
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    // The callbacks capture this node and read its members when they run, so the node must outlive
    // its queued commands, and the inverted flag in force is the one at that moment.
    _beginCommand.func = [this] {
        if (_renderer) {
            _renderer->beginStencilClip(_inverted);
        }
    };
    _endWriteCommand.func = [this] {
        if (_renderer) {
            _renderer->endStencilWrite();
        }
    };
    _endCommand.func = [this] {
        if (_renderer) {
            _renderer->endStencilClip();
        }
    };
    return true;
}

ClippingNode::~ClippingNode() {
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExit();
    }
    clearRetained(_stencil);
    clearRetained(_alphaTest);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) {
        return;
    }
    // The old stencil leaves the stage before it is released, as the release may destroy it.
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    setRetained(_stencil, stencil);
    // onEnter() has already passed for a running node, so the new stencil is entered here;
    // otherwise it waits for the node's own entry.
    if (_stencil && _running) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) {
        _stencil->onEnterTransitionDidFinish();
    }
}

// On the way out the stencil goes before the node, the reverse of entering.
void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) {
        _stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) {
        _stencil->cleanup();
    }
    Node::cleanup();
}

ProgramState* ClippingNode::alphaTestState() {
    if (!_alphaTest) {
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST);
        if (!program) {
            log("Cannot alpha-test a clipping stencil: the alpha-test program is missing; the stencil is "
                "drawn whole.");
            return nullptr;
        }
        setRetained(_alphaTest, ProgramState::create(program));
    }
    // The state is made once and kept, but the threshold is set at each call so that a change
    // shows on the next visit.
    _alphaTest->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_VALUE, _alphaThreshold);
    return _alphaTest;
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible) {
        return;
    }
    if (!_stencil || !renderer) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Keeps the node alive to the end of this method even if something visited drops the last
    // other reference to it.
    retain();
    applyNormalizedPosition();
    _renderer = renderer;
    // The stencil is placed in this node's space, as a child would be. Node::visit() below gets
    // the parent's transform instead, since it applies the node's own.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    _beginCommand.init(_globalZOrder);
    renderer->addCommand(&_beginCommand);
    if (_alphaThreshold < 1.0f) {
        // The override lasts to the end of this block, so the stencil is drawn with the alpha test
        // and the content is not.
        ScopedProgramStateOverride alphaTest(alphaTestState());
        // The parent's flags do not tell whether this node itself moved, so the stencil is told
        // that its transform is dirty.
        _stencil->visit(renderer, world, parentFlags | FLAGS_TRANSFORM_DIRTY);
    } else {
        _stencil->visit(renderer, world, parentFlags | FLAGS_TRANSFORM_DIRTY);
    }
    _endWriteCommand.init(_globalZOrder);
    renderer->addCommand(&_endWriteCommand);
    Node::visit(renderer, parentTransform, parentFlags);
    _endCommand.init(_globalZOrder);
    renderer->addCommand(&_endCommand);
    release();
}

}  // namespace engine
