// The demo host: boots the engine on an asset folder and runs frames headless, at real or fast time, for a
// given duration, printing one line per second of what runs, and writing PNG screenshots at the times asked.
//   host --assets DIR [--seconds N] [--fast] [--shots T1,T2,...] [--out DIR]
//   host --assets DIR --preview res/popup.csb --out popup.png   (one layout drawn at the design size)
// Screenshots are named shot-<seconds>.png in the output folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/nodes/FrameDrawer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/LayoutNodeTypes.h"
#include "engine/ui/LayoutPreview.h"

namespace {

struct Options {
    std::string assets = "assets";
    std::string out = "out";
    double seconds = 10.0;
    bool fast = false;
    std::vector<double> shots;
    // A layout to render alone into `out` (a PNG file) instead of running frames.
    std::string preview;
};

// Splits "1,2.5,4" into the shot times; empty items are skipped.
void parseShots(const std::string& list, std::vector<double>& shots) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) {
            shots.push_back(std::atof(item.c_str()));
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--fast") {
            options.fast = true;
            continue;
        }
        if (arg != "--assets" && arg != "--out" && arg != "--seconds" && arg != "--preview" &&
            arg != "--shots") {
            std::fprintf(stderr, "Unknown option %s.\n", arg.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "The option %s needs a value.\n", arg.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--seconds") {
            options.seconds = std::atof(value);
        } else if (arg == "--preview") {
            options.preview = value;
        } else {
            parseShots(value, options.shots);
        }
    }
    return true;
}

struct TreeCount {
    size_t nodes = 0;
    size_t actions = 0;
};

void countTree(const engine::Node* node, TreeCount& count) {
    ++count.nodes;
    count.actions += node->getNumberOfRunningActions();
    for (const engine::Node* child : node->getChildren()) {
        countTree(child, count);
    }
}

// Until the game's start-up runs here, the host proves the loop with a scene that moves, fades, emits
// particles and writes text.
engine::Scene* makeLoopScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(250, 214, 226, 255)));
    for (int i = 0; i < 8; ++i) {
        auto* square = LayerColor::create(Color4B(static_cast<uint8_t>(120 + 15 * i), 80, 200, 255), 50, 50);
        square->setPosition(Vec2(40.0f + 70.0f * static_cast<float>(i), 300.0f));
        square->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(1.0f, Vec2(0, 120.0f + 20.0f * static_cast<float>(i))), FadeTo::create(0.5f, 90),
            MoveBy::create(1.0f, Vec2(0, -120.0f - 20.0f * static_cast<float>(i))),
            FadeTo::create(0.5f, 255))));
        scene->addChild(square);
    }
    if (Label* title = Label::createWithSystemFont("Princess Academy", "", 48)) {
        title->setTextColor(Color4B(120, 40, 110, 255));
        title->setPosition(Vec2(320, 820));
        scene->addChild(title);
    }
    if (auto* stars = ParticleSystemQuad::create("particle/star_2.plist")) {
        stars->setPosition(Vec2(320, 650));
        scene->addChild(stars);
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        return 2;
    }
    using namespace engine;
    FileUtils::getInstance()->setAssetRoot(options.assets);
    Director* director = Director::getInstance();
    GLView* view = GLView::create(Size(640, 960));
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 60.0);
    if (options.fast) {
        Clock::setManual(Clock::currentTimeMillis());
    }
    // The screen: a headless GL context with an off-screen frame buffer of the frame size.
    std::unique_ptr<GLContext> context = GLContext::create(640, 960, GLView::getGLContextAttrs());
    if (!context) {
        std::fprintf(stderr, "host: no OpenGL ES 2 context could be made on this machine.\n");
        return 1;
    }
    Renderer renderer;
    if (!renderer.init(context->getFramebuffer(), context->getWidth(), context->getHeight())) {
        std::fprintf(stderr, "host: the renderer could not start.\n");
        return 1;
    }
    renderer.setScreenPointSize(director->getWinSize());
    director->setRenderer(&renderer);
    director->setDrawHandler(makeFrameDrawer(&renderer));
    director->setDrawingEnabled(true);
    registerLayoutNodeTypes();
    if (!options.preview.empty()) {
        bool written = ui::renderLayoutPreview(options.preview, options.out, director->getWinSize());
        std::printf("host: %s %s\n", written ? "wrote" : "could not write", options.out.c_str());
        Director::destroyInstance();
        return written ? 0 : 1;
    }
    director->runWithScene(makeLoopScene());
    size_t nextShot = 0;
    std::sort(options.shots.begin(), options.shots.end());
    if (!options.shots.empty()) {
        FileUtils::getInstance()->createDirectory(options.out);
    }

    const float frame = static_cast<float>(director->getAnimationInterval());
    const long totalFrames = static_cast<long>(options.seconds * 60.0 + 0.5);
    auto start = std::chrono::steady_clock::now();
    for (long f = 1; f <= totalFrames && !director->isEnded(); ++f) {
        if (options.fast) {
            Clock::advance(double(frame));
        } else {
            std::this_thread::sleep_until(start +
                                          std::chrono::duration<double>(f * static_cast<double>(frame)));
        }
        director->mainLoop(frame);
        double now = static_cast<double>(f) / 60.0;
        while (nextShot < options.shots.size() && options.shots[nextShot] <= now + 1e-9) {
            char name[64];
            std::snprintf(name, sizeof(name), "/shot-%07.2f.png", options.shots[nextShot]);
            std::string path = options.out + name;
            Image* image = renderer.readPixels(nullptr);
            if (image && image->saveToFile(path, false)) {
                std::printf("host: wrote %s\n", path.c_str());
            } else {
                std::fprintf(stderr, "host: could not write %s\n", path.c_str());
            }
            ++nextShot;
        }
        if (f % 60 == 0) {
            TreeCount count;
            if (Scene* running = director->getRunningScene()) {
                countTree(running, count);
            }
            std::printf("t=%5.1fs frames=%u nodes=%zu actions=%zu\n", static_cast<double>(f) / 60.0,
                        director->getTotalFrames(), count.nodes, count.actions);
            std::fflush(stdout);
        }
    }
    TextureCache::destroyInstance();  // joins the decoding workers before the director goes
    Director::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    ReleasePool::getInstance()->drain();
    std::printf("host: ran %.1f s\n", options.seconds);
    return 0;
}
