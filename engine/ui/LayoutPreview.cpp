// Layout preview: load, lay out, draw once, save the screen.
#include "engine/ui/LayoutPreview.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

namespace {
// Draws a layout once and saves the pixels as a picture. The renderer comes from the director if
// it has one, otherwise from a static context and renderer pair that is rebuilt when the design
// size changes. The layout is then loaded, given the design size, laid out and drawn, and the
// pixels are read back before the renderer's point size is restored.
struct PreviewRenderer {
    std::unique_ptr<GLContext> context;
    std::unique_ptr<Renderer> renderer;
    Size size;
};

Renderer* previewRenderer(const Size& designSize) {
    if (Director* director = Director::existingInstance()) {
        if (Renderer* renderer = director->getRenderer()) {
            return renderer;
        }
    }
    static PreviewRenderer own;
    if (own.renderer && own.size == designSize) {
        own.context->makeCurrent();
        return own.renderer.get();
    }
    // The old renderer goes first, while the context it was set up in still exists. If a later
    // step fails, the renderer stays null and the next call starts afresh.
    own.renderer.reset();
    own.context = GLContext::create(int(designSize.width), int(designSize.height));
    if (!own.context || !own.context->makeCurrent()) {
        return nullptr;
    }
    own.renderer = std::make_unique<Renderer>();
    if (!own.renderer->init(own.context->getFramebuffer(), own.context->getWidth(),
                            own.context->getHeight())) {
        own.renderer.reset();
        return nullptr;
    }
    own.size = designSize;
    return own.renderer.get();
}
}  // namespace

bool renderLayoutPreview(const std::string& layoutPath, const std::string& outPng, const Size& designSize) {
    // The negated form also refuses NaN, for which every one of these comparisons is false.
    if (!(designSize.width >= 1.0f && designSize.height >= 1.0f && designSize.width <= 8192.0f &&
          designSize.height <= 8192.0f)) {
        log("The layout preview cannot use the design size %.1f x %.1f.", double(designSize.width),
            double(designSize.height));
        return false;
    }
    Renderer* renderer = previewRenderer(designSize);
    if (!renderer) {
        log("The layout preview of '%s' has no renderer to draw with.", layoutPath.c_str());
        return false;
    }
    Node* root = LayoutReader::createNode(layoutPath);
    if (!root) {
        log("The layout preview of '%s' has nothing to draw.", layoutPath.c_str());
        return false;
    }
    Image* image = nullptr;
    {
        // The guard holds the root through layout and drawing; the image is declared outside the
        // block because it is saved after the root is let go.
        const RetainGuard hold(root);
        root->setContentSize(designSize);
        doLayoutTree(root);
        // The renderer may be the director's, so its point size is put back after the drawing.
        Size previous = renderer->getScreenPointSize();
        renderer->setScreenPointSize(designSize);
        renderer->drawScene(root, Color4F(0, 0, 0, 1));
        image = renderer->readPixels();
        renderer->setScreenPointSize(previous);
    }
    if (!image || !image->saveToFile(outPng, false)) {
        log("The layout preview of '%s' could not be written to '%s'.", layoutPath.c_str(), outPng.c_str());
        return false;
    }
    return true;
}

}  // namespace ui
}  // namespace engine
