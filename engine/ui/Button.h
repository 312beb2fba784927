// The button: normal, pressed and disabled pictures (files or sprite frames), an optional title text, and
// scale-on-press. Touch-enabled from creation. Without a pressed picture the normal one is shown pressed
// (enlarged by the zoom scale when the pressed action is on); disabled or not bright it shows the disabled
// picture, or the normal one tinted grey when it has none. With content adapting (the default) its size is
// the normal picture's; the other pictures are stretched to it.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text;

class Button : public Widget {
  public:
    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normal->getFile(); }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // The pressed picture is drawn at 1 + zoom scale (0.1 by default).
    void setZoomScale(float scale);
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& name);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // Null until a title is set.
    Text* getTitleRenderer() const { return _title; }

    // The picture shown now (tests and previews).
    Picture* getShownPicture() const;

    static const Color3B DISABLED_TINT;

  protected:
    Button() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    Text* ensureTitle();

    Picture* _normal = nullptr;  // children
    Picture* _pressed = nullptr;
    Picture* _disabled = nullptr;
    Text* _title = nullptr;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

}  // namespace ui
}  // namespace engine
