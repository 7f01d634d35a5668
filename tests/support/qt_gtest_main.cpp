#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Widget tests run in a session of their own: a private home, settings,
// data, cache and runtime folder, and a session bus address that leads
// nowhere, so that nothing of the machine's own desktop session (its bus,
// portal, tray, session manager, theme or files) is read or activated.
// A test that needs a bus starts its own (private_session_bus.h).
void enterPrivateSession(const QTemporaryDir &session)
{
    const QDir root(session.path());
    for (const char *folder : {"home", "home/.config", "home/.local/share", "home/.cache", "runtime"})
        root.mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", root.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath("home/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", root.filePath("home/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", root.filePath("home/.cache").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", root.filePath("runtime").toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root.filePath("runtime/no-bus")).toLocal8Bit());
    for (const char *variable : {"SESSION_MANAGER", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        qunsetenv(variable);
}

} // namespace

int main(int argc, char **argv)
{
    // Test discovery runs this binary at build time to list its tests,
    // which needs neither a session nor Qt.
    const bool listing = std::any_of(argv, argv + argc, [](const char *arg) {
        return std::string_view(arg).starts_with("--gtest_list_tests");
    });
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    const QTemporaryDir session;
    if (!session.isValid()) {
        std::fprintf(stderr, "cannot make a private session folder\n");
        return 1;
    }
    enterPrivateSession(session);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
