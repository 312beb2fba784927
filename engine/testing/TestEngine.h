// The test kit: a fresh engine for every test. It boots the director with a headless view, a manual clock,
// seeded chance, a temporary writable folder, the fixture asset root and log capture, and tears all of it
// down again. Touches are injected at world points through the view's real screen-pixel path; time moves in
// whole frames.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/platform/AndroidLog.h"
#include "engine/scene/GLView.h"

namespace engine {

class Director;
class Image;
class Node;
class Renderer;
class RenderTexture;
class Scene;

namespace testing {

struct TestEngineOptions {
    Size frameSize{640, 960};
    Size designSize{640, 960};
    ResolutionPolicy policy = ResolutionPolicy::NO_BORDER;
    // Asset root of the fixtures; empty means the project's assets/ folder.
    std::string assetRoot;
    uint32_t seed = 12345;
    // 2026-01-01 12:00:00 UTC; the kit runs with TZ=UTC so local dates are deterministic.
    int64_t startMillis = 1767268800000LL;
    // Make a GL context and a renderer (slower to boot; only tests that read pixels need it).
    bool rendering = false;
    // With rendering: every step draws the running scene, as a device's frame does, for nodes that act only
    // when drawn. Off, a frame draws nothing and readScreen() draws on demand.
    bool drawFrames = false;
    // With drawFrames: each frame visits the running scene as a drawn frame does (layouts, placements,
    // culling, render textures drawn during the visit) and drops what it queued, so the screen itself is
    // drawn only by readScreen(). Far quicker for scenes whose tests read the screen now and then.
    bool screenOnlyWhenRead = false;
};

class TestEngine {
  public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit TestEngine(const TestEngineOptions& options = TestEngineOptions());
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Director* director() const;
    GLView* view() const;
    // Runs `scene` (a new empty scene when null) as the first scene and steps one frame so it is on stage.
    Scene* runScene(Scene* scene = nullptr);

    // Steps whole frames of 1/60 s; the manual clock moves with every frame. With rendering, pictures loaded
    // asynchronously in one frame arrive in the next (each frame first waits for the decoding workers).
    void step(int frames = 1);
    // Steps round(seconds * 60) frames.
    void advance(double seconds);
    // Drains the release pool now.
    void drainPool();

    // Touches at world points (origin bottom-left, y up), converted to screen pixels and sent through the
    // view.
    void touchBegan(const Vec2& world, int id = 0);
    void touchMoved(const Vec2& world, int id = 0);
    void touchEnded(const Vec2& world, int id = 0);
    void touchCancelled(const Vec2& world, int id = 0);
    // Began and ended at one point, with no frame in between.
    void tap(const Vec2& world, int id = 0);
    // Began at `from`, `moves` evenly spaced moves, ended at `to`.
    void drag(const Vec2& from, const Vec2& to, int moves = 4, int id = 0);
    // The Android back key: pressed, then released.
    void pressBack();

    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    size_t logCount(const std::string& text) const;
    void clearLog();
    // The Android log lines (also in the log above as "<tag>: <message>") with their priority and tag.
    std::vector<AndroidLogEntry> androidLog() const;
    // How many Android log lines of this priority and tag hold `text`.
    size_t androidLogCount(int priority, const std::string& tag, const std::string& text) const;

    // The temporary writable folder (ends with '/'); removed with the engine.
    const std::string& writablePath() const { return _writablePath; }
    const std::string& assetRoot() const { return _assetRoot; }

    // Rendering (only with options.rendering and a working GL context).
    bool hasRendering() const { return _renderer != nullptr; }
    Renderer* renderer() const { return _renderer; }
    // Draws the running scene now and reads the screen back (rows from the top); null without rendering.
    Image* readScreen();
    // readScreen(), also written to pictures/<name>.png beside the test program (in the build tree, whatever
    // folder the program runs from), for a person to look at. Null when nothing could be read.
    Image* writeScreen(const std::string& name);
    // Draws `node` and its subtree alone, in the node's own space (its content rectangle from the origin, no
    // position, scale or rotation), into a picture of its content size. Null without rendering.
    Image* readNode(Node* node);
    // The render texture's picture, upright. Null without rendering.
    Image* readRenderTexture(RenderTexture* texture);
    // Draws `node` as a root (its own position, scale and rotation apply) into a fresh render texture of
    // `width` x `height` pixels cleared to `clear`, with a depth-stencil buffer cleared too when
    // `depthStencil`, and reads it back upright. Null without rendering or when no such texture can be made.
    Image* drawIntoTexture(Node* node, int width, int height, bool depthStencil = false,
                           const Color4F& clear = Color4F(0, 0, 0, 0));

  private:
    void sendTouch(int phase, const Vec2& world, int id);
    void bootRendering();
    void shutDownRendering();

    TestEngineOptions _options;
    std::string _writablePath;
    std::string _assetRoot;
    mutable std::mutex _logMutex;
    std::vector<std::string> _log;
    std::vector<AndroidLogEntry> _androidLog;
    Renderer* _renderer = nullptr;
};

// The middle of the node's content rectangle in world space: where a test's finger aims at a button, a
// tool or an item.
Vec2 centreOf(const Node* node);

}  // namespace testing
}  // namespace engine
