// The test kit's boot and teardown, time stepping and input injection.
#include "engine/testing/TestEngine.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/FrameDrawer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/LayoutNodeTypes.h"

#ifndef ENGINE_DEFAULT_ASSET_ROOT
#define ENGINE_DEFAULT_ASSET_ROOT ""
#endif

namespace engine {
namespace testing {
namespace {

// Makes a fresh folder for one engine and returns it with the trailing slash that writablePath()
// promises. The name joins the process id and a counter shared by the whole process, so test
// programs running side by side do not meet and each engine in one program gets its own number.
// With process id 42 the first try is engine-test-42-0, the next engine-test-42-1.
std::string makeTempFolder() {
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path dir = base / ("engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // create_directories() returns true only when it made the folder itself. A folder left by
        // an earlier process with the same id gives false, and the loop moves on to the next
        // number instead of reusing old files.
        if (fs::create_directories(dir, ec)) {
            return dir.string() + "/";
        }
    }
    return (base / "engine-test").string() + "/";
}

}  // namespace

// Boots in a fixed order: log capture, clock and chance first, so that whatever is built later is
// logged and starts from known time and seeds; then the file paths; then the director with its
// view; rendering last, because it reads the director's window size. Singletons are destroyed
// before they are fetched, so state from an earlier test does not carry over.
TestEngine::TestEngine(const TestEngineOptions& options) : _options(options) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Both sinks capture `this`, so the destructor has to unset them before the engine's memory
    // goes. The lock lets a line arrive from another thread while a test reads the log.
    setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(_logMutex);
        _log.push_back(line);
    });
    setAndroidLogSink([this](const AndroidLogEntry& entry) {
        std::lock_guard<std::mutex> lock(_logMutex);
        _androidLog.push_back(entry);
    });
    Clock::setManual(options.startMillis);
    Chance::seedAll(options.seed);
    Application::setCurrentLanguage(LanguageType::ENGLISH);  // a test that wants another sets it itself

    _writablePath = makeTempFolder();
    _assetRoot = options.assetRoot.empty() ? std::string(ENGINE_DEFAULT_ASSET_ROOT) : options.assetRoot;

    FileUtils::destroyInstance();
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(_assetRoot);
    files->setWritablePath(_writablePath);
    UserDefault::destroyInstance();
    ArmatureDataManager::destroyInstance();

    // The old director goes before the pending work is dropped, so that anything its teardown
    // posts is dropped as well.
    Director::destroyInstance();
    EngineThread::dropPending();  // nothing posted for an earlier engine runs in this one
    Director* dir = Director::getInstance();
    GLView* glView = GLView::create(options.frameSize);
    glView->setDesignResolutionSize(options.designSize.width, options.designSize.height, options.policy);
    dir->setOpenGLView(glView);
    dir->setAnimationInterval(double(FRAME));
    registerLayoutNodeTypes();

    if (options.rendering) {
        bootRendering();
    }
}

// Takes the engine down roughly from users to used: decoding workers, director and scenes,
// rendering, then the data and file singletons. The renderer must outlive the director, whose draw
// handler holds a bare pointer to it. Rendering shutdown runs even when rendering was off.
TestEngine::~TestEngine() {
    TextureCache::destroyInstance();  // joins the decoding workers before the director goes
    Director::destroyInstance();
    EngineThread::dropPending();  // what was posted after the director went
    shutDownRendering();
    NotificationCenter::destroyInstance();
    ArmatureDataManager::destroyInstance();
    // A second drain, after the one in shutDownRendering(), for objects put in the pool by the two
    // destroy calls in between.
    ReleasePool::getInstance()->drain();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    std::error_code ec;
    // The error_code form reports a file error instead of throwing, which inside a destructor
    // would end the whole test program.
    std::filesystem::remove_all(_writablePath, ec);
    Clock::setSystem();
    // The sinks are removed last so that messages logged during the teardown above still have
    // somewhere to go.
    setAndroidLogSink(nullptr);
    setLogSink(nullptr);
}

Director* TestEngine::director() const {
    return Director::getInstance();
}

GLView* TestEngine::view() const {
    return Director::getInstance()->getOpenGLView();
}

// The step after runWithScene() costs one frame: the manual clock is already 1/60 s past the start
// when this returns. The scene comes back so that a caller who passed null can reach the one made
// here.
Scene* TestEngine::runScene(Scene* scene) {
    if (!scene) {
        scene = Scene::create();
    }
    director()->runWithScene(scene);
    step();
    return scene;
}

void TestEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the main loop runs, so code called in a frame reads that frame's
        // time, not the previous one's. A count of zero or less runs no frame.
        Clock::advance(double(FRAME));
        if (_renderer) {
            // Pictures asked for in one frame arrive in the next however long they take to decode, as on
            // the host's manual clock, so a test does not depend on how fast its frames run.
            TextureCache::getInstance()->waitForDecodes();
        }
        director()->mainLoop(FRAME);
    }
}

void TestEngine::advance(double seconds) {
    // Time is rounded to whole frames: 0.5 s gives 30 frames, 0.01 s (0.6 of a frame) gives one,
    // and 0.008 s (0.48) gives none, leaving the clock where it was.
    step(static_cast<int>(std::lround(seconds * 60.0)));
}

void TestEngine::drainPool() {
    ReleasePool::getInstance()->drain();
}

// Shared path of the four touch calls. Phase 0 is began, 1 moved, 2 ended, and any other value
// cancels. The view takes parallel arrays of ids and coordinates, here of length one, so several
// fingers are simulated by separate calls with different ids.
void TestEngine::sendTouch(int phase, const Vec2& world, int id) {
    Vec2 screen = view()->convertWorldToScreen(world);
    intptr_t ids[1] = {static_cast<intptr_t>(id)};
    float xs[1] = {screen.x};
    float ys[1] = {screen.y};
    switch (phase) {
        case 0:
            view()->handleTouchesBegin(1, ids, xs, ys);
            break;
        case 1:
            view()->handleTouchesMove(1, ids, xs, ys);
            break;
        case 2:
            view()->handleTouchesEnd(1, ids, xs, ys);
            break;
        default:
            view()->handleTouchesCancel(1, ids, xs, ys);
            break;
    }
}

void TestEngine::touchBegan(const Vec2& world, int id) {
    sendTouch(0, world, id);
}
void TestEngine::touchMoved(const Vec2& world, int id) {
    sendTouch(1, world, id);
}
void TestEngine::touchEnded(const Vec2& world, int id) {
    sendTouch(2, world, id);
}
void TestEngine::touchCancelled(const Vec2& world, int id) {
    sendTouch(3, world, id);
}

void TestEngine::tap(const Vec2& world, int id) {
    touchBegan(world, id);
    touchEnded(world, id);
}

// Move i lands at the fraction i / moves of the way: with 4 moves that is 0.25, 0.5, 0.75 and 1,
// so the last move already reaches `to` before the touch ends there. With 0 moves the loop is
// skipped, nothing is divided, and only began and ended are sent. No frame is stepped in between.
void TestEngine::drag(const Vec2& from, const Vec2& to, int moves, int id) {
    touchBegan(from, id);
    for (int i = 1; i <= moves; ++i) {
        touchMoved(from.lerp(to, static_cast<float>(i) / static_cast<float>(moves)), id);
    }
    touchEnded(to, id);
}

void TestEngine::pressBack() {
    view()->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    view()->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
}

// Returns a copy made under the lock, so the caller can walk it while new lines are still being
// logged.
std::vector<std::string> TestEngine::logLines() const {
    std::lock_guard<std::mutex> lock(_logMutex);
    return _log;
}

// Takes no lock itself: logCount() locks _logMutex, and a std::mutex must not be locked twice by
// one thread.
bool TestEngine::logContains(const std::string& text) const {
    return logCount(text) > 0;
}

// Counts lines that hold the text, not occurrences: a line with the text twice counts once. An
// empty text matches every line.
size_t TestEngine::logCount(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_logMutex);
    size_t count = 0;
    for (const std::string& line : _log) {
        if (line.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void TestEngine::clearLog() {
    std::lock_guard<std::mutex> lock(_logMutex);
    _log.clear();
    _androidLog.clear();
}

std::vector<AndroidLogEntry> TestEngine::androidLog() const {
    std::lock_guard<std::mutex> lock(_logMutex);
    return _androidLog;
}

// Priority and tag must match exactly, while `text` may stand anywhere in the message.
size_t TestEngine::androidLogCount(int priority, const std::string& tag, const std::string& text) const {
    std::lock_guard<std::mutex> lock(_logMutex);
    size_t count = 0;
    for (const AndroidLogEntry& entry : _androidLog) {
        if (entry.priority == priority && entry.tag == tag && entry.message.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

namespace {

// One headless context per frame size for the whole test program: making a context is the slow part.
GLContext* sharedContext(int width, int height) {
    // The map owns the contexts until the program ends, so they outlive each engine; callers only
    // borrow the pointer and must not delete it.
    static std::map<std::pair<int, int>, std::unique_ptr<GLContext>> contexts;
    auto key = std::make_pair(width, height);
    auto it = contexts.find(key);
    if (it == contexts.end()) {
        // A null result is stored too, so a size that failed once is not tried again and later
        // engines of that size also run without rendering.
        it = contexts.emplace(key, GLContext::create(width, height)).first;
    }
    return it->second.get();
}

}  // namespace

// On any failure this logs a line and returns with _renderer still null. The rest of the engine
// stays usable, hasRendering() is false and the picture readers return null.
void TestEngine::bootRendering() {
    int width = static_cast<int>(_options.frameSize.width);
    int height = static_cast<int>(_options.frameSize.height);
    GLContext* context = sharedContext(width, height);
    if (!context || !context->makeCurrent()) {
        log("The test kit could not make a GL context of %d by %d; rendering is off.", width, height);
        return;
    }
    auto* renderer = new Renderer();
    if (!renderer->init(context->getFramebuffer(), width, height)) {
        log("The test kit could not start the renderer; rendering is off.");
        // _renderer is not set yet, so shutDownRendering() would not free this one.
        delete renderer;
        return;
    }
    renderer->setScreenPointSize(director()->getWinSize());
    _renderer = renderer;
    director()->setRenderer(renderer);
    if (_options.screenOnlyWhenRead) {
        // The handler keeps a bare renderer pointer, which holds only because the destructor
        // destroys the director before it deletes the renderer.
        director()->setDrawHandler([renderer](Scene* scene) { renderer->visitScene(scene); });
    } else {
        director()->setDrawHandler(makeFrameDrawer(renderer));
    }
    director()->setDrawingEnabled(_options.drawFrames);
}

// Caches go first, then the pool is drained, and only then is the renderer deleted, so that
// objects they still held are released while it exists. The destructor has already destroyed the
// texture cache; the call here covers one built again since. Without rendering, the delete of a
// null pointer does nothing.
void TestEngine::shutDownRendering() {
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    GLProgramCache::destroyInstance();
    ReleasePool::getInstance()->drain();
    delete _renderer;
    _renderer = nullptr;
}

Image* TestEngine::readScreen() {
    if (!_renderer) {
        return nullptr;
    }
    // Draws at once without stepping, so the clock and the scene's actions stand still. It does
    // not depend on drawFrames, which only governs the main loop's drawing.
    if (Scene* scene = director()->getRunningScene()) {
        _renderer->drawScene(scene);
    }
    return _renderer->readPixels(nullptr);
}

Image* TestEngine::writeScreen(const std::string& name) {
    Image* image = readScreen();
    std::error_code ignored;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "pictures";
    // A folder error is ignored here because the save below then fails and gets logged. A failed
    // save does not change the result: the image is still returned.
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (folder / (name + ".png")).string();
    if (image == nullptr || !image->saveToFile(path, false)) {
        log("The test kit could not write the picture %s.", path.c_str());
    }
    return image;
}

Image* TestEngine::readNode(Node* node) {
    if (!_renderer || !node) {
        return nullptr;
    }
    const Size& size = node->getContentSize();
    // Rounded up so that a fractional edge is not cut off: a content size of 10.2 by 5 gives a
    // picture of 11 by 5 pixels.
    int width = static_cast<int>(std::ceil(size.width));
    int height = static_cast<int>(std::ceil(size.height));
    RenderTexture* texture = RenderTexture::create(width, height, Texture2D::PixelFormat::RGBA8888, 0);
    if (!texture) {
        return nullptr;
    }
    // Cleared to transparent, so pixels the node does not cover read back with alpha 0.
    texture->beginWithClear(0, 0, 0, 0);
    // The inverse of the node's own transform cancels it, so the node's space is the picture's space.
    node->visit(_renderer, node->getNodeToParentTransform().invert(), Node::FLAGS_TRANSFORM_DIRTY);
    texture->end();
    return readRenderTexture(texture);
}

Image* TestEngine::drawIntoTexture(Node* node, int width, int height, bool depthStencil,
                                   const Color4F& clear) {
    if (!_renderer || !node) {
        return nullptr;
    }
    RenderTexture* texture = RenderTexture::create(width, height, Texture2D::PixelFormat::RGBA8888,
                                                   depthStencil ? RenderTexture::DEPTH24_STENCIL8 : 0);
    if (!texture) {
        return nullptr;
    }
    // The depth and stencil values are passed only when the texture was created with such a
    // buffer; depth starts at 1, the far end, and stencil at 0.
    if (depthStencil) {
        texture->beginWithClear(clear.r, clear.g, clear.b, clear.a, 1.0f, 0);
    } else {
        texture->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    }
    texture->visitAsRoot(node);
    texture->end();
    return readRenderTexture(texture);
}

Image* TestEngine::readRenderTexture(RenderTexture* texture) {
    if (!_renderer || !texture) {
        return nullptr;
    }
    Image* image = texture->newImage();
    if (image) {
        // Hands the new image's reference to the release pool, so callers need not free it, but
        // one who wants it beyond the next drain has to retain it.
        image->autorelease();
    }
    return image;
}

Vec2 centreOf(const Node* node) {
    return node->convertToWorldSpace(node->getContentCentre());
}

}  // namespace testing
}  // namespace engine
