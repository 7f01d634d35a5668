#pragma once
// Named menu commands, created the same way by every subsystem.

#include <QAction>
#include <QKeySequence>
#include <QString>

namespace tintorello::platform {

enum class Check { None, Off, On };

inline QAction *makeAction(QObject *owner, const char *name, const QString &caption, Check check = Check::None,
                           const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setCheckable(check != Check::None);
    action->setChecked(check == Check::On);
    action->setShortcut(shortcut);
    return action;
}

} // namespace tintorello::platform
