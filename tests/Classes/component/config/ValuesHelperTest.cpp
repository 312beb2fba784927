// The values reader: the file chosen for the language, entry rules, colour strings and unreadable files.
#include <string>

#include "component/config/ValuesHelper.h"
#include "engine/platform/Application.h"
#include "engine/testing/TempAssets.h"

namespace {

using ValuesFiles = engine::testing::TempAssets;

// Covers a repeated name, a colour with an alpha pair, an entry without a name and an entry
// without text.
const char COLORS[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<resources>\n"
    "  <color name=\"title\">#FF8000</color>\n"
    "  <color name=\"title\">#00FF00</color>\n"
    "  <color name=\"shadow\">#FF800040</color>\n"
    "  <color>#123456</color>\n"
    "  <color name=\"blank\"></color>\n"
    "</resources>\n";

TEST_F(ValuesFiles, ReadsTheTextsOfTheLanguageAndTheColours) {
    writeAsset("values/strings_zh_CN.xml", "<resources><string name=\"ok\">好的</string></resources>");
    writeAsset(
        "values/strings_en_US.xml",
        "<resources><string name=\"ok\">OK</string><string name=\"pad\">  a &amp; b </string></resources>");
    writeAsset("values/colors.xml", COLORS);

    ValuesHelper chinese(ValuesHelper::LANGUAGE_CHINESE);
    EXPECT_EQ(chinese.getString("ok"), "好的");
    ValuesHelper english(0);
    EXPECT_EQ(english.getString("ok"), "OK");
    EXPECT_EQ(english.getString("pad"), "  a & b ");  // entities read, spaces kept
    // An unknown key gives an empty string and no error, so a caller can't tell it from an empty
    // entry.
    EXPECT_EQ(english.getString("absent"), "");
    // The default constructor follows the language the engine reports.
    engine::Application::setCurrentLanguage(engine::LanguageType::CHINESE);
    // Each check builds a new reader after the language is set, because the language picks the
    // file at construction.
    EXPECT_EQ(ValuesHelper().getString("ok"), "好的");
    engine::Application::setCurrentLanguage(engine::LanguageType::ENGLISH);
    EXPECT_EQ(ValuesHelper().getString("ok"), "OK");
    // A language without a file of its own falls back to the English texts.
    engine::Application::setCurrentLanguage(engine::LanguageType::OTHER);
    EXPECT_EQ(ValuesHelper().getString("ok"), "OK");
    // The language is engine-wide and outlives this test, so it is left at English.
    engine::Application::setCurrentLanguage(engine::LanguageType::ENGLISH);

    // FF, 80 and 00 are 255, 128 and 0, and without a fourth pair alpha is 255. The second title
    // would have given 0, 255, 0.
    EXPECT_EQ(english.getColor("title"), engine::Color4B(255, 128, 0, 255));  // the first entry of a key wins
    EXPECT_EQ(english.getColor("shadow"), engine::Color4B(255, 128, 0, 64));
    // An empty entry and a missing one both read as opaque black.
    EXPECT_EQ(english.getColor("blank"), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(english.getColor("absent"), engine::Color4B(0, 0, 0, 255));
    EXPECT_TRUE(loggedLine("parseXML : title\t\t-\t\t#FF8000"));
    EXPECT_TRUE(loggedLine("parseXML : XML Parse Finished."));
}

// One complete entry stands before the break, yet its white is not returned: a file that fails to
// parse contributes nothing. The strings file is never written, which covers the missing file too.
TEST_F(ValuesFiles, UnreadableFilesLeaveTheTablesEmpty) {
    writeAsset("values/colors.xml", "<resources><color name=\"a\">#FFFFFF</color>");  // truncated
    ValuesHelper values(0);
    EXPECT_EQ(values.getString("ok"), "");
    EXPECT_EQ(values.getColor("a"), engine::Color4B(0, 0, 0, 255));
    // A file that exists is logged by its full path, while the missing strings file is logged by
    // its asset path.
    std::string colors = (root / "values/colors.xml").string();
    EXPECT_TRUE(loggedLine("parseXML : <" + colors + "> file parse failed."));
    EXPECT_TRUE(loggedLine("parseXML : <values/strings_en_US.xml> file parse failed."));
}

TEST(ValuesHelper, ColourStrings) {
    // Digits are read in pairs from the left, never as the three-digit shorthand: #abc is ab =
    // 171, then c alone = 12, then no blue, so 0. Missing alpha gives 255, and anything after the
    // fourth pair is ignored.
    const std::pair<const char*, engine::Color4B> cases[] = {{"#FF8000", {255, 128, 0, 255}},
                                                             {"#FF800040", {255, 128, 0, 64}},
                                                             {"#00FF00", {0, 255, 0, 255}},
                                                             {"#abc", {171, 12, 0, 255}},
                                                             {"#ABC", {171, 12, 0, 255}},
                                                             {"#GG0000", {0, 0, 0, 255}},
                                                             {"#FF8000401122", {255, 128, 0, 64}},
                                                             {"#", {0, 0, 0, 255}},
                                                             {"", {0, 0, 0, 255}}};
    for (const auto& [text, colour] : cases) {
        EXPECT_EQ(ValuesHelper::stringToColor4B(text), colour) << text;
    }
    EXPECT_EQ(ValuesHelper::hex_to_decimal("7fFF"), 0x7FFF);
    // The z counts as a zero digit but still takes a place: 1 * 16 + 0 = 16.
    EXPECT_EQ(ValuesHelper::hex_to_decimal("1z"), 0x10);
    EXPECT_EQ(ValuesHelper::hex_to_decimal("123456789"), 0x23456789);  // digits past eight shift out
}

}  // namespace
