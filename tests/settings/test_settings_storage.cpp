// The settings file on disk: where it is, and that a write replaces it
// whole or not at all.

#include "platform/settings_storage.h"
#include "settings/settings_location.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace tintorello {
namespace {

namespace fs = std::filesystem;

// Each test gets a new folder from mkdtemp; file names Tintorello.ini inside it, which SetUp does
// not create.
class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so pattern holds the created folder's
        // name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tintorello-settings.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = (folder / "Tintorello.ini").string();
    }
    void TearDown() override
    {
        // Owner permissions are added back to the folder before remove_all, so a test that takes
        // permissions away still leaves a folder that can be deleted.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    static void Write(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A path that ReadWholeFile gives no bytes for reads as "<absent>", which no test writes, so a
    // missing file shows plainly in a failed comparison.
    static std::string Read(const std::string &path) { return platform::ReadWholeFile(path).value_or("<absent>"); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    std::string file;
};

TEST_F(TemporaryFolder, LocatesTheFileBesideAWritableExecutableFolder)
{
    // Given a writable folder, the settings path is Tintorello.ini inside it.
    EXPECT_EQ(platform::LocateSettingsFile(folder.string()), file);
}

TEST_F(TemporaryFolder, ReplacesTheFileWholeKeepingItsPermissions)
{
    Write(file, "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(platform::ReplaceWholeFile(file, "new\r\n"));
    EXPECT_EQ(Read(file), "new\r\n");
    struct stat status {};
    ::stat(file.c_str(), &status);
    // Only the permission bits are compared; 07777 masks off the file-type bits of st_mode.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // A single entry shows that no extra file is left in the folder after the replacement.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Tintorello.ini"}) << "no temporary file stays behind";
}

TEST_F(TemporaryFolder, CreatesTheFileAndItsFolder)
{
    const std::string nested = (folder / "config" / "Tintorello" / "Tintorello.ini").string();
    // Both missing folder levels are created on the way to the file.
    ASSERT_TRUE(platform::ReplaceWholeFile(nested, "new"));
    EXPECT_EQ(Read(nested), "new");
}

// Whoever runs the program, root included.
TEST_F(TemporaryFolder, AFileWithoutWriteBitsIsNeverWritten)
{
    Write(file, "read-only");
    ::chmod(file.c_str(), 0444);
    // 0444 leaves no write bit for owner, group or others, which is what makes the file count as
    // write-protected.
    EXPECT_TRUE(platform::IsWriteProtected(file));
    EXPECT_FALSE(platform::ReplaceWholeFile(file, "new"));
    EXPECT_EQ(Read(file), "read-only");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Tintorello.ini"});
}

TEST_F(TemporaryFolder, AFolderThatCannotHoldTheFileFailsWithoutHarm)
{
    const std::string notAFolder = (folder / "plain-file").string();
    Write(notAFolder, "x");
    // The parent is a plain file, so no folder can be made there; the call reports failure and the
    // plain file keeps its content.
    EXPECT_FALSE(platform::ReplaceWholeFile(notAFolder + "/Tintorello.ini", "new"));
    EXPECT_EQ(Read(notAFolder), "x");
}

TEST_F(TemporaryFolder, AWriteInterruptedBeforeTheRenameLeavesTheOldFileAsItWas)
{
    const std::string old = "[Tintorello]\r\nuppercase=FALSE\r\n\r\n";
    Write(file, old);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The callback runs at the point the test name places before the rename; SIGKILL there lets no
    // cleanup run, and the parent then checks that the old file is untouched.
    EXPECT_EXIT(platform::ReplaceWholeFile(file, "[Tintorello]\r\n", [] { std::raise(SIGKILL); }),
                ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Read(file), old);
}

TEST_F(TemporaryFolder, AnAbsentFileReadsAsNothing)
{
    EXPECT_EQ(platform::ReadWholeFile(file), std::nullopt);
    // An absent file is not write-protected, so a first save may create it.
    EXPECT_FALSE(platform::IsWriteProtected(file));
}

} // namespace
} // namespace tintorello
