// TTF labels: drawn pixels inside the box, alignment, wrapping and content size, UTF-8 with characters the
// font lacks, Chinese and mixed text across fonts, outline and colours, the texture rebuilt only when the
// text changes, and unusable fonts replaced by the default font.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/nodes/FontFace.h"
#include "engine/nodes/Label.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Checks labels both by what they report, such as glyph count, line count, content size and log
// lines, and by the pixels they leave. A test that judges pixels hangs its label under a root or
// stage node, renders that tree and reduces the picture to the bounding box of its ink or a count
// of matching colours. Loaded font faces, the fallback font list and the engine's log outlive a
// single label, so tests that depend on them purge, restore or clear them around the labels they
// measure.
const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Both paths must exist on the machine. A label given a missing path still comes out in the
// default font, so an absent file shows up here as odd sizes or counts, or as an exception from
// copy_file, not as a null label.
const char* const CHINESE_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
// "中文" and a character of the last private-use plane, which no font has.
const char* const CHINESE = "\xE4\xB8\xAD\xE6\x96\x87";
// The four bytes decode to U+10FFFD, the code point that the log line about a missing character
// has to name.
const char* const IN_NO_FONT = "\xF4\x8F\xBF\xBD";

class LabelTest : public DrawnNodeTest {
  protected:
    // A label with its box's bottom-left corner at (x, y) of a fresh root.
    Label* place(Label* label, float x, float y) {
        // With this anchor the position is the corner itself, so ink can be compared with x
        // directly: a label placed at x = 4 starts its letters at or just after 4.
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(x, y);
        root->addChild(label);
        return label;
    }

    // The fixture does not retain the root. The tests here run no engine frame, which would drain
    // the release pool.
    Node* root = Node::create();
};

TEST_F(LabelTest, DrawsTextPixelsInsideItsBox) {
    Label* label = Label::createWithTTF("Hello", FONT, 24);
    ASSERT_NE(label, nullptr);
    label->setPosition(64, 64);
    root->addChild(label);

    const Rect ink = inkBounds(render(root));
    const Rect box = label->getBoundingBox();
    ASSERT_GT(ink.size.width, 30.0f) << "five letters at 24 px leave ink";
    EXPECT_GT(ink.size.height, 10.0f);
    // Box edges can be fractional while ink is counted in whole pixels, so each side may overshoot
    // by one.
    EXPECT_GE(ink.getMinX(), box.getMinX() - 1);
    EXPECT_LE(ink.getMaxX(), box.getMaxX() + 1);
    EXPECT_GE(ink.getMinY(), box.getMinY() - 1);
    EXPECT_LE(ink.getMaxY(), box.getMaxY() + 1);
    // Repeated letters count each time: the two l's are two glyphs.
    EXPECT_EQ(label->getGlyphCount(), 5u);
}

TEST_F(LabelTest, UnusableFontIsReplacedByTheDefaultFontAtTheSameSize) {
    // The size to match comes from a label that names the default font directly, so the test needs
    // no fixed numbers for whichever font that is.
    const Size expected = Label::createWithTTF("Hello", Label::getSystemFontPath(), 24)->getContentSize();
    const std::string notAFont = engine.writablePath() + "broken.ttf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a label tries to read it.
    std::ofstream(notAFont) << "this is not a font";
    for (const std::string& path : {std::string("fonts/missing.ttf"), notAFont}) {
        // The counts below are exact, so lines from the previous path must be gone.
        engine.clearLog();
        Label* label = Label::createWithTTF("Hello", path, 24);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(engine.logCount("Label: the font \"" + path + "\" cannot be used"), 1u) << path;
        EXPECT_TRUE(engine.logContains("the default font " + Label::getSystemFontPath()));
        EXPECT_TRUE(label->hasFont());
        EXPECT_EQ(label->getTTFConfig().fontFilePath, path) << "the config keeps the font asked for";
        EXPECT_EQ(label->getGlyphCount(), 5u);
        EXPECT_EQ(label->getContentSize(), expected) << path;
        // A change of text lays the label out again. The count after it still covers the creation,
        // so one line in total means that the new layout did not report the font a second time.
        label->setString("still drawn");
        EXPECT_EQ(engine.logCount("Label: the font"), 1u) << "no line per change";
        place(label, 4, 4);
    }
    EXPECT_GT(inkBounds(render(root)).size.width, 20.0f);
}

TEST_F(LabelTest, ChineseTextIsDrawn) {
    Label* label = place(Label::createWithTTF(CHINESE, CHINESE_FONT, 32), 8, 40);
    EXPECT_EQ(label->getGlyphCount(), 2u);
    const Rect ink = inkBounds(render(root));
    // Two characters of 32 px advance about 64 points; the limit of 40 leaves room for the blank
    // margins around the strokes.
    EXPECT_GT(ink.size.width, 40.0f) << "two ideographs of 32 px";
    EXPECT_GT(ink.size.height, 20.0f);
    // The default font covers Chinese too.
    EXPECT_EQ(Label::createWithSystemFont(CHINESE, "", 32)->getGlyphCount(), 2u);
}

TEST_F(LabelTest, EachCharacterComesFromTheFirstFontThatHasIt) {
    // DejaVu Sans has the Latin letters but no ideographs: those come from the fallback fonts, after "Ab".
    const std::string mixed = std::string("Ab") + CHINESE;
    // This label is a ruler: it is not added to the root, so it leaves no ink, and its width tells
    // where the Latin part of the mixed text ends.
    Label* latin = Label::createWithTTF("Ab", FONT, 32);
    Label* label = place(Label::createWithTTF(mixed, FONT, 32), 4, 40);
    EXPECT_EQ(label->getGlyphCount(), 4u);
    // The two ideographs add about 2 * 32 = 64 points; 50 is a limit that holds without knowing
    // the exact advances of the fallback font.
    EXPECT_GT(label->getContentSize().width, latin->getContentSize().width + 50.0f);
    const Rect ink = inkBounds(render(root));
    EXPECT_LE(ink.getMinX(), 8.0f) << "the Latin letters at the start";
    EXPECT_GE(ink.getMaxX(), 4.0f + latin->getContentSize().width + 50.0f) << "the ideographs after them";

    // Without fallback fonts the ideographs are missing, and each missing character is logged once.
    const std::vector<std::string> fallbacks = Label::getFallbackFontPaths();
    // The list is shared by all labels, so it is saved before and put back after the two labels
    // are made. Leaving it empty would take the ideographs away from tests that run later in the
    // same process.
    Label::setFallbackFontPaths({});
    engine.clearLog();
    Label* alone = Label::createWithTTF(mixed + IN_NO_FONT, FONT, 32);
    // A second label asks for the same missing character. The expected count of one log line spans
    // both labels, so the report is made once per character and not once per label.
    Label::createWithTTF(IN_NO_FONT, FONT, 32);
    Label::setFallbackFontPaths(fallbacks);
    EXPECT_EQ(alone->getGlyphCount(), 2u);
    // Equal sizes show that a missing character takes no room at all: neither a gap nor a
    // placeholder box.
    EXPECT_EQ(alone->getContentSize(), latin->getContentSize());
    EXPECT_EQ(engine.logCount("Label: no font has the character U+10FFFD; it is not drawn."), 1u);
}

// --- loading fonts ----------------------------------------------------------------------------------------

// A font file is loaded once, whatever name reaches it: a link, another spelling of its path.
TEST_F(LabelTest, AFontFileIsOneFaceUnderEveryName) {
    const std::string copy = engine.writablePath() + "font.ttf";
    std::filesystem::copy_file(FONT, copy);
    std::filesystem::create_symlink(copy, engine.writablePath() + "link.ttf");
    // Faces loaded by earlier tests would otherwise be counted in the exact totals below.
    FontFace::purgeCache();
    std::shared_ptr<FontFace> face = FontFace::load(copy);
    ASSERT_NE(face, nullptr);
    // Comparing shared pointers compares addresses, so this asks for the very same face object,
    // not for an equal one.
    EXPECT_EQ(FontFace::load(engine.writablePath() + "link.ttf"), face);
    EXPECT_EQ(FontFace::load(engine.writablePath() + "./font.ttf"), face);
    EXPECT_EQ(FontFace::getLoadedCount(), 1u);
    Label* one = Label::createWithTTF("Ab", copy, 20);
    Label* other = Label::createWithTTF("Ab", engine.writablePath() + "link.ttf", 31);
    EXPECT_EQ(one->getGlyphCount(), 2u);
    EXPECT_EQ(other->getGlyphCount(), 2u);
    EXPECT_EQ(FontFace::getLoadedCount(), 1u) << "one face serves every size";
}

// A font file written anew under the same name (a new file put in its place, as files are written) is a new
// font, not the one read before.
TEST_F(LabelTest, AFontFileWrittenAnewIsLoadedAfresh) {
    const std::string path = engine.writablePath() + "font.ttf";
    std::filesystem::copy_file(FONT, path);
    // Holding this face through the swap matters twice: it can be asked again at the end, and its
    // address cannot be reused by the second face, which would upset the comparison of the two
    // pointers.
    std::shared_ptr<FontFace> latin = FontFace::load(path);
    ASSERT_NE(latin, nullptr);
    EXPECT_FALSE(latin->hasGlyph(U'\u4E2D'));
    // The new content is written beside the old file and then renamed over it. On a POSIX system
    // that puts another file under the name and leaves the first one intact for whoever still has
    // it open, whereas copying over it would change the bytes in place.
    std::filesystem::copy_file(CHINESE_FONT, path + ".new");
    std::filesystem::rename(path + ".new", path);
    std::shared_ptr<FontFace> chinese = FontFace::load(path);
    ASSERT_NE(chinese, nullptr);
    EXPECT_NE(chinese, latin);
    EXPECT_TRUE(chinese->hasGlyph(U'\u4E2D'));
    EXPECT_FALSE(latin->hasGlyph(U'\u4E2D')) << "a face in use keeps the file it was read from";
}

// A label loads a fallback font only when a character of its text first needs one.
TEST_F(LabelTest, AFallbackFontIsLoadedWhenACharacterFirstNeedsIt) {
    // The totals below count faces in the shared cache, so it has to start without those of
    // earlier tests.
    FontFace::purgeCache();
    Label* label = Label::createWithTTF("Ab", FONT, 24);
    EXPECT_EQ(FontFace::getLoadedCount(), 1u) << "its own font has every character";
    label->setString(std::string("Ab") + CHINESE);
    EXPECT_EQ(label->getGlyphCount(), 4u);
    // One face is the label's own and one is the first fallback. Both ideographs are found there,
    // so the search ends and later entries of the list stay unloaded.
    EXPECT_EQ(FontFace::getLoadedCount(), 2u) << "the first fallback has the ideographs";
}

TEST_F(LabelTest, AlignmentPlacesTheTextInTheBox) {
    // The box runs from 4 to 124 on both axes. Expected centres lie 8 points inside the left and
    // right edges (12 and 116) and 12 points inside the top and bottom ones (112 and 16), roughly
    // half the extent of two narrow letters and of one line. Since y grows upwards, TOP has the
    // larger value.
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float centreX;  // expected ink centre, within a few points
        float centreY;
    };
    // Box (4, 4, 120, 120): left/right/top/bottom text sits near the edges, centred text near 64.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 12, 112},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 64, 64},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 116, 16},
    };
    for (const Case& c : cases) {
        // A new stage for each case keeps the ink of earlier labels out of the measured bounds.
        Node* stage = Node::create();
        Label* label = Label::createWithTTF("ii", FONT, 20, Size(120, 120), c.h, c.v);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(4, 4);
        stage->addChild(label);
        // A box given in both directions is the content size, however little of it the text fills.
        EXPECT_EQ(label->getContentSize(), Size(120, 120));
        const Rect ink = inkBounds(render(stage));
        ASSERT_GT(ink.size.width, 0.0f);
        EXPECT_NEAR(ink.getMidX(), c.centreX, 6.0f) << int(c.h);
        EXPECT_NEAR(ink.getMidY(), c.centreY, 8.0f) << int(c.v);
    }
}

TEST_F(LabelTest, ContentSizeFollowsTheLaidOutText) {
    Label* one = Label::createWithTTF("AB", FONT, 20);
    Label* longer = Label::createWithTTF("ABC", FONT, 20);
    Label* two = Label::createWithTTF("AB\nAB", FONT, 20);
    EXPECT_GT(one->getContentSize().width, 0.0f);
    EXPECT_GT(longer->getContentSize().width, one->getContentSize().width);
    EXPECT_EQ(two->getLineCount(), 2u);
    // The width is that of the widest line, so a second equal line must not change it.
    EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
    EXPECT_NEAR(two->getContentSize().height - one->getContentSize().height, two->getLineHeight(), 1.0f);

    // The line height is the step from one line to the next. The two-line label is one line's own
    // height plus one step, so raising the step by 10 must raise the difference from the one-line
    // label by 10 as well.
    two->setLineHeight(two->getLineHeight() + 10);
    EXPECT_NEAR(two->getContentSize().height - one->getContentSize().height, two->getLineHeight(), 1.0f);

    Label* empty = Label::createWithTTF("", FONT, 20);
    // Empty text has no line at all, unlike an empty line between two line breaks, which counts.
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    EXPECT_EQ(empty->getLineCount(), 0u);
}

TEST_F(LabelTest, BoxWidthWrapsAtSpacesAndBreaksLongWords) {
    struct Case {
        const char* text;
        size_t lines;
    };
    // Line counts follow from the box width of 100: seven ideographs need 7 * 16 = 112 points and
    // do not fit, while six need 96 and do. The alphabet has no space to wrap at, so it must be
    // cut inside the word.
    const Case cases[] = {
        {"one two three four", 2},  // wraps at spaces, no word cut
        {"abcdefghijklmnopqrstuvwxyz", 3},
        {"short", 1},
        {"a\n\nb", 3},  // empty lines count
        // Seven ideographs of 16 px: Chinese breaks between any two, six to a line.
        {"\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD", 2},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, FONT, 16, Size(100, 0));
        EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
        // The width stays that of the box even for "short", which needs less.
        EXPECT_EQ(label->getContentSize().width, 100.0f) << c.text;
        place(label, 0, 0);
    }
    // Wrapped text never draws outside the box width.
    Node* stage = Node::create();
    // A single long word is the hard case, as its cuts fall between letters. The box spans 10 to
    // 110, and the ink limits are exactly those edges.
    Label* label = Label::createWithTTF("abcdefghijklmnopqrstuvwxyz", FONT, 16, Size(100, 0));
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 10);
    stage->addChild(label);
    const Rect ink = inkBounds(render(stage));
    EXPECT_GE(ink.getMinX(), 10.0f);
    EXPECT_LE(ink.getMaxX(), 110.0f);
}

TEST_F(LabelTest, CharactersNoFontHasAndBrokenBytesAreSkipped) {
    const float plain = Label::createWithTTF("AB", FONT, 20)->getContentSize().width;
    // The cases are a valid character that no font has, the byte FF, which cannot occur in UTF-8,
    // a three-byte sequence cut off after two bytes, and a missing character at the very start.
    // The literals are split because B is a hexadecimal digit: written together, it would become
    // part of the escape before it.
    for (const char* text : {"A\xF4\x8F\xBF\xBD"
                             "B",
                             "A\xFF"
                             "B",
                             "A\xE4\xB8"
                             "B",
                             "\xF4\x8F\xBF\xBD"
                             "AB"}) {
        Label* label = Label::createWithTTF(text, FONT, 20);
        // Two glyphs mean that A and B both survive. After the cut-off sequence, B must be read as
        // a letter and not swallowed as the missing third byte.
        EXPECT_EQ(label->getGlyphCount(), 2u) << text;
        EXPECT_EQ(label->getContentSize().width, plain) << text;
    }
    // Characters the font has beyond ASCII are drawn.
    EXPECT_EQ(Label::createWithTTF("\xC3\xA9\xC3\xA0", FONT, 20)->getGlyphCount(), 2u);
}

TEST_F(LabelTest, OutlineSurroundsTheFillInItsOwnColour) {
    Label* label = Label::createWithTTF("H", FONT, 40);
    const Size plain = label->getContentSize();
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->enableOutline(Color4B(0, 0, 255, 255), 3);
    // An outline of 3 grows the box on all four sides, which adds 2 * 3 = 6 to the width and to
    // the height.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
    label->setPosition(64, 64);
    root->addChild(label);

    Image* image = render(root);
    // The thresholds take nearly pure colours only; blended edge pixels between fill and outline
    // match neither test.
    auto red = [](const Color4B& c) { return c.r > 200 && c.b < 40; };
    auto blue = [](const Color4B& c) { return c.b > 200 && c.r < 40; };
    EXPECT_GT(countPixels(image, red), 50);
    EXPECT_GT(countPixels(image, blue), 50);

    label->disableOutline();
    EXPECT_EQ(label->getContentSize(), plain);
    EXPECT_EQ(countPixels(render(root), blue), 0);
}

TEST_F(LabelTest, OutlineWidthIsClampedWhereverItIsSet) {
    const Size plain = Label::createWithTTF("H", FONT, 20)->getContentSize();
    // The widest outline is added on both sides, hence twice the limit in each direction.
    const Size widest(plain.width + 2 * Label::MAX_OUTLINE_SIZE, plain.height + 2 * Label::MAX_OUTLINE_SIZE);
    Label* byCall = Label::createWithTTF("H", FONT, 20);
    // Without the clamp, doubling INT_MAX for the box would overflow.
    byCall->enableOutline(Color4B(0, 0, 255, 255), INT_MAX);
    // The second way in sets the text first and the font with its outline afterwards, so the limit
    // has to hold in the config path too.
    Label* byConfig = Label::create();
    byConfig->setString("H");
    byConfig->setTTFConfig(TTFConfig{FONT, 20, INT_MAX});
    for (Label* label : {byCall, byConfig}) {
        EXPECT_EQ(label->getTTFConfig().outlineSize, Label::MAX_OUTLINE_SIZE);
        EXPECT_EQ(label->getContentSize(), widest);
        EXPECT_NE(label->getTexture(), nullptr);
    }
}

TEST_F(LabelTest, NodeColourAndOpacityTintTheFill) {
    Label* label = Label::createWithTTF("HHH", FONT, 40);
    label->setPosition(64, 64);
    label->setColor(Color3B(0, 255, 0));
    label->setOpacity(128);
    root->addChild(label);
    Image* image = render(root);
    // Opacity 128 of 255 leaves alpha near 128, and premultiplying scales full green from 255 down
    // to about 128 too. Green that was not multiplied would stay near 255 and fail the upper
    // limit.
    auto halfGreen = [](const Color4B& c) {
        return c.g > 100 && c.g < 140 && c.r < 10 && c.a > 100 && c.a < 140;
    };
    EXPECT_GT(countPixels(image, halfGreen), 50) << "premultiplied green at half opacity";
}

TEST_F(LabelTest, TextureIsRebuiltOnlyWhenTheTextChanges) {
    Label* label = Label::createWithTTF("abc", FONT, 20);
    Texture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    first->retain();  // keeps its address from being reused by a new texture

    // None of the next six calls alters the glyph picture: the colours and opacity can be applied
    // while drawing, the vertical alignment only places it, an outline of width 0 adds nothing,
    // and the string is the same. The texture is asked for again afterwards, so a rebuild put off
    // until then would show as well.
    label->setTextColor(Color4B(10, 20, 30, 255));
    label->setColor(Color3B::RED);
    label->setOpacity(10);
    label->setVerticalAlignment(TextVAlignment::BOTTOM);
    label->enableOutline(Color4B::WHITE, 0);
    label->setString("abc");
    EXPECT_EQ(label->getTexture(), first);

    // The new text has the same length as the old one, so the contents must be compared, not just
    // the size.
    label->setString("abd");
    EXPECT_NE(label->getTexture(), first);
    first->release();
}

TEST_F(LabelTest, SystemFontFallsBackToTheSystemFontPath) {
    Label* label = Label::createWithSystemFont("Hi", "Arial", 20);
    EXPECT_TRUE(label->hasFont());
    EXPECT_EQ(label->getTTFConfig().fontFilePath, Label::getSystemFontPath());
    // A font name that is not a file path leads to the system font quietly, unlike an unusable
    // path given to createWithTTF, which is logged.
    EXPECT_FALSE(engine.logContains("Label:"));
}

}  // namespace
}  // namespace engine::testing
