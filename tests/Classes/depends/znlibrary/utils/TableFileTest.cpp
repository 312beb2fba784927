// Reading tables and scrambled files from real files through the search paths.
#include <string>

#include "depends/znlibrary/utils/CSVParse.h"
#include "depends/znlibrary/utils/SecretUtility.h"
#include "engine/testing/TempAssets.h"

namespace {

using TableFile = engine::testing::TempAssets;

// Writes assets with the fixture, then reads them back through CSVParse and SecretUtility by
// relative name, as tables and as raw bytes. Scrambling is an XOR with a repeating key, so one
// operation both hides and restores, and the key is shared state that a test must put back.
TEST_F(TableFile, ReadsATableThroughTheSearchPaths) {
    writeAsset("content/configs/items.csv", "id,mode\r\n1,2\r\n");
    engine::FileUtils::getInstance()->addSearchPath("content/");
    CSVParse* table = CSVParse::create("configs/items.csv");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(engine::ReleasePool::getInstance()->contains(table));
    // The heading line counts as row 0, so the first line of data is row 1. Its last value comes
    // back as "2", without the carriage return of the line end.
    EXPECT_EQ(table->getRows(), 2u);
    EXPECT_STREQ(table->getDatas(1, "mode"), "2");
}

TEST_F(TableFile, MissingOrEmptyFileGivesNoTable) {
    writeAsset("empty.csv", "");
    EXPECT_EQ(CSVParse::create("absent.csv"), nullptr);
    EXPECT_EQ(CSVParse::create("empty.csv"), nullptr);
    EXPECT_EQ(CSVParse::create(nullptr), nullptr);
    EXPECT_EQ(CSVParse::create("absent.csv", true), nullptr);
}

TEST_F(TableFile, ScramblingTwiceRestoresTheBytesAndTheKeyRepeatsEveryFiveBytes) {
    const std::string plain = "ABCDEFG";
    writeAsset("seven.bin", plain);
    engine::Data once = SecretUtility::encryptFile("seven.bin");
    ASSERT_EQ(once.getSize(), plain.size());
    const SecretUtility::Key& key = SecretUtility::getKey();
    for (size_t i = 0; i < plain.size(); ++i) {
        // With seven bytes the key wraps: bytes 5 and 6 use key[0] and key[1] again.
        EXPECT_EQ(once.getBytes()[i], static_cast<uint8_t>(plain[i] ^ key[i % 5])) << i;
    }
    writeAsset("seven.scrambled",
               std::string(reinterpret_cast<const char*>(once.getBytes()), once.getSize()));
    engine::Data twice = SecretUtility::decryptFile("seven.scrambled");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(twice.getBytes()), twice.getSize()), plain);
    EXPECT_TRUE(SecretUtility::encryptFile("absent.bin").isNull());
}

TEST_F(TableFile, ReadsAScrambledTableWithTheProgramsKey) {
    std::string text = "id,name\n7,\"a,b\"\n";
    // Works in place on the string's own buffer and leaves the length as it was.
    SecretUtility::scramble(reinterpret_cast<uint8_t*>(&text[0]), text.size());
    writeAsset("secret.csv", text);

    CSVParse* table = CSVParse::create("secret.csv", true);
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->getDatas(1, "name"), "a,b");

    // A program that sets its own key reads only what was scrambled with it.
    SecretUtility::setKey({1, 2, 3, 4, 5});
    CSVParse* wrongKey = CSVParse::create("secret.csv", true);
    // The key goes back before the assertions, as a failed one would return and leave later tests
    // with the wrong key.
    SecretUtility::setKey(SecretUtility::DEFAULT_KEY);
    // A wrong key is not detected: a table still comes back, but its first cell is not the
    // heading.
    ASSERT_NE(wrongKey, nullptr);
    EXPECT_STRNE(wrongKey->getData(0, 0), "id");
}

}  // namespace
