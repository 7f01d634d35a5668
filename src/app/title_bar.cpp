#include "app/title_bar.h"

#include "platform/window_frame.h"

#include <QAction>
#include <QWidget>

namespace tintorello {

TTitleBar::TTitleBar(QWidget *mainWindow, QAction *ShowHideTitlebar1)
    : QObject(mainWindow), window(mainWindow), item(ShowHideTitlebar1)
{
    // The mark follows the title bar, not Qt's own flip of the check item.
    connect(item, &QAction::triggered, this, &TTitleBar::ShowHideTitlebar1Click);
}

void TTitleBar::restoreShowTitle(bool shown)
{
    showtitle = shown;
    if (!shown)
        HideTitlebar();
}

// The caption goes and the window's outer height shrinks by it; doing it
// twice changes nothing more.
void TTitleBar::HideTitlebar()
{
    platform::setCaptionShown(window, false);
    item->setChecked(false);
}

void TTitleBar::ShowTitlebar()
{
    platform::setCaptionShown(window, true);
    item->setChecked(true);
}

void TTitleBar::ShowHideTitlebar1Click()
{
    if (showtitle)
        HideTitlebar();
    else
        ShowTitlebar();
    showtitle = !showtitle;
}

} // namespace tintorello
