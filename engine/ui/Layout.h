// The layout panel: a widget container with an optional solid background (colour and opacity) and
// optional clipping of its children to its rectangle (a scissor rectangle, the axis-aligned bounds of the
// panel on the target; both clipping types clip this way). Children are placed absolutely (percent
// placement comes from the widget base), or by their margins when they carry a layout parameter
// (LayoutParameter.h). Not touch-enabled unless asked.
#pragma once

#include "engine/render/RenderCommand.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
  public:
    enum class BackGroundColorType { NONE = 0, SOLID = 1 };
    enum class ClippingType { STENCIL = 0, SCISSOR = 1 };
    enum class Type { ABSOLUTE = 0 };

    ENGINE_CREATE_FUNC(Layout)
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _backgroundType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }
    // A background picture stretched over the panel.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const override { return _clipping; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }
    void setLayoutType(Type) {}
    Type getLayoutType() const { return Type::ABSOLUTE; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  protected:
    Layout() = default;
    void onSizeChanged() override;
    void updateBackground();

    Picture* _background = nullptr;  // child, behind everything
    Picture* _backgroundImage = nullptr;
    BackGroundColorType _backgroundType = BackGroundColorType::NONE;
    Color3B _backgroundColor = Color3B::WHITE;
    uint8_t _backgroundOpacity = 255;
    bool _clipping = false;
    ClippingType _clippingType = ClippingType::SCISSOR;
    CustomCommand _beginClip;
    CustomCommand _endClip;
    Rect _clipRect;
    Renderer* _clipRenderer = nullptr;
};

}  // namespace ui
}  // namespace engine
