#pragma once
// The window's colours and fonts, shared by every panel.

#include "platform/fonts.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QStringList>
#include <QToolButton>

namespace tintorello::look {

inline const QColor kWindowBackground{103, 103, 103}; // shows as lines between panels
inline const QColor kPanel{200, 200, 200};            // the classic scroll-bar grey
inline const QColor kSurfacePanel{204, 204, 204};
inline const QColor kSliderBorder{128, 128, 128};
inline const QColor kSliderThumb{128, 128, 128};

// The window's text: a Latin sans, with CJK families for the Chinese
// captions (see platform::uiFontFamilies).
inline QFont uiFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies(platform::uiFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A flat panel in one colour; the window's background between panels shows
// as separating lines.
inline QFrame *makePanel(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour = kPanel)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// A flat button showing an icon, with its hint.
inline QToolButton *makeIconButton(QWidget *parent, const char *name, const QIcon &icon, const QString &hint,
                                   const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setGeometry(geometry);
    button->setAutoRaise(true);
    return button;
}

} // namespace tintorello::look
