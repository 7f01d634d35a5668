#pragma once
// The colour swatch: the large frame showing the current colour, optionally
// with a line of sample text and, for a translucent colour, a checkerboard
// behind it. ComposeSwatch is the pure picture; TSwatchPanel owns the swatch
// widgets, the text settings and the text commands, and shows the colour
// state's colour and alpha.

#include "core/color_state.h"
#include "model/colour.h"
#include "settings/settings_part.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace tintorello {

namespace platform {
class Dialogs;
}

class SwatchImage;

inline constexpr TColor kDesignSwatchColor = 14772545; // RGB 65, 105, 225
inline constexpr int kDesignSwatchWidth = 96;
inline constexpr int kDesignSwatchHeight = 106;
inline const QString kDefaultSwatchCaption = QStringLiteral("Tintorello");

// Bold 13 px in the window's Latin sans.
QFont DefaultSwatchFont();

// Everything the swatch picture depends on.
struct SwatchLook {
    QSize size;
    TColor color = kDesignSwatchColor;
    int alpha = 255; // 0 transparent .. 255 opaque
    bool alphaMode = true;
    bool useText = true;
    QString caption;
    QFont font;
    QColor textColor = Qt::black;
    qreal ratio = 1; // device pixels per logical pixel
    friend bool operator==(const SwatchLook &, const SwatchLook &) = default;
};

// The swatch picture at look.size logical pixels, composed at device pixels
// (look.ratio), so its text is as sharp as the screen allows. Below alpha 255
// the colour is blended over a checkerboard of 10 logical px cells carrying a
// second copy of the text; the text's top edge is placed at a fraction of the
// picture's width (a third or half of it, two thirds for the copy behind).
QImage ComposeSwatch(const SwatchLook &look);

class TSwatchPanel : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // pnlColor becomes a child of parent; the swatch follows state.
    TSwatchPanel(QWidget *parent, const ColorState &state, platform::Dialogs &dialogs);
    ~TSwatchPanel() override;

    QFrame *pnlColor() const { return m_pnlColor; }
    QWidget *imgPanel() const;
    QMenu *pupColorPanel() const { return m_pupColorPanel; }
    // The two items of the main menu's text submenu; the window adds them to its menu.
    QAction *UseText() const { return m_UseText; }
    QAction *ChangeFont1() const { return m_ChangeFont1; }
    // The picture at the image's present size.
    const QImage &picture() const;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QFont Font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color) { m_fontColor = color; }
    // The text colour, shown at once.
    void setTextColor(const QColor &color);
    bool alphaMode() const { return m_alphaMode; }
    void setAlphaMode(bool on);
    // Both check marks, without the other effects of UseTextClick (for restoring settings).
    bool useText() const { return m_useText; }
    void setUseText(bool on);

    // Draws the swatch again, for the present colour, text and screen.
    void redraw();
    void invertTextColor();

    void UseTextClick();
    void ChangeText1Click();
    void ChangeFont1Click();
    void setTextcolortoWhite1Click();
    void setTextcolortoBlack1Click();
    void setTextColortoContrastColor1Click();
    void setTextcolortotheinverseoftheBGcolor1Click();

    // The text switch, font and text (swatch_settings.cpp).
    void storeSettings(Settings &settings) const override;
    void restoreStoredProperties(const Settings &settings) override;

signals:
    // The text was switched on or off.
    void useTextChanged(bool on);

protected:
    // The swatch's hint: the contrast of the colour, made when asked for.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void setTextColorAndRedraw(TColor color);
    void fitImageToPanel();
    void followPanelSize();

    const ColorState &m_state;
    platform::Dialogs &m_dialogs;
    // What the font's file entries say that the toolkit's font cannot hold
    // (character set, orientation, pitch, quality): kept as read.
    SwatchFontRecord m_fontAsRead;
    // The font and its colour as the file set them: while they stay so, the
    // file's entries are written back as they were read (a system colour
    // name, a height the toolkit cannot use).
    struct ShownFont {
        QFont font;
        QColor color;
    };
    std::optional<ShownFont> m_fontShownAsRead;

    QString m_caption = kDefaultSwatchCaption;
    QFont m_font = DefaultSwatchFont();
    QColor m_fontColor = Qt::black;
    bool m_alphaMode = true;
    bool m_useText = true;

    QPointer<QFrame> m_pnlColor;
    SwatchImage *m_imgPanel = nullptr;
    QMenu *m_pupColorPanel = nullptr;
    QAction *m_UseText = nullptr;
    QAction *m_UseTextinColorFrame1 = nullptr;
    QAction *m_ChangeFont1 = nullptr;
};

} // namespace tintorello
