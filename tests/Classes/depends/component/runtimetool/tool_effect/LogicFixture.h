// Shared set-up of the tool logics' tests (the framework's and the game's): the tool engine's fixture with
// every logic and animation registered, pictures written into the writable folder (on the search path), a
// model armature made of bones the test describes, tools bound to a logic by name and driven by touches
// through the router, and the logic events heard by listeners, in order.
//
// The model stands at (320, 480) on the content layer; a bone at (x, y) of the model shows its picture
// centred there, so a 40 x 40 picture of a bone at (0, 0) covers world 300..340 x 460..500. Tools stand at
// (100, 100) unless placed elsewhere, far from the model; their finger, drag and response point is the middle
// of their working picture, so the logic's points are the touch's locations.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "component/effect/GameRuntimes.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace logic_test {

using engine::Armature;
using engine::Color4B;
using engine::Image;
using engine::Vec2;

inline constexpr Vec2 MODEL_AT(320, 480);
inline constexpr Vec2 TOOL_AT(100, 100);
inline constexpr Color4B OPAQUE_WHITE(255, 255, 255, 255);
inline constexpr Color4B GREY(128, 128, 128, 255);
inline constexpr Color4B RED(255, 0, 0, 255);
inline constexpr Color4B GREEN(0, 255, 0, 255);
inline constexpr Color4B BLUE(0, 0, 255, 255);
// The brush of the tests: an opaque 8 x 8 square ("brush.png").
inline constexpr const char* BRUSH = "brush.png";
inline constexpr int BRUSH_SIDE = 8;

// One bone of a test model: its name, its place in the model, the picture it shows (none when empty) and
// its own scale.
struct BoneSpec {
    std::string name;
    Vec2 at;
    std::string picture;
    float scale = 1;
};

// One logic event as the listeners heard it: its name, the tag of the tool it came with and its text.
struct Heard {
    std::string event;
    std::string tool;
    std::string text;
    bool operator==(const Heard& other) const {
        return event == other.event && tool == other.tool && text == other.text;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << heard.event << "(" << heard.tool << ", " << heard.text << ")";
}

class LogicTest : public toolcore_test::ToolCoreTest {
  protected:
    void SetUp() override {
        ToolCoreTest::SetUp();
        registerFrameworkRuntimes(RuntimeFactory::getInstance());
        registerGameRuntimes(RuntimeFactory::getInstance());
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(engine.writablePath());
        write(BRUSH, BRUSH_SIDE, BRUSH_SIDE, OPAQUE_WHITE);
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {LOGIC_BEGIN, LOGIC_MOVE, LOGIC_DONE, LOGIC_CLICK}) {
            listeners.push_back(events->addCustomEventListener(name, [this](engine::EventCustom* event) {
                const auto* data = static_cast<const LogicData*>(event->getUserData());
                heard.push_back(
                    {event->getEventName(), data->tool ? data->tool->getToolTag() : "null", data->text});
            }));
        }
    }
    void TearDown() override {
        for (engine::EventListenerCustom* listener : listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
        ToolCoreTest::TearDown();
        engine::ArmatureDataManager::destroyInstance();
    }

    void write(const std::string& name, int width, int height, const Color4B& colour) {
        write(name, width, height, std::vector<Color4B>(size_t(width * height), colour));
    }
    // Pixels with rows from the top.
    void write(const std::string& name, int width, int height, const std::vector<Color4B>& pixels) {
        const std::filesystem::path file = engine.writablePath() + name;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::testing::writePicture(file.string(), width, height, pixels)) << name;
    }

    // A model of the bones, at MODEL_AT, on the content layer (or kept off stage).
    Armature* makeModel(const std::vector<BoneSpec>& bones, bool onStage = true) {
        std::ostringstream json;
        json << R"({"armatures": [{"name": "model)" << ++models << R"(", "bones": [)";
        for (size_t i = 0; i < bones.size(); ++i) {
            const BoneSpec& bone = bones[i];
            json << (i ? "," : "") << R"({"name": ")" << bone.name << R"(", "x": )" << bone.at.x
                 << R"(, "y": )" << bone.at.y << R"(, "scaleX": )" << bone.scale << R"(, "scaleY": )"
                 << bone.scale << R"(, "displays": [)";
            if (!bone.picture.empty()) {
                json << R"({"image": ")" << bone.picture << R"("})";
            }
            json << "]}";
        }
        json << "]}]}";
        const std::string file = engine.writablePath() + "model" + std::to_string(models) + ".ExportJson";
        std::ofstream(file) << json.str();
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
        Armature* armature = Armature::create("model" + std::to_string(models));
        if (armature) {
            armature->setPosition(MODEL_AT);
            if (onStage) {
                content->addChild(armature);
            } else {
                offStage.pushBack(armature);
            }
        }
        return armature;
    }

    // A bean for `model` working on `boneName`, revealing or making `targetPath`, with the test's brush.
    ToolBean bean(engine::Node* model, const std::string& boneName,
                  const std::string& targetPath = "") const {
        ToolBean made;
        made.model = model;
        made.boneName = boneName;
        made.targetPath = targetPath;
        made.brushPath = BRUSH;
        return made;
    }
    // A tool tagged `tag` (the logic's name when empty) whose logic is `logic`, given `data`, at `at` on the
    // content layer, registered with the router.
    Tool* addTool(const std::string& logic, const ToolBean& data, const Vec2& at = TOOL_AT,
                  const std::string& tag = "") {
        Tool* tool = makeTool(tag.empty() ? logic : tag, logic);
        tool->setDragPoint(Vec2(0.5f, 0.5f));
        tool->setResponsePoint(Vec2(0.5f, 0.5f));
        tool->setPosition(at);
        content->addChild(tool);
        tool->setLogicData(data);
        router->registerTool(tool);
        EXPECT_NE(tool->getLogic(), nullptr) << logic << " is not registered";
        return tool;
    }
    template <class T>
    static T* logicOf(Tool* tool) {
        return dynamic_cast<T*>(tool->getLogic());
    }

    // The touch takes the tool and holds it until it is in use.
    void pickUp(Tool* tool) {
        engine.touchBegan(tool->getPosition());
        engine.step(toolcore_test::HOLD_FRAMES);
    }
    // A whole stroke: the tool picked up, moved through `points` without a frame between the moves, and
    // released at the last one.
    void stroke(Tool* tool, const std::vector<Vec2>& points) {
        pickUp(tool);
        for (const Vec2& point : points) {
            engine.touchMoved(point);
        }
        engine.touchEnded(points.empty() ? tool->getPosition() : points.back());
        engine.step(1);
    }
    // `count` moves that alternate between two points one point apart around `point`.
    static std::vector<Vec2> jiggle(const Vec2& point, int count) {
        std::vector<Vec2> points;
        for (int i = 0; i < count; ++i) {
            points.push_back(point + Vec2(float(i % 2), 0));
        }
        return points;
    }

    // `moves` moves over `area` that each begin there, in strokes of at most 50 (a stroke's first move
    // begins on the tool and is not one of them).
    void countMoves(Tool* tool, const Vec2& area, int moves) {
        while (moves > 0) {
            const int now = std::min(moves, 50);
            std::vector<Vec2> points = {area};
            for (const Vec2& point : jiggle(area, now)) {
                points.push_back(point);
            }
            stroke(tool, points);
            moves -= now;
        }
    }

    // The events heard whose name is `event`.
    std::vector<Heard> heardOf(const std::string& event) const {
        std::vector<Heard> kept;
        for (const Heard& one : heard) {
            if (one.event == event) {
                kept.push_back(one);
            }
        }
        return kept;
    }

    Image* read(engine::RenderTexture* canvas) { return engine.readRenderTexture(canvas); }
    // The pixel at picture point (x, y), origin bottom left.
    static Color4B at(const Image* image, int x, int y) {
        return image->getPixel(x, image->getHeight() - 1 - y);
    }
    static int inked(const Image* image) {
        return engine::testing::countPixels(image, [](const Color4B& c) { return c.a > 0; });
    }

    std::vector<Heard> heard;
    engine::Vector<engine::Node*> offStage;

  private:
    std::vector<engine::EventListenerCustom*> listeners;
    int models = 0;
};

}  // namespace logic_test
