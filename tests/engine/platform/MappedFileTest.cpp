// Mapped files and file identities, on real files in a temporary folder: the bytes are the file's, an empty
// file has none, what cannot be opened says why, and one file under two names is one identity while a file
// written anew is another.
#include "engine/platform/MappedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/platform/PlatformFixtures.h"

namespace engine {
namespace {

TEST(MappedFile, HoldsTheFilesBytesForAsLongAsItLives) {
    test::TempFolder folder;
    std::string text(100000, 'x');
    text[0] = 'a';
    text.back() = 'z';
    const std::string path = folder.write("big.bin", text);
    std::shared_ptr<const MappedFile> file = MappedFile::open(path);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isMapped());
    ASSERT_EQ(file->size(), text.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()), text);
    std::filesystem::remove(path);  // the mapping keeps the bytes of a file removed under it
    EXPECT_EQ(file->data()[file->size() - 1], 'z');
    EXPECT_EQ(file->getIdentity().size, int64_t(text.size()));
}

TEST(MappedFile, AnEmptyFileHasNoBytesAndWhatCannotBeOpenedSaysWhy) {
    test::TempFolder folder;
    std::shared_ptr<const MappedFile> empty = MappedFile::open(folder.write("empty.bin", ""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(empty->data(), nullptr);
    for (const std::string& path : {folder / "missing.bin", folder.path()}) {
        std::string error;
        EXPECT_EQ(MappedFile::open(path, &error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST(FileIdentity, OneFileUnderTwoNamesIsOneAndAFileWrittenAnewIsAnother) {
    test::TempFolder folder;
    const std::string path = folder.write("font.ttf", "first contents");
    std::filesystem::create_symlink(path, folder / "link.ttf");
    const FileIdentity identity = FileIdentity::of(path);
    ASSERT_TRUE(identity.isValid());
    EXPECT_EQ(FileIdentity::of(folder / "link.ttf"), identity);
    EXPECT_EQ(FileIdentity::of(folder.path() + "/./font.ttf"), identity);
    EXPECT_EQ(MappedFile::open(folder / "link.ttf")->getIdentity(), identity);

    folder.write("font.ttf", "other, longer contents");
    EXPECT_NE(FileIdentity::of(path), identity);
    EXPECT_FALSE(FileIdentity::of(folder / "missing.ttf").isValid());
    EXPECT_FALSE(FileIdentity::of(folder.path()).isValid()) << "a folder is no file";
}

}  // namespace
}  // namespace engine
