// A plain smear canvas that paints only where a colour-coded segment picture shows the chosen segment
// colour (within 0.00392 per channel), with the segment's alpha; it has no erase mode. It also answers the
// segment colour under a point. Made with an empty brush: set one (setPaint) before drawing.
// Engine thread only.
#pragma once

#include <string>

#include "depends/component/smearnode/SmearNode.h"

namespace engine {
class Image;
}

class SmearSegment : public SmearNode {
  public:
    // Null when the target picture cannot be loaded; a segment picture that cannot be loaded leaves the
    // canvas without segment colours to match (nothing is painted).
    static SmearSegment* createWithSegment(const std::string& segmentPath, const std::string& targetPath);
    ~SmearSegment() override;

    virtual bool initWithSegment(const std::string& segmentPath, const std::string& targetPath);
    // A new segment picture: sampled sharp and clamped at its edges, and decoded for getPixelColor.
    virtual void setSegment(const std::string& path);
    // The segment colour to paint in (components 0 to 1).
    virtual void setSegmentColor(const engine::Color4F& color);
    // Reveals a plain colour instead of the target picture, until setTarget(texture).
    virtual void setTargetColor(const engine::Color4F& color);
    virtual void setTargetColor(const engine::Color4B& color);
    virtual engine::Sprite* getSegment() const { return _segment; }
    // Keeps `segment` as the segment sprite (retained) without binding it.
    virtual void setSegment(engine::Sprite* segment);

    void initShader() override;
    using SmearNode::setTarget;
    // As the plain canvas, and always back to revealing the picture.
    void setTarget(engine::Texture2D* texture) override;

    // The segment picture's colour (components 0 to 1) at a world point; transparent outside the picture.
    engine::Color4F getPixelColor(const engine::Vec2& worldPoint) const;
    void bindSegmentTexture();
    void bindSegmentColor(const engine::Color4F& color);

  protected:
    SmearSegment() = default;

  private:
    engine::Image* _segmentImage = nullptr;  // owned
    engine::Sprite* _segment = nullptr;
};
