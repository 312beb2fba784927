// The segment canvas: painting only where the segment picture shows the chosen colour.
#include "depends/component/smearnode/SmearSegment.h"

#include "depends/component/smearnode/support/GLProgramUtility.h"
#include "depends/component/smearnode/support/SmearShaders.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Action.h"

namespace uniform = smear_uniform;

using engine::Texture2D;

SmearSegment* SmearSegment::createWithSegment(const std::string& segmentPath, const std::string& targetPath) {
    auto* canvas = new SmearSegment();
    return engine::finishCreate(canvas, canvas->initWithSegment(segmentPath, targetPath));
}

SmearSegment::~SmearSegment() {
    // The base destructor runs after this one and sweeps unused textures, so the segment picture
    // released here can be dropped in that sweep.
    engine::clearRetained(_segment);
    engine::clearRetained(_segmentImage);
}

bool SmearSegment::initWithSegment(const std::string& segmentPath, const std::string& targetPath) {
    engine::Sprite* target = engine::Sprite::create(targetPath);
    // The base set-up calls the virtual initShader and setTarget, so this class's program is
    // already in place when setSegment binds to it.
    if (!target || !initWithTarget(target, engine::Sprite::create())) {
        return false;
    }
    setSegment(segmentPath);
    return true;
}

void SmearSegment::initShader() {
    installShader("SmearSegmentShaderName", SmearSegmentPositonTextureColor_frag);
}

void SmearSegment::setSegment(const std::string& path) {
    // Both are dropped before loading, so a path that fails leaves no segment rather than the
    // previous one.
    engine::clearRetained(_segment);
    engine::clearRetained(_segmentImage);
    if (engine::Sprite* segment = engine::Sprite::create(path)) {
        segment->setPosition(_target->getContentCentre());
        engine::setRetained(_segment, segment);
        // Smooth sampling would mix neighbouring segment colours at their borders into colours
        // that match neither segment.
        _segment->getTexture()->setTexParameters(
            {Texture2D::NEAREST, Texture2D::NEAREST, Texture2D::CLAMP_TO_EDGE, Texture2D::CLAMP_TO_EDGE});
        // The file is decoded a second time to keep its pixels in memory for getPixelColor. The
        // new image already carries one reference, so it is stored without a retain and released
        // here only when decoding fails.
        auto* image = new engine::Image();
        if (image->initWithImageFile(path)) {
            _segmentImage = image;
        } else {
            image->release();
        }
    }
    // Also runs after a failed load, replacing the old picture in the shader with none and a size
    // of zero.
    bindSegmentTexture();
}

void SmearSegment::setSegment(engine::Sprite* segment) {
    // The pixels read by getPixelColor stay those of the last path loaded, and the shader keeps
    // its picture until bindSegmentTexture is called.
    engine::setRetained(_segment, segment);
}

void SmearSegment::setSegmentColor(const engine::Color4F& color) {
    bindSegmentColor(color);
}

void SmearSegment::setTargetColor(const engine::Color4F& color) {
    GLProgramUtility::bindUniformVec4(_paint, uniform::TARGET_COLOR, color);
    GLProgramUtility::bindUniformInt(_paint, uniform::COLOR_ENABLE, 1);
}

void SmearSegment::setTargetColor(const engine::Color4B& color) {
    setTargetColor(engine::Color4F(color));
}

void SmearSegment::setTarget(engine::Texture2D* texture) {
    SmearNode::setTarget(texture);
    // The base returns early for a null texture or the one already shown and leaves the colour
    // switch on; switching it off here brings the picture back in those cases too.
    GLProgramUtility::bindUniformInt(_paint, uniform::COLOR_ENABLE, 0);
}

engine::Color4F SmearSegment::getPixelColor(const engine::Vec2& worldPoint) const {
    if (!_segmentImage) {
        return engine::Color4F(0, 0, 0, 0);
    }
    const engine::Vec2 q = getSprite()->convertToNodeSpace(worldPoint);
    const float column = q.x;
    // Node coordinates grow upwards while image rows count from the top: in a picture 100 high, y
    // 30 reads row 70. At y 0 the row is 100, one past the last, so the check below makes it
    // transparent.
    const float row = float(_segmentImage->getHeight()) - q.y;
    // A point outside the picture has no pixel: it reads as transparent, never past the picture's rows.
    if (!(column >= 0 && row >= 0 && column < float(_segmentImage->getWidth()) &&
          row < float(_segmentImage->getHeight()))) {
        return engine::Color4F(0, 0, 0, 0);
    }
    return engine::Color4F(_segmentImage->getPixel(int(column), int(row)));
}

void SmearSegment::bindSegmentTexture() {
    GLProgramUtility::bindUniformTexture(_paint, uniform::SEGMENT_TEXTURE,
                                         _segment ? _segment->getTexture() : nullptr);
    const engine::Size size = _segment ? _segment->getContentSize() : engine::Size();
    GLProgramUtility::bindUniformVec2(_paint, uniform::SEGMENT_SIZE, engine::Vec2(size.width, size.height));
}

void SmearSegment::bindSegmentColor(const engine::Color4F& color) {
    GLProgramUtility::bindUniformVec4(_paint, uniform::SEGMENT_COLOR, color);
}
