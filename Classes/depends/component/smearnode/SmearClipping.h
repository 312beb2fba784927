// A plain smear canvas whose stamps are clipped by a stencil picture (or by its transparent part when
// inverted). Made with an empty brush: set one (setPaint) before drawing. Engine thread only.
#pragma once

#include <string>

#include "depends/component/smearnode/SmearNode.h"
#include "depends/component/smearnode/support/StencilCanvas.h"

class SmearClipping : public StencilCanvas<SmearNode> {
  public:
    // A canvas revealing `target` inside the stencil; a stencil sprite without a picture (or a stencil
    // picture that cannot be loaded) leaves it without a stencil. Null when the target cannot be made.
    static SmearClipping* create(engine::Sprite* target, engine::Sprite* stencil);
    static SmearClipping* create(const std::string& targetPath, const std::string& stencilPath);

    virtual bool initWithStencil(engine::Sprite* target, engine::Sprite* stencil);
    void initShader() override;

  protected:
    SmearClipping() = default;
};
