// The nail design screen's tool logics, made by class name: the polish and glitter bottles (NailLogic_1) and
// the removers of one canvas (NailRemoverLogic_1) or of several (NailsRemoverLogic). They act on the finger's
// polish canvas, which the finger layer owns: a logic holds it weakly, so a canvas that has gone is simply
// not painted. Setters take effect at the next touch-down (target, brush) or move (glitter mode, glitter
// sprite). Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_effect/Logic_MakeUp.h"
#include "depends/component/smearnode/SmearNode.h"
#include "engine/base/Color.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Sprite;
}

// A bottle. Polish: at each touch-down the canvas takes the pure colour (or the pattern picture, when one is
// set) as its target and the tool's brush, and each move reveals it along the stroke. Glitter: each move
// stamps the glitter sprite into the canvas about every half of its width, each stamp at its own angle.
class NailLogic_1 : public Logic_MakeUp {
  public:
    ENGINE_CREATE_FUNC(NailLogic_1)
    // Releases the glitter sprite.
    ~NailLogic_1() override;

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    virtual SmearNode* getSmearNode() const { return _smearNode.get(); }
    virtual void setSmearNode(SmearNode* canvas) { _smearNode.reset(canvas); }
    virtual engine::Sprite* getPowder() const { return _powder; }
    // Retains the new sprite and releases the old one; the same sprite again changes nothing.
    virtual void setPowder(engine::Sprite* powder);
    virtual const std::string& getPatternTarget() const { return _patternTarget; }
    virtual void setPatternTarget(const std::string& path) { _patternTarget = path; }
    virtual bool getPowderEnable() const { return _powderEnable; }
    virtual void setPowderEnable(bool enable) { _powderEnable = enable; }
    virtual const engine::Color4B& getPureColor() const { return _pureColor; }
    virtual void setPureColor(const engine::Color4B& color) { _pureColor = color; }

    // The canvas's brush drawn again into a texture of its own, sampled smoothly, which becomes the brush.
    void updateBrushTexture();
    // Glitter stamps along the segment, where it crosses the canvas.
    void powderDraw(const engine::Vec2& previous, const engine::Vec2& current);

  protected:
    NailLogic_1() = default;

  private:
    engine::WeakPtr<SmearNode> _smearNode;
    engine::Sprite* _powder = nullptr;
    std::string _patternTarget;
    bool _powderEnable = false;
    engine::Color4B _pureColor{0, 0, 0, 0};
};

// The remover: at each touch-down the canvas takes the tool's brush in erase mode, and each move erases along
// the stroke, polish and glitter alike.
class NailRemoverLogic_1 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(NailRemoverLogic_1)

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    virtual SmearNode* getSmearNode() const { return _smearNode.get(); }
    virtual void setSmearNode(SmearNode* canvas) { _smearNode.reset(canvas); }

  protected:
    NailRemoverLogic_1() = default;

  private:
    engine::WeakPtr<SmearNode> _smearNode;
};

// The remover of several canvases at once, each erased along the same stroke, in list order.
class NailsRemoverLogic : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(NailsRemoverLogic)

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    // The canvases still there, in list order.
    virtual std::vector<SmearNode*> getSmearNodes() const;
    virtual void setSmearNodes(const std::vector<SmearNode*>& canvases);
    // Appends a canvas that is not in the list yet.
    void addSmearNode(SmearNode* canvas);

  protected:
    NailsRemoverLogic() = default;

  private:
    std::vector<engine::WeakPtr<SmearNode>> _smearNodes;
};
