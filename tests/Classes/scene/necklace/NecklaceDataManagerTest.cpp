// The saved necklace designs over the test's temporary writable folder with the manual clock: the seventh
// save, two saves in one millisecond, a picture that cannot be written, and a longer list written by
// another program (whose foreign names are never turned into files to delete).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/testing/EngineTest.h"
#include "scene/necklace/NecklaceDataManager.h"

namespace {

// Milliseconds on the manual clock. Pictures are named after the time of their save, so a fixed
// start makes each name predictable.
constexpr int64_t START = 1700000000000;

class NecklaceDataManagerTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        RenderingTest::SetUp();
        // The clock is pinned before a test first asks for the store. On the running clock the
        // expected names could not be worked out.
        engine::Clock::setManual(START);
        files = engine::FileUtils::getInstance();
        folder = files->getWritablePath();
    }

    // A small opaque picture, as a caller hands it over.
    static engine::Image* newPicture() {
        auto* image = new engine::Image();
        std::vector<unsigned char> pixels(4 * 4 * 4, 200);
        image->initWithRawData(pixels.data(), pixels.size(), 4, 4, 8, false);
        return image;
    }
    // Reads the names from the file on disk, not from the store's memory. Comparing the two
    // therefore shows that a save has also written its list.
    std::vector<std::string> listFile() const {
        std::vector<std::string> names;
        for (const engine::Value& v :
             files->getValueVectorFromFile(folder + NecklaceDataManager::STORE_FILE)) {
            names.push_back(v.asString());
        }
        return names;
    }
    static std::string nameAt(int64_t millis) { return std::to_string(millis) + "_source.png"; }

    engine::FileUtils* files = nullptr;
    std::string folder;
};

// The saves fall at START, START + 1000 and so on up to START + 6000. The seventh finds six
// entries, so the one named after START goes and START + 1000 moves to the front.
TEST_F(NecklaceDataManagerTest, TheSeventhSaveDropsTheOldestPictureAndTheFileHoldsTheList) {
    NecklaceDataManager* store = NecklaceDataManager::getInstance();
    for (int i = 0; i < 7; ++i) {
        store->saveCustomNecklace(newPicture());
        EXPECT_EQ(listFile(), store->getNecklaceSourceDatas()) << i;
        // Clock::advance counts in seconds while names count in milliseconds, so 1.0 moves the
        // next name on by 1000.
        engine::Clock::advance(1.0);
    }
    EXPECT_EQ(store->getCustomNecklaceCount(), 6);
    EXPECT_FALSE(files->isFileExist(folder + nameAt(START)));
    EXPECT_EQ(store->getNecklaceSourceDatas().front(), nameAt(START + 1000));
    EXPECT_EQ(store->getNecklaceSourceDatas().back(), nameAt(START + 6000));
    EXPECT_TRUE(files->isFileExist(folder + nameAt(START + 6000)));
    // Dropping the instance makes the next getInstance() build its list from the file, which
    // checks loading as well as saving.
    NecklaceDataManager::destroyInstance();
    EXPECT_EQ(NecklaceDataManager::getInstance()->getNecklaceSourceDatas(), listFile()) << "read back";
}

TEST_F(NecklaceDataManagerTest, TwoSavesInOneMillisecondKeepBothPictures) {
    NecklaceDataManager* store = NecklaceDataManager::getInstance();
    store->saveCustomNecklace(newPicture());
    store->saveCustomNecklace(newPicture());
    // The clock has not moved between the saves, so the second picture takes the next number,
    // START + 1, instead of overwriting the first.
    EXPECT_EQ(store->getNecklaceSourceDatas(), (std::vector<std::string>{nameAt(START), nameAt(START + 1)}));
    EXPECT_TRUE(files->isFileExist(folder + nameAt(START + 1)));
}

TEST_F(NecklaceDataManagerTest, APictureThatCannotBeWrittenIsNotListedAndTheListIsKept) {
    NecklaceDataManager* store = NecklaceDataManager::getInstance();
    store->saveCustomNecklace(newPicture());
    engine::Clock::advance(1.0);
    // A directory that already has the picture's exact name makes the write fail, while the list
    // file beside it can still be written.
    files->createDirectory(folder + nameAt(START + 1000));  // a folder where the picture would go
    store->saveCustomNecklace(newPicture());
    EXPECT_EQ(store->getNecklaceSourceDatas(), (std::vector<std::string>{nameAt(START)}));
    EXPECT_EQ(listFile(), (std::vector<std::string>{nameAt(START)}));
    EXPECT_TRUE(engine.logContains("could not be written; it is not listed"));
}

TEST_F(NecklaceDataManagerTest, ALongerForeignListIsNotTrimmedAndItsForeignNamesDeleteNothing) {
    engine::ValueVector foreign;
    // Eight names from START - 100 to START - 93, all earlier than the clock, so none can equal
    // the name of the new save.
    for (int i = 0; i < 8; ++i) {
        foreign.emplace_back(nameAt(START - 100 + i));
    }
    // The list must be on disk before the first getInstance() of the test, because the store reads
    // it when it is created.
    files->writeValueVectorToFile(foreign, folder + NecklaceDataManager::STORE_FILE);
    NecklaceDataManager* store = NecklaceDataManager::getInstance();
    EXPECT_EQ(store->getCustomNecklaceCount(), 8);
    store->saveCustomNecklace(newPicture());
    EXPECT_EQ(store->getCustomNecklaceCount(), 9) << "only a list of exactly six drops its oldest";
    EXPECT_EQ(listFile().size(), 9u);

    // A list of six whose oldest entry names a file this store did not make: the entry goes, the file stays.
    NecklaceDataManager::destroyInstance();
    files->writeStringToFile("keep", folder + "outside.txt");
    // The foreign name stands first, in the oldest place, and START - 9 to START - 5 follow, which
    // makes exactly six. The next save must therefore drop "outside.txt" and leave START - 9 at
    // the front.
    engine::ValueVector six{engine::Value("outside.txt")};
    for (int i = 1; i < 6; ++i) {
        six.emplace_back(nameAt(START - 10 + i));
    }
    files->writeValueVectorToFile(six, folder + NecklaceDataManager::STORE_FILE);
    engine::Clock::advance(1.0);
    NecklaceDataManager::getInstance()->saveCustomNecklace(newPicture());
    EXPECT_EQ(NecklaceDataManager::getInstance()->getCustomNecklaceCount(), 6);
    EXPECT_EQ(NecklaceDataManager::getInstance()->getNecklaceSourceDatas().front(), nameAt(START - 9));
    EXPECT_TRUE(files->isFileExist(folder + "outside.txt"));
}

TEST_F(NecklaceDataManagerTest, TheIconCaptureIsASmoothSquareOfTheNode) {
    engine::LayerColor* red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 100);
    // The node is 100 x 100, yet the captured picture must measure 210 x 210: its size does not
    // follow the node's size in points.
    engine::RenderTexture* icon = NecklaceDataManager::captureIconImage(red);
    ASSERT_NE(icon, nullptr);
    engine::Image* picture = engine.readRenderTexture(icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 210);
    EXPECT_EQ(picture->getHeight(), 210);
}

}  // namespace
