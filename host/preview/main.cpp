// The layout preview: draws one layout at the design size into a PNG file, on the engine alone (no game, no
// Java), to check a layout by eye.
//   layout-preview --assets DIR --layout res/popup.csb --out popup.png
#include <cstdio>
#include <memory>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/skeleton/LayoutNodeTypes.h"
#include "engine/ui/LayoutPreview.h"

// Reads the options, builds just enough of the engine to draw, renders one layout and tears the
// engine down again. The view and its design size are set first, because the renderer's point size
// and the preview's size are both taken from the director's window size. Exit code 0 means the PNG
// was written, 1 that the context, the renderer or the drawing failed, and 2 that the command line
// was wrong.
int main(int argc, char** argv) {
    std::string assets = "assets";
    std::string layout;
    std::string out = "preview.png";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--assets") {
            assets = argv[i + 1];
        } else if (option == "--layout") {
            layout = argv[i + 1];
        } else if (option == "--out") {
            out = argv[i + 1];
        } else {
            std::fprintf(stderr, "Unknown option %s.\n", option.c_str());
            return 2;
        }
    }
    // Options come in pairs after the program name, so a complete command line has an odd argc. An
    // even one, such as 4 for --layout a.csb --out, ends in an option without a value, which the
    // loop left unread.
    if (layout.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "Usage: layout-preview --assets DIR --layout res/popup.csb --out popup.png\n");
        return 2;
    }
    using namespace engine;
    FileUtils::getInstance()->setAssetRoot(assets);
    Director* director = Director::getInstance();
    GLView* view = GLView::create(Size(640, 960));
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    std::unique_ptr<GLContext> context = GLContext::create(640, 960);
    if (!context) {
        std::fprintf(stderr, "layout-preview: no OpenGL ES 2 context could be made on this machine.\n");
        return 1;
    }
    // Declared after the context, so it is destroyed before it on return, while the OpenGL context
    // still exists.
    Renderer renderer;
    if (!renderer.init(context->getFramebuffer(), context->getWidth(), context->getHeight())) {
        std::fprintf(stderr, "layout-preview: the renderer could not start.\n");
        return 1;
    }
    renderer.setScreenPointSize(director->getWinSize());
    director->setRenderer(&renderer);
    registerLayoutNodeTypes();
    bool written = ui::renderLayoutPreview(layout, out, director->getWinSize());
    std::printf("layout-preview: %s %s\n", written ? "wrote" : "could not write", out.c_str());
    TextureCache::destroyInstance();
    Director::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    ReleasePool::getInstance()->drain();
    return written ? 0 : 1;
}
