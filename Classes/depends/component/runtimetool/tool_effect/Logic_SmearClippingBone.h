// The necklace painter's logic: reveals a picture, or a plain colour, inside a stencil on the canvas of the
// bean's bone (a clipping bone canvas, made when the logic gets its data, with the pendant's stencil). Every
// touch-down leaves one brush imprint at once. The powder values are kept for the necklace designer, which
// switches the canvas's own powder mode; the logic does not read them. Sends no logic event.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/Color.h"
#include "engine/base/WeakPtr.h"

class SmearClippingBone;

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

class Logic_SmearClippingBone : public OperateLogic {
  public:
    // The stencil a canvas made by this logic starts with.
    static constexpr const char* DEFAULT_STENCIL = "content/necklace/pendant_1/3_2.png";

    ENGINE_CREATE_FUNC(Logic_SmearClippingBone)
    ~Logic_SmearClippingBone() override;

    // Back to the bean's target picture; finds or makes the bone's canvas and gives it the bean's brush.
    void dataRefresh() override;
    // The target (unless in colour mode) and the brush in paint mode, the canvas into the results, and one
    // stamp at the touch point.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;

    // Shows the target picture again, unless in colour mode; the index itself is not kept.
    virtual void updateIndex(long index);
    virtual bool getPowderEnable() const { return _powderEnable; }
    virtual void setPowderEnable(bool enable) { _powderEnable = enable; }
    virtual engine::Sprite* getPowder() const { return _powder; }
    // Retains the new sprite, releases the old one.
    virtual void setPowder(engine::Sprite* powder);

    // Colour mode off; the canvas shows `path` at once.
    void setTarget(const std::string& path);
    // Colour mode on: the canvas reveals the colour.
    void setTarget(const engine::Color4B& color);
    // The brush of the next touch-downs (the bean's brush path).
    void setPaint(const std::string& path);
    void setStencil(engine::Sprite* stencil);

    SmearClippingBone* getCanvas() const { return _canvas.get(); }
    const std::string& getTargetPath() const { return _targetPath; }
    bool isColorMode() const { return _colorMode; }

  protected:
    Logic_SmearClippingBone() = default;

  private:
    engine::WeakPtr<engine::Armature> _armature;
    engine::WeakPtr<SmearClippingBone> _canvas;  // owned by the bone
    std::string _targetPath;
    bool _colorMode = false;
    bool _powderEnable = false;
    engine::Sprite* _powder = nullptr;  // retained
};
