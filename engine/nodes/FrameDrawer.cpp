// The frame drawer (see FrameDrawer.h). The statistics label lives outside the scene graph: it is visited
// from the identity after the scene has rendered, and rendered at once.
#include "engine/nodes/FrameDrawer.h"

#include <cstdio>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float REFRESH_SECONDS = 0.5f;
constexpr float FONT_SIZE = 20.0f;
constexpr float MARGIN = 4.0f;

class StatsPanel {
  public:
    StatsPanel() = default;
    StatsPanel(const StatsPanel&) = delete;
    StatsPanel& operator=(const StatsPanel&) = delete;
    ~StatsPanel() { clearRetained(_label); }

    // Counts this frame, refreshes the text when due and draws it over what is on the screen.
    void draw(Renderer* renderer, const Director* director, unsigned sceneDrawCalls) {
        _elapsed += director->getDeltaTime();
        ++_frames;
        if (!_label) {
            setRetained(_label, Label::createWithSystemFont("", "", FONT_SIZE));
            _label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            _label->enableOutline(Color4B::BLACK, 1);
        }
        if (_label->getString().empty() || _elapsed >= REFRESH_SECONDS) {
            const double perFrame = _frames > 0 ? double(_elapsed) / _frames : 0.0;
            const double perSecond = _elapsed > 0.0f ? _frames / double(_elapsed) : 0.0;
            char text[96];
            std::snprintf(text, sizeof(text), "%u draw calls\n%.3f s/frame\n%.1f fps", sceneDrawCalls,
                          perFrame, perSecond);
            _label->setString(text);
            _elapsed = 0.0f;
            _frames = 0;
        }
        _label->setPosition(director->getVisibleOrigin() + Vec2(MARGIN, MARGIN));
        _label->visit(renderer, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
    }

  private:
    Label* _label = nullptr;  // retained
    float _elapsed = 0.0f;
    unsigned _frames = 0;
};

}  // namespace

std::function<void(Scene*)> makeFrameDrawer(Renderer* renderer) {
    auto panel = std::make_shared<StatsPanel>();
    return [renderer, panel](Scene* scene) {
        renderer->drawScene(scene);
        const Director* director = Director::existingInstance();
        if (director && director->isDisplayStats()) {
            panel->draw(renderer, director, renderer->getDrawCallCount());
        }
    };
}

}  // namespace engine
