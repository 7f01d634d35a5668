// Tintorello: reads the command line, keeps one running copy, shows the window.

#include "app/main_window.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "app/tray_closing.h"
#include "platform/dialogs.h"
#include "platform/session_bus.h"
#include "platform/session_end.h"
#include "platform/settings_storage.h"
#include "platform/single_instance.h"
#include "platform/translations.h"
#include "platform/window_stacking.h"
#include "render/look.h"

#include <QApplication>
#include <QTimer>

using namespace tintorello;

int main(int argc, char **argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    const StartupOptions options = ScanArguments(arguments);

    // Qt would act on options of its own (-platform, -display, -stylesheet,
    // -reverse ...); the program's arguments are only the ones scanned above.
    int qtArgumentCount = 1;
    char *qtArguments[] = {argv[0], nullptr};
    QApplication app(qtArgumentCount, qtArguments);
    QApplication::setApplicationName(QStringLiteral("Tintorello"));
    platform::keepWaitingDialogsInFront(app);

    platform::SingleInstance instance(QApplication::applicationFilePath());
    const auto ask = options.pick ? platform::SingleInstance::Ask::Pick : platform::SingleInstance::Ask::Raise;
    if (options.singleInstance && !options.noTray && !instance.claimOrAsk(ask))
        return 0;

    {
        // Loading the fonts keeps this thread busy for a while; the session
        // bus connection the first widget waits for is made meanwhile.
        platform::SessionBusWarmUp busConnection;
        // Menus, hints and dialogs are windows of their own and do not
        // inherit the main window's font; one font for all also spares Qt a
        // second font lookup at start-up.
        QApplication::setFont(look::uiFont(12));
    }
    // Written back when it goes, after the window has saved into it.
    SettingsFile settings(platform::LocateSettingsFile(QApplication::applicationDirPath().toStdString()));
    TfrmColorPick window(options, platform::standardDialogs(), &settings.image());
    if (!options.singleInstance && instance.anotherRunning())
        window.openBesideAnotherCopy(); // /multi: not exactly over the first window
    platform::EndRequests endRequests;
    QObject::connect(&endRequests, &platform::EndRequests::endRequested, &window, &TfrmColorPick::Exit1Click);
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &window, &TfrmColorPick::bringToFront);
    QObject::connect(&instance, &platform::SingleInstance::pickRequested, &window, &TfrmColorPick::pickFromScreen);
    // A window closed from the tray was hidden, and a hidden window's close
    // does not count as the last window closing: the program ends here.
    QObject::connect(&window, &TfrmColorPick::closedForGood, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.trayClosing().startUp(); // /autostart begins in the tray
    // Qt's dialogs and menus are made later, when asked for: the first paint need not wait for their texts.
    QTimer::singleShot(0, &app, platform::loadQtTranslations);
    return QApplication::exec();
}
