// What the clipping canvases add to a canvas class: a stencil picture whose alpha decides where a stamp
// paints (alpha above the threshold, or at or below it when inverted), bound on the brush beside the target.
// While no stencil picture is set the stencil reads as transparent everywhere, so nothing is painted (or,
// inverted, everything). The stencil sprite is the canvas's own (retained, never drawn). Engine thread only.
#pragma once

#include "depends/component/smearnode/support/GLProgramUtility.h"
#include "depends/component/smearnode/support/SmearShaders.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

template <class Canvas>
class StencilCanvas : public Canvas {
  public:
    ~StencilCanvas() override { engine::clearRetained(_stencil); }

    // Shows the whole texture of `stencil`, centred on the canvas. Nothing for a sprite without a texture or
    // with the texture shown already.
    virtual void setStencil(engine::Sprite* stencil) {
        engine::Texture2D* texture = stencil ? stencil->getTexture() : nullptr;
        if (!texture || texture == _stencil->getTexture()) {
            return;
        }
        _stencil->setTexture(texture);
        const engine::Size canvas = this->getCanvaSize();
        _stencil->setPosition(engine::Vec2(canvas.width / 2, canvas.height / 2));
        bindStencilTexture();
    }
    // Stencil alpha strictly above the threshold counts as opaque.
    virtual void setAlphaThreshold(float threshold) {
        _alphaThreshold = threshold;
        GLProgramUtility::bindUniformFloat(this->_paint, smear_uniform::ALPHA_THRESHOLD, threshold);
    }
    // Inverted: paint where the stencil is transparent instead.
    virtual void setInverted(bool inverted) {
        _inverted = inverted;
        GLProgramUtility::bindUniformInt(this->_paint, smear_uniform::STENCIL_INVERTED, inverted ? 1 : 0);
    }
    virtual bool isInverted() const { return _inverted; }

    // The target's place and the stencil's: where the brush's top-left corner lies in each picture.
    void bindPaintPosition(engine::Vec2 point) override {
        Canvas::bindPaintPosition(point);
        GLProgramUtility::bindUniformVec2(
            this->_paint, smear_uniform::STENCIL_COORD,
            brushCornerInPicture(point, _stencil->getPosition(), _stencil->getContentSize(),
                                 this->_paint->getContentSize()));
    }
    // The stencil picture and its size.
    void bindStencilTexture() {
        GLProgramUtility::bindUniformTexture(this->_paint, smear_uniform::STENCIL_TEXTURE,
                                             _stencil->getTexture());
        const engine::Size& size = _stencil->getContentSize();
        GLProgramUtility::bindUniformVec2(this->_paint, smear_uniform::STENCIL_SIZE,
                                          engine::Vec2(size.width, size.height));
    }
    engine::Sprite* getStencil() const { return _stencil; }
    float getAlphaThreshold() const { return _alphaThreshold; }

  protected:
    StencilCanvas() { engine::setRetained(_stencil, engine::Sprite::create()); }

    // After the canvas's own set-up: the stencil, not inverted, threshold 0, and the canvas picture blending
    // with premultiplied alpha.
    void initStencil(engine::Sprite* stencil) {
        setStencil(stencil);
        setInverted(false);
        setAlphaThreshold(0.0f);
        this->getSprite()->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }

  private:
    engine::Sprite* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 0.0f;
};
