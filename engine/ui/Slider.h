// The slider: a track picture, a progress picture over it and a ball. The percent is a whole number kept in
// 0..100. Pressing and dragging on the slider moves the ball to the finger (percent = x over the width,
// rounded down) and reports ON_PERCENTAGE_CHANGED for each change; setPercent from code reports nothing.
// Touch-enabled from creation.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Slider : public Widget {
  public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED = 0,
        ON_SLIDEBALL_DOWN = 1,
        ON_SLIDEBALL_UP = 2,
        ON_SLIDEBALL_CANCEL = 3
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(Slider)
    bool init() override;

    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }
    Picture* getBallPicture() const { return _ball; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

  protected:
    Slider() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;
    void placeBall();
    void setPercentFromWorld(const Vec2& world);
    void report(EventType type);

    Picture* _bar = nullptr;  // children
    Picture* _progress = nullptr;
    Picture* _ball = nullptr;
    std::string _ballNormal, _ballPressed, _ballDisabled;
    TextureResType _ballType = TextureResType::LOCAL;
    int _percent = 0;
    EventCallback _eventCallback;
};

}  // namespace ui
}  // namespace engine
