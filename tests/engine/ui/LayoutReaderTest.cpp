// Layouts read from JSON files: the tree and its names, widget fields, components, percent placement, nested
// layouts, the creator hook, and hostile input that must be refused with a log line and no crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Feeds JSON to the layout reader and inspects the node tree, the timeline or the null that comes
// back. Tests about paths and includes go through write, which stores the JSON under the name the
// reader derives from the editor path; the others pass the text in directly. A refused layout is
// checked twice, by the null result and by its log line, so the log is cleared wherever an earlier
// message could be mistaken for the new one. Node types registered with the reader outlast a
// single call and have to be unregistered by the test that added them.
class LayoutReaderTest : public engine::testing::EngineTest {
  protected:
    // Writes `json` as <writable>/<name>.json and answers the editor path <writable>/<name>.csb.
    std::string write(const std::string& name, const std::string& json) {
        // The temporary stream is closed when the statement ends, so the reader finds the whole
        // text on disk.
        std::ofstream(engine.writablePath() + name + ".json") << json;
        return engine.writablePath() + name + ".csb";
    }
};

// The name "dup" appears twice, first deep inside "group" and then directly under the root, so a
// search by levels and a depth-first search find different texts. The two tests that use this
// layout rely on its 640 x 960 root size and on these names.
const char* const POPUP = R"({
  "root": {"type": "Panel", "name": "root", "size": [640, 960], "children": [
    {"type": "Node", "name": "group", "children": [
      {"type": "Button", "name": "btn_confirm", "tag": 7, "size": [200, 80], "position": [320, 300],
       "userData": "confirm", "children": [
         {"type": "Node", "name": "btn_confirm_Audio",
          "components": [{"type": "Audio", "name": "btn_confirm_Audio", "file": "sound/click.mp3"}]}]},
      {"type": "Text", "name": "dup", "text": "deep"}]},
    {"type": "Text", "name": "dup", "text": "shallow"},
    {"type": "CheckBox", "name": "btn_music", "selected": true, "size": [60, 60]},
    {"type": "LoadingBar", "name": "bar", "percent": 150},
    {"type": "Widget", "name": "centre", "percentPosition": [0.5, 0.25]}]}
})";

TEST_F(LayoutReaderTest, ReadsTheTreeWithNamesFoundDepthFirst) {
    Node* root = ui::LayoutReader::createNode(write("popup", POPUP));
    ASSERT_NE(root, nullptr);
    auto* button = dynamic_cast<ui::Button*>(root->findByName("btn_confirm"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_EQ(button->getCustomProperty(), "confirm");
    auto* dup = dynamic_cast<ui::Text*>(root->findByName("dup"));
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->getString(), "deep") << "the first in depth-first order, not the shallower one";
    EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(root->findByName("btn_music"))->isSelected());
    // The reader passes a percent above 100 on, and the bar reports it as given instead of cutting
    // it to 100.
    EXPECT_FLOAT_EQ(dynamic_cast<ui::LoadingBar*>(root->findByName("bar"))->getPercent(), 150.0f);

    // The component is looked up by its own name on a node that happens to have the same name; the
    // cast then proves that it is the audio kind.
    auto* sound = dynamic_cast<ui::AudioComponent*>(
        ui::getComponent(root->findByName("btn_confirm_Audio"), "btn_confirm_Audio"));
    ASSERT_NE(sound, nullptr);
    // A play id of 0 would mean that no sound was started. The engine's record then shows which
    // path was asked for.
    EXPECT_NE(sound->play(), 0u);
    EXPECT_EQ(AudioEngine::getInstance()->getRecord().back().path, "sound/click.mp3");
}

TEST_F(LayoutReaderTest, PercentPlacementFollowsTheParentInTheLayoutPass) {
    Node* root = ui::LayoutReader::createNode(write("popup", POPUP));
    ASSERT_NE(root, nullptr);
    Node* centre = root->findByName("centre");
    // The reader has already placed the node when it returns: half of 640 is 320 and a quarter of
    // 960 is 240.
    EXPECT_EQ(centre->getPosition(), Vec2(320, 240));
    root->setContentSize(Size(1000, 2000));
    // The new root size reaches the child through this pass, which gives 0.5 * 1000 = 500 and 0.25
    // * 2000 = 500.
    ui::doLayoutTree(root);
    EXPECT_EQ(centre->getPosition(), Vec2(500, 500));
}

// Each size depends on the parent's new size, so parents must be settled before their children:
// 1600 x 800 gives 800 x 400, then 400 x 200, then 200 x 100. A child measured too early would
// keep a size based on the old 800 x 400 root.
TEST_F(LayoutReaderTest, OneLayoutPassSettlesNestedPercentSizesAllTheWayDown) {
    Node* root = ui::LayoutReader::createNodeFromString(R"({"root": {"type": "Panel", "size": [800, 400],
        "children": [{"type": "Widget", "name": "half", "percentSize": [0.5, 0.5], "children": [
          {"type": "Widget", "name": "quarter", "percentSize": [0.5, 0.5], "percentPosition": [1, 1], "children": [
            {"type": "Widget", "name": "eighth", "percentSize": [0.5, 0.5]}]}]}]}})",
                                                        "nested percents");
    ASSERT_NE(root, nullptr);
    root->setContentSize(Size(1600, 800));
    ui::doLayoutTree(root);
    const std::vector<std::pair<const char*, Size>> expected = {
        {"half", Size(800, 400)}, {"quarter", Size(400, 200)}, {"eighth", Size(200, 100)}};
    for (const auto& [name, size] : expected) {
        auto* widget = dynamic_cast<ui::Widget*>(root->findByName(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->getContentSize(), size) << name;
        EXPECT_FALSE(widget->isLayoutDirty()) << name << " would lay out its subtree again at its visit";
    }
    // A percent position of [1, 1] is the far corner of the parent "half", which is now 800 x 400.
    EXPECT_EQ(root->findByName("quarter")->getPosition(), Vec2(800, 400));
}

TEST_F(LayoutReaderTest, NestedLayoutsAndRegisteredTypes) {
    // The inner layout has to be on disk before the outer one is read, because the include is
    // resolved during that read.
    write(
        "inner",
        R"({"root": {"type": "Node", "name": "inner_root", "children": [{"type": "Widget", "name": "deep"}]}})");
    // The hook gets the fields of the layout entry, including ones like "armature" that belong to
    // this type alone. It names its node "made:spa" so that the lookup of "model" below shows the
    // reader setting the name afterwards.
    ui::LayoutReader::registerNodeType("Armature", [](const ValueMap& fields) -> Node* {
        Node* node = Node::create();
        node->setName("made:" + fields.at("armature").asString());
        return node;
    });
    Node* root = ui::LayoutReader::createNode(write("outer", R"({"root": {"type": "Node", "children": [
        {"type": "File", "file": ")" + engine.writablePath() + R"(inner.csb", "position": [5, 6]},
        {"type": "Armature", "name": "model", "armature": "spa", "position": [1, 2]}]}})"));
    // Unregistered before the first assertion, since a failing ASSERT leaves the test at once and
    // would keep the type registered for later tests.
    ui::LayoutReader::unregisterNodeType("Armature");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->findByName("deep"), nullptr);
    // The position given on the "File" entry lands on the root of the included layout, which keeps
    // its own name because the entry gives none.
    EXPECT_EQ(root->findByName("inner_root")->getPosition(), Vec2(5, 6));
    Node* model = root->findByName("model");
    ASSERT_NE(model, nullptr) << "the reader names the created node after the layout";
    EXPECT_EQ(model->getPosition(), Vec2(1, 2));

    // The path is built before the layout is written, since the text has to contain the path of
    // the very file it is stored in.
    std::string self = engine.writablePath() + "self.csb";
    EXPECT_EQ(ui::LayoutReader::createNode(
                  write("self", R"({"root": {"type": "File", "file": ")" + self + R"("}})")),
              nullptr);
    EXPECT_TRUE(engine.logContains("includes itself"));

    // An included file is held to the same size cap as the top one, before it is read.
    write("big", R"({"root": {"type": "Text", "text": ")" +
                     std::string(ui::LayoutReader::MAX_FILE_BYTES, 'a') + R"("}})");
    engine.clearLog();
    EXPECT_EQ(ui::LayoutReader::createNode(write("holder", R"({"root": {"type": "File", "file": ")" +
                                                               engine.writablePath() + R"(big.csb"}})")),
              nullptr);
    EXPECT_TRUE(engine.logContains("larger than the limit")) << engine.logLines().back();
}

TEST_F(LayoutReaderTest, AnIncludedLayoutOutsideTheWritableFolderIsRefused) {
    // The writable folder's parent holds a layout that a ".." include would reach.
    std::string folder = engine.writablePath();
    // The path ends in a slash. With it removed, the search for the last slash finds the folder's
    // own name, so "/tmp/kit/" would give "kit-outside" next to "kit".
    folder.pop_back();
    const std::string outsideName = folder.substr(folder.find_last_of('/') + 1) + "-outside";
    const std::string outside = FileUtils::getFolderOf(folder) + outsideName + ".json";
    std::ofstream(outside) << R"({"root": {"type": "Node", "name": "escaped"}})";
    Node* root = ui::LayoutReader::createNode(write("holder", R"({"root": {"type": "File", "file": ")" +
                                                                  engine.writablePath() + "../" +
                                                                  outsideName + R"(.csb"}})"));
    // Removed before the checks, so it goes away even when they fail; it lies outside the writable
    // folder and is not deleted together with it.
    std::remove(outside.c_str());
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(engine.logContains("lead out of"));
}

// Each build of a text's label reads its font, so an unreadable font shows how often that happens: once per
// text, however many of its fields are given, and an area later keeps the label it has.
TEST_F(LayoutReaderTest, ATextBuildsItsLabelOnceFromAllItsFields) {
    const std::string font = engine.writablePath() + "broken.ttf";
    // The font exists but cannot be parsed, so every attempt to build a label with it leaves a log
    // line that can be counted.
    std::ofstream(font) << "not a font";
    Node* root =
        ui::LayoutReader::createNodeFromString(R"({"root": {"type": "Text", "text": "Hello", "font": ")" +
                                                   font + R"(", "fontSize": 31, "areaSize": [90, 40]}})",
                                               "text");
    auto* read = dynamic_cast<ui::Text*>(root);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getString(), "Hello");
    EXPECT_EQ(read->getFontName(), font);
    EXPECT_FLOAT_EQ(read->getFontSize(), 31.0f);
    // The area size becomes the content size of the text as well as the dimensions of its label,
    // even though the font gave no usable glyphs.
    EXPECT_EQ(read->getContentSize(), Size(90, 40));
    EXPECT_EQ(read->getLabel()->getDimensions(), Size(90, 40));
    EXPECT_EQ(engine.logCount("Label: the font"), 1u);

    // The second half covers a text made in code. The count starts again at zero, so the single
    // line expected at the end comes from create and none comes from the area change.
    engine.clearLog();
    ui::Text* made = ui::Text::create("Hi", font, 12);
    Label* label = made->getLabel();
    made->setTextAreaSize(Size(50, 20));
    // The same pointer means that the area was applied to the existing label and no new one was
    // built.
    EXPECT_EQ(made->getLabel(), label);
    EXPECT_EQ(label->getDimensions(), Size(50, 20));
    EXPECT_EQ(made->getContentSize(), Size(50, 20));
    EXPECT_EQ(engine.logCount("Label: the font"), 1u);
}

TEST_F(LayoutReaderTest, MissingFilesAreLoggedAndAnswerNull) {
    EXPECT_EQ(ui::LayoutReader::createNode("res/nothing_here.csb"), nullptr);
    // The message names the .json path that was tried, not the .csb path the caller passed.
    EXPECT_TRUE(engine.logContains("res/nothing_here.json"));
    EXPECT_EQ(ui::LayoutReader::createTimeline("res/nothing_here.csb"), nullptr);
    EXPECT_EQ(ui::LayoutReader::jsonPathFor("res/a.b/popup.csb"), "res/a.b/popup.json");
    // The dot in the folder name "a.b" is not taken for the start of an extension, so the path is
    // extended and not cut at that dot.
    EXPECT_EQ(ui::LayoutReader::jsonPathFor("res/a.b/popup"), "res/a.b/popup.json");
}

TEST_F(LayoutReaderTest, HostileLayoutsAreRefusedWithALogLine) {
    // Nests 100 children below the root's own list and leaves the brackets open.
    std::string deep = R"({"root": {"type": "Node", "children": [)";
    for (int i = 0; i < 100; ++i) {
        deep += R"({"children": [)";
    }
    // These brackets are balanced, so it is the depth of 100,000 that counts here; a parser that
    // recursed once per bracket without a limit could run out of stack.
    std::string deepArrays = R"({"root": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string huge =
        R"({"root": {"type": "Text", "text": ")" + std::string(9u * 1024u * 1024u, 'a') + R"("}})";
    std::string many = R"({"root": {"type": "Node", "children": [)";
    // The root's children alone already number one more than the limit. The first gets no comma
    // before it, which keeps the list valid JSON.
    for (int i = 0; i < ui::LayoutReader::MAX_NODES + 1; ++i) {
        many += std::string(i ? "," : "") + "{}";
    }
    many += "]}}";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{\"root\": "},
        {"top level array", "[1, 2]"},
        {"no root", R"({"timeline": {}})"},
        {"unknown type", R"({"root": {"type": "Rocket"}})"},
        {"name is a number", R"({"root": {"name": 5}})"},
        {"short position", R"({"root": {"position": [1]}})"},
        {"negative size", R"({"root": {"type": "Panel", "size": [-1, 2]}})"},
        {"huge coordinate", R"({"root": {"position": [1e30, 0]}})"},
        {"overflowing number", R"({"root": {"position": [1e999, 0]}})"},
        {"NaN token", R"({"root": {"rotation": NaN}})"},
        {"opacity out of range", R"({"root": {"opacity": 300}})"},
        {"fractional tag", R"({"root": {"tag": 1.5}})"},
        {"children not an array", R"({"root": {"children": {}}})"},
        {"child not an object", R"({"root": {"children": [3]}})"},
        {"bad component", R"({"root": {"components": [{"type": "Laser"}]}})"},
        {"component on a sprite",
         R"({"root": {"type": "Sprite", "components": [{"type": "ExtensionData"}]}})"},
        {"invalid UTF-8", "{\"root\": {\"name\": \"\xff\xfe\"}}"},
        {"picture named with a NUL", R"({"root": {"type": "Sprite", "picture": "a.png\u0000b"}})"},
        {"button picture named with a NUL", R"({"root": {"type": "Button", "pressed": "a.png\u0000"}})"},
        {"included file named with a NUL", R"({"root": {"type": "File", "file": "res/a.csb\u0000x"}})"},
        {"sound named with a NUL",
         R"({"root": {"components": [{"type": "Audio", "name": "click", "file": "a.mp3\u0000"}]}})"},
        {"deep children", deep},
        {"deep arrays", deepArrays},
        {"too large", huge},
        {"too many nodes", many},
    };
    for (const auto& [name, json] : cases) {
        // Cleared for each case, because the message looked for is the same in all of them.
        engine.clearLog();
        EXPECT_EQ(ui::LayoutReader::createNodeFromString(json, name), nullptr) << name;
        EXPECT_TRUE(engine.logContains("cannot be read")) << name;
    }
    // Timelines have their own entry point, so their fields are checked separately: the shapes of
    // tracks and key frames, the order of start and end, and numbers that must not be zero or
    // negative.
    const std::vector<std::pair<const char*, std::string>> timelines = {
        {"frames not an array",
         R"({"timeline": {"tracks": [{"node": "a", "property": "position", "frames": 1}]}})"},
        {"unknown property",
         R"({"timeline": {"tracks": [{"node": "a", "property": "warp", "frames": []}]}})"},
        {"end before start", R"({"timeline": {"animations": [{"name": "in", "start": 9, "end": 3}]}})"},
        {"zero frame rate", R"({"timeline": {"frameRate": 0}})"},
        {"negative frame",
         R"({"timeline": {"tracks": [{"node": "a", "property": "opacity", "frames": [{"frame": -1, "value": 3}]}]}})"},
        {"picture key frame named with a NUL",
         R"({"timeline": {"tracks": [{"node": "a", "property": "picture", "frames": [{"frame": 1, "value": "a.png\u0000b"}]}]}})"},
        {"value of the wrong shape",
         R"({"timeline": {"tracks": [{"node": "a", "property": "scale", "frames": [{"frame": 1, "value": "big"}]}]}})"},
    };
    for (const auto& [name, json] : timelines) {
        engine.clearLog();
        EXPECT_EQ(ui::LayoutReader::createTimelineFromString(json, name), nullptr) << name;
        EXPECT_TRUE(engine.logContains("cannot be read")) << name;
    }
}

}  // namespace
