// tintorello-cli history: the colours last taken from the screen, newest
// first, as the program's menu shows them.

#include "cli/args.h"
#include "cli/commands.h"
#include "model/notation.h"
#include "model/palette_file.h"
#include "platform/regular_file.h"
#include "platform/settings_storage.h"
#include "settings/ini_file.h"
#include "settings/settings_table.h"

#include <array>
#include <filesystem>
#include <ostream>

namespace tintorello::cli {
namespace {

constexpr std::array<OptionSpec, 1> kHistoryOptions = {{{"--settings", true}}};

std::string_view refusalReason(const platform::FileContents &contents)
{
    switch (contents.refusal) {
    case platform::ReadRefusal::NotRegular:
        return "It is not a regular file.";
    case platform::ReadRefusal::TooLarge:
        return "It is too large to be a settings file.";
    default:
        return contents.reason;
    }
}

// Nothing there at all, as opposed to a file that cannot be read.
bool absent(const std::string &path)
{
    std::error_code error;
    const std::u8string name(path.begin(), path.end());
    return !std::filesystem::exists(std::filesystem::path(name), error) && !error;
}

} // namespace

int runHistory(Args args, std::ostream &out, std::ostream &err)
{
    const auto scanned = scanCommand("history", args, kHistoryOptions, 0);
    if (!scanned)
        return usageError(err, scanned.error());
    const std::string path =
        scanned->value("--settings").value_or(platform::LocateSettingsFile(platform::ExecutableFolder()));
    const platform::FileContents contents = platform::ReadRegularFile(path, platform::kLargestSettingsFile);
    if (contents.refusal == platform::ReadRefusal::CannotOpen && absent(path))
        return 0; // no settings yet: no picks
    if (contents.refusal != platform::ReadRefusal::None) {
        err << CannotOpenFileMessage(path, refusalReason(contents)) << '\n';
        return 1;
    }
    const IniFile file = IniFile::Parse(contents.bytes);
    Settings settings;
    ReadSettings(file, Owner::FormStorage, settings);
    ReadSettings(file, Owner::FormClose, settings);
    // The codes as the menu of recent picks shows them.
    const NotationIndex stored = NotationFromIndex(settings.notation);
    const NotationIndex notation = stored == NotationIndex::None ? NotationIndex::HTMLHex : stored;
    for (const TColor colour : settings.pickHistory)
        out << FormatColorCode(colour, notation, 255, settings.uppercase) << '\n';
    return 0;
}

} // namespace tintorello::cli
