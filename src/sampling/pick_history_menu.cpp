/*
 * Binds a PickHistory to a submenu. The menu is rebuilt from picks.colors() on each aboutToShow; a
 * colour item hands its colour to state.choose, and the clear item empties the history.
 * takeCurrentColor records state.color(), and the settings calls copy the list to and from
 * Settings::pickHistory.
 */
#include "sampling/pick_history_menu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace tintorello {
namespace {

// A square of the colour in a thin dark border, at the menu's device pixels.
QIcon swatchIcon(TColor color, qreal ratio)
{
    constexpr int kSide = 16;
    // The pixmap is sized in device pixels with its ratio set, so at ratio 2 it is 32×32 yet shows
    // 16 logical pixels sharp.
    QPixmap swatch(QSize(kSide, kSide) * ratio);
    swatch.setDevicePixelRatio(ratio);
    swatch.fill(QColor(64, 64, 64));
    // The colour fills the inner 14×14, leaving a 1-pixel grey border; the temporary painter ends
    // with the statement, before the icon copies the pixmap.
    QPainter(&swatch).fillRect(QRect(1, 1, kSide - 2, kSide - 2), QColor(redOf(color), greenOf(color), blueOf(color)));
    return QIcon(swatch);
}

} // namespace

TPickHistoryMenu::TPickHistoryMenu(QMenu *submenu, ColorState &colorState, CodeOf codes)
    : QObject(submenu), menu(submenu), state(colorState), codeOf(std::move(codes))
{
    connect(menu, &QMenu::aboutToShow, this, &TPickHistoryMenu::fill);
}

void TPickHistoryMenu::takeCurrentColor()
{
    picks.take(state.color());
}

void TPickHistoryMenu::fill()
{
    // Clearing drops the previous opening's actions along with their connections.
    menu->clear();
    for (const TColor color : picks.colors()) {
        QAction *item = menu->addAction(swatchIcon(color, menu->devicePixelRatioF()), codeOf(color));
        // The colour is captured by value, so each item keeps its own.
        connect(item, &QAction::triggered, this, [this, color] { state.choose(color); });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(QStringLiteral("清除"));
    // The item is disabled when there is nothing to clear.
    clear->setEnabled(!picks.empty());
    connect(clear, &QAction::triggered, this, [this] { picks.clear(); });
}

void TPickHistoryMenu::storeSettings(Settings &settings) const
{
    settings.pickHistory = picks.colors();
}

void TPickHistoryMenu::restoreExtraKeys(const Settings &settings)
{
    picks = PickHistory(settings.pickHistory);
}

} // namespace tintorello
