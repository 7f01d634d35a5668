// The settings file on disk on Windows (run under Wine by scripts/windows-check).

#include "platform/settings_storage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace tintorello::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder in the temporary directory, named by process id so that runs side
// by side do not share it; TearDown clears the file's attributes before removing the folder.
class WindowsSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tintorello-test-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // AReadOnlyFileIsLeftAlone leaves the file read-only, and Windows refuses to delete a
        // read-only file, so remove_all could not clear the folder without this.
        SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder);
    }
    fs::path file() const { return folder / "Tintorello.ini"; }

    fs::path folder;
};

TEST_F(WindowsSettingsFile, IsReplacedWholeAndReadBackByteForByte)
{
    const std::string first = "[Tintorello]\r\nlayout=2\r\n";
    // The explicit length 27 counts 14 bytes for the header line, 10 for the layout line and 3 for
    // "x=" plus 0x1A, so the contents end on the Ctrl+Z byte.
    const std::string second = std::string("[Tintorello]\r\nlayout=0\r\nx=\x1A\r\n", 27);
    ASSERT_TRUE(ReplaceWholeFile(file().string(), first));
    ASSERT_TRUE(ReplaceWholeFile(file().string(), second));
    EXPECT_EQ(ReadWholeFile(file().string()), second) << "no text-mode translation, no stop at Ctrl+Z";
    // Only the settings file itself may remain in the folder after two replacements.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(WindowsSettingsFile, AReadOnlyFileIsLeftAlone)
{
    ASSERT_TRUE(ReplaceWholeFile(file().string(), "old"));
    SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(IsWriteProtected(file().string()));
    EXPECT_FALSE(ReplaceWholeFile(file().string(), "new"));
    EXPECT_EQ(ReadWholeFile(file().string()), "old");
}

TEST_F(WindowsSettingsFile, LivesBesideAWritableExecutableFolder)
{
    // The folder was just made by SetUp, so it is writable, and the file is expected directly in
    // it, joined with a forward slash.
    EXPECT_EQ(LocateSettingsFile(folder.string()), folder.string() + "/Tintorello.ini");
}

} // namespace
} // namespace tintorello::platform
