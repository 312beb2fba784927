// A bone canvas whose stamps are clipped by a stencil picture: the necklace painter's canvas. Its powder mode
// stamps the brush picture's own colours instead of the target, turned by one random angle per stroke
// segment. Made with an empty brush: set one (setPaint) before drawing. Engine thread only.
#pragma once

#include <string>

#include "depends/component/smearnode/SmearBone.h"
#include "depends/component/smearnode/support/StencilCanvas.h"

class SmearClippingBone : public StencilCanvas<SmearBone> {
  public:
    // A canvas on `bone` revealing `target` inside the stencil; a stencil sprite without a picture (or a
    // stencil picture that cannot be loaded) leaves it without a stencil, so that nothing is painted until
    // one is set. Null when the target cannot be made.
    static SmearClippingBone* create(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil);
    static SmearClippingBone* create(engine::Bone* bone, const std::string& targetPath,
                                     const std::string& stencilPath);

    virtual bool initWithStencil(engine::Bone* bone, engine::Sprite* target, engine::Sprite* stencil);
    virtual void setPowderEnable(bool enable);

    void initShader() override;
    using SmearBone::draw;
    // One random angle (0 to 359, used as radians by the powder mode) for the whole segment.
    void draw(const engine::Vec2& from, const engine::Vec2& to) override;

    void bindRotateValue(float value);

  protected:
    SmearClippingBone() = default;
};
