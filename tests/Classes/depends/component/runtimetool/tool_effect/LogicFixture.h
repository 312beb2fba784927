// Shared set-up of the tool logics' tests (the framework's and the game's): a small spa activity on the spa
// base layer, as the game's spa screens are built, whose model and tool table the test describes. The
// fixture writes the pictures, the model's armature file and the tool table into the writable folder (on
// the search path); the activity builds the model, attaches the tool router under its content layer, loads
// the table into a shelf along the bottom of the screen and hears the logic events through its own
// listeners (the tap's "logic_click", which no layer hears, through one of the fixture's). Touches go
// through the shelf to the router, as a player's do. Every frame draws, as on a device.
//
// The model stands at (320, 480); a bone at (x, y) of the model shows its picture centred there, so a
// 40 x 40 picture of a bone at (0, 0) covers world 300..340 x 460..500. The tools stand on the shelf's first
// page at y = 50, spread across the width; their finger, drag and response point is the middle of their
// working picture, so the logic's points are the touch's locations.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "component/effect/GameRuntimes.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "depends/module/makeup/SpaLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
#include "tests/Classes/depends/module/ActivityTest.h"

namespace logic_test {

using engine::Armature;
using engine::Color4B;
using engine::Image;
using engine::Vec2;
using engine::testing::centreOf;

inline constexpr Vec2 MODEL_AT(320, 480);
inline constexpr Color4B OPAQUE_WHITE(255, 255, 255, 255);
inline constexpr Color4B GREY(128, 128, 128, 255);
inline constexpr Color4B RED(255, 0, 0, 255);
inline constexpr Color4B GREEN(0, 255, 0, 255);
inline constexpr Color4B BLUE(0, 0, 255, 255);
// The brush of the tests: an opaque 8 x 8 square ("brush.png").
inline constexpr const char* BRUSH = "brush.png";
inline constexpr int BRUSH_SIDE = 8;
// Frames of the router's 0.3 s hold.
inline constexpr int HOLD_FRAMES = 18;

// One bone of a test model: its name, its place in the model, the picture it shows (none when empty) and
// its own scale.
struct BoneSpec {
    std::string name;
    Vec2 at;
    std::string picture;
    float scale = 1;
};

// One row of a test tool table: a tool on the shelf's first page, tagged `tag` (the logic's name when
// empty), with the test's brush and the pictures of the asset pack (a 64 x 64 star at rest, a 180 x 70
// button in use).
struct ToolRow {
    ToolRow(std::string logicName, std::string bone = "", std::string target = "",
            std::string particleFile = "")
        : logic(std::move(logicName)),
          boneName(std::move(bone)),
          targetPath(std::move(target)),
          particle(std::move(particleFile)) {}
    ToolRow tagged(const std::string& name) const {
        ToolRow row = *this;
        row.tag = name;
        return row;
    }
    ToolRow animatedBy(const std::string& names) const {
        ToolRow row = *this;
        row.animations = names;
        return row;
    }

    std::string logic;
    std::string boneName;
    std::string targetPath;
    std::string particle;
    std::string tag;
    // The rest, pick-up, use-start, release and tap animations (none hides the rest picture, so the next
    // touch takes the tool again at once).
    std::string animations = "Default_1,BeforeEffect_None,Using_2,After_3,Click_3";
};

// One logic event as it was heard: its name, the tag of the tool it came with and its text.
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

inline Heard heardFrom(engine::EventCustom* event) {
    const auto* data = static_cast<const LogicData*>(event->getUserData());
    return {event->getEventName(), data && data->tool ? data->tool->getToolTag() : "null",
            data ? data->text : ""};
}

// The test activity: the armature `modelName` (none when empty) and the tools of `table`; what its logic
// event handlers hear goes to `heard`.
class LogicActivity : public activitytest::SampleActivity<SpaLayer, LogicActivity> {
  public:
    static LogicActivity* create(const std::string& modelName, const std::string& table,
                                 std::vector<Heard>* heard) {
        return make(table, modelName, heard);
    }

    void initModel() override {
        if (!_modelName.empty()) {
            placeModel(_modelName, MODEL_AT);
        }
    }
    void replaceModel() override {}
    void preHideModel() override {}
    void logicDone(engine::EventCustom* event) override { _heard->push_back(heardFrom(event)); }
    void logicBegin(engine::EventCustom* event) override { _heard->push_back(heardFrom(event)); }
    void logicMove(engine::EventCustom* event) override { _heard->push_back(heardFrom(event)); }

  private:
    friend SampleActivity;
    LogicActivity(std::string modelName, std::vector<Heard>* heard)
        : _modelName(std::move(modelName)), _heard(heard) {}

    std::string _modelName;
    std::vector<Heard>* _heard;
};

class LogicTest : public engine::testing::RenderingTest {
  protected:
    LogicTest() : RenderingTest(activitytest::visitingEveryFrame()) {}

    void SetUp() override {
        RenderingTest::SetUp();
        registerFrameworkRuntimes(RuntimeFactory::getInstance());
        registerGameRuntimes(RuntimeFactory::getInstance());
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(engine.writablePath());
        write(BRUSH, BRUSH_SIDE, BRUSH_SIDE, OPAQUE_WHITE);
        scene = engine.runScene();
        clickListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LOGIC_CLICK, [this](engine::EventCustom* event) { heard.push_back(heardFrom(event)); });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(clickListener);
        scene->removeAllChildren();
        engine.drainPool();
        ToolManager::releaseManager();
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

    // Opens the activity with the model of `bones` (none when empty) and a table of `rows`, in the place of
    // the one open before; answers the tools in row order.
    std::vector<Tool*> openAll(const std::vector<ToolRow>& rows) {
        if (activity) {
            activity->removeFromParent();
            engine.step(1);
        }
        ++opened;
        const std::string modelName = bones.empty() ? "" : "model" + std::to_string(opened);
        if (!bones.empty()) {
            writeModel(modelName);
        }
        const std::string table = "tables/tools" + std::to_string(opened) + ".csv";
        writeTable(table, rows);
        activity = LogicActivity::create(modelName, table, &heard);
        EXPECT_NE(activity, nullptr);
        scene->addChild(activity);
        content = activity->getContentLayer();
        model = activity->getModel();
        engine.step(1);  // on stage, and the shelf laid out
        std::vector<Tool*> tools;
        for (size_t i = 0; i < rows.size(); ++i) {
            tools.push_back(activity->getToolShelf()->getTool(1, int(i) + 1));
            EXPECT_NE(tools.back(), nullptr) << "row " << i;
            EXPECT_NE(tools.back()->getLogic(), nullptr) << rows[i].logic << " is not registered";
        }
        return tools;
    }
    Tool* open(const ToolRow& row) { return openAll({row}).front(); }
    // Moves the shelf so that `tool` stands at the world point `at`.
    void standAt(Tool* tool, const Vec2& at) {
        ToolPageControl* shelf = activity->getToolShelf();
        shelf->setPosition(shelf->getPosition() + at - centreOf(tool));
    }
    template <class T>
    static T* logicOf(Tool* tool) {
        return dynamic_cast<T*>(tool->getLogic());
    }

    // The touch takes the tool and holds it until it is in use.
    void pickUp(Tool* tool) {
        engine.touchBegan(centreOf(tool));
        engine.step(HOLD_FRAMES);
    }
    // A whole stroke: the tool picked up, moved through `points` without a frame between the moves, and
    // released at the last one.
    void stroke(Tool* tool, const std::vector<Vec2>& points) {
        const Vec2 start = centreOf(tool);
        pickUp(tool);
        for (const Vec2& point : points) {
            engine.touchMoved(point);
        }
        engine.touchEnded(points.empty() ? start : points.back());
        engine.step(1);
    }
    // `count` moves that alternate between `point` and the point one to its right.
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
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(kept),
                     [&event](const Heard& one) { return one.event == event; });
        return kept;
    }

    // The canvas's picture; null (a failure) without a canvas.
    Image* read(engine::RenderTexture* canvas) {
        EXPECT_NE(canvas, nullptr) << "no canvas to read";
        return canvas ? engine.readRenderTexture(canvas) : nullptr;
    }
    // The pixel at picture point (x, y), origin bottom left; transparent without a picture.
    static Color4B at(const Image* image, int x, int y) {
        return image ? engine::testing::pixelAt(image, x, y) : Color4B(0, 0, 0, 0);
    }
    // The pixels whose alpha is above 0; -1 without a picture.
    static int inked(const Image* image) {
        return image ? engine::testing::countPixels(image, [](const Color4B& c) { return c.a > 0; }) : -1;
    }

    // The model's bones; the suites describe them before they open the activity.
    std::vector<BoneSpec> bones;
    std::vector<Heard> heard;
    engine::Scene* scene = nullptr;
    LogicActivity* activity = nullptr;
    engine::Node* content = nullptr;  // the activity's content layer: the logics' host
    Armature* model = nullptr;

  private:
    void writeModel(const std::string& name) {
        std::ostringstream json;
        json << R"({"armatures": [{"name": ")" << name << R"(", "bones": [)";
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
        const std::string file = engine.writablePath() + name + ".ExportJson";
        std::ofstream(file) << json.str();
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
    }
    void writeTable(const std::string& name, const std::vector<ToolRow>& rows) {
        std::ostringstream csv;
        csv << "tag,page,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,"
               "clickEffect,logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,"
               "targetPath,brushPath\n";
        for (const ToolRow& row : rows) {
            csv << (row.tag.empty() ? row.logic : row.tag) << ",1,res/ui/star.png,res/ui/check_bg.png,"
                << "res/ui/btn_green.png," << row.animations << "," << row.logic << "," << row.particle
                << ",\"" << row.boneName << "\",,,\"{0.5,0.5}\",\"{0.5,0.5}\",\"{0.5,0.5}\",\""
                << row.targetPath << "\"," << BRUSH << "\n";
        }
        const std::filesystem::path file = engine.writablePath() + name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << csv.str();
    }

    engine::EventListenerCustom* clickListener = nullptr;
    int opened = 0;
};

}  // namespace logic_test
