// Shared set-up of the nail salon's tests: a rendering engine on the 640 x 960 design screen, the asset
// pack's finger and nail pictures, pictures of the test's own (stickers, patterns, glitter) written into the
// writable folder, and reading a canvas or a rendered nail back by the point of the nail container.
//
// A finger layer off the stage (or on a scene at the origin) has the world as its own space. The finger
// picture is 300 x 740 and every shape's pictures 220 x 400, so the nail container (and the clipping node,
// the canvas and the rendered nail) covers the world rectangle (184, 431, 220, 400); the nail itself stands
// in the container's columns 40 to 180, from row 40 (its cuticle end) up to its tip, 30 rows below the top of
// the shape's sticker area.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailLogics.h"
#include "scene/nail/NailRuntimes.h"

namespace nail_test {

using engine::Color4B;
using engine::Vec2;

inline const engine::Size NAIL_SIZE{220, 400};
inline const Vec2 CONTAINER_ORIGIN{184, 431};
// Points of the container (from its lower-left corner): well inside every shape's nail, away from its
// gloss streak and its half-moon; left of the nail; above every tip.
inline const Vec2 ON_NAIL{140, 200};
inline const Vec2 LEFT_OF_NAIL{20, 200};
inline const Vec2 ABOVE_TIPS{110, 380};
inline const Color4B CLEAR{0, 0, 0, 0};

inline Vec2 world(const Vec2& inContainer) {
    return CONTAINER_ORIGIN + inContainer;
}

inline constexpr const char* POLISH_BRUSH = "content/brush/solid_brush_96.png";

class NailTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        RenderingTest::SetUp();
        registerNailRuntimes(RuntimeFactory::getInstance());
        bean.brushPath = POLISH_BRUSH;
    }

    // A logic made by its registered name, with the fixture's bean (the polish brush), kept for the test.
    template <class T>
    T* makeLogic(const std::string& name) {
        auto* logic = dynamic_cast<T*>(RuntimeFactory::getInstance()->createLogic(name));
        EXPECT_NE(logic, nullptr) << name << " is not registered as a logic";
        if (logic) {
            logic->setData(&bean);
            logics.pushBack(logic);
        }
        return logic;
    }
    // A polish bottle of `colour` on the canvas.
    NailLogic_1* polishBottle(SmearNode* canvas, const Color4B& colour) {
        auto* bottle = makeLogic<NailLogic_1>("NailLogic_1");
        if (bottle) {
            bottle->setSmearNode(canvas);
            bottle->setPureColor(colour);
        }
        return bottle;
    }
    // One stroke of a tool's logic: down at `from`, one move to `to`, up there (world points).
    static void stroke(OperateLogic* logic, const Vec2& from, const Vec2& to) {
        ASSERT_NE(logic, nullptr);
        logic->touchDown(from);
        logic->touchMove(from, to);
        logic->touchEnd(to);
    }

    // A picture of one colour in the writable folder; answers its path.
    std::string solidPicture(const std::string& name, int width, int height, const Color4B& colour) {
        const std::string path = engine.writablePath() + name;
        EXPECT_TRUE(engine::testing::writePicture(path, width, height, colour)) << path;
        return path;
    }

    // The picture of a canvas or a rendered nail, upright; a failure without one.
    engine::Image* read(engine::RenderTexture* texture) {
        EXPECT_NE(texture, nullptr) << "nothing to read";
        return texture ? engine.readRenderTexture(texture) : nullptr;
    }
    // The pixel at a point counted from the picture's lower-left corner; transparent without a picture.
    static Color4B at(const engine::Image* image, const Vec2& point) {
        return image ? engine::testing::pixelAt(image, point) : CLEAR;
    }
    // A pixel of one of the pack's pictures, counted from its lower-left corner.
    Color4B pictureAt(const std::string& path, const Vec2& point) {
        engine::Image picture;
        EXPECT_TRUE(picture.initWithImageFile(engine.assetRoot() + "/" + path)) << path;
        return engine::testing::pixelAt(&picture, point);
    }

    // Writes the picture to pictures/<name>.png beside the test program, for a person to look at.
    static void keepPicture(const engine::Image* image, const std::string& name) {
        ASSERT_NE(image, nullptr);
        std::error_code ignored;
        const std::filesystem::path folder =
            std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "pictures";
        std::filesystem::create_directories(folder, ignored);
        EXPECT_TRUE(image->saveToFile((folder / (name + ".png")).string(), false)) << name;
    }

    ToolBean bean;
    engine::Vector<OperateLogic*> logics;
};

}  // namespace nail_test
