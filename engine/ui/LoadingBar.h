// The loading bar: a picture shown in part, from the left (LEFT) or from the right (RIGHT). The percent is
// a float kept as set, also above 100 or below 0; what is drawn is clamped to 0..100.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class LoadingBar : public Widget {
  public:
    enum class Direction { LEFT = 0, RIGHT = 1 };
    ENGINE_CREATE_FUNC(LoadingBar)
    static LoadingBar* create(const std::string& file, float percent = 0.0f);
    bool init() override;
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    Picture* getPicture() const { return _picture; }

  protected:
    LoadingBar() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void updateFraction();
    Picture* _picture = nullptr;  // child
    float _percent = 100.0f;
    Direction _direction = Direction::LEFT;
};

}  // namespace ui
}  // namespace engine
