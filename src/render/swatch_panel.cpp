#include "render/swatch_panel.h"

#include "platform/actions.h"
#include "platform/dialogs.h"
#include "render/contrast_hint.h"
#include "render/look.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

namespace tintorello {

// imgPanel: paints the swatch picture. The picture is composed when it is
// next needed (painted or asked for) at the widget's size and device pixels,
// so a change of size or screen shows a fresh picture, and changes made
// before the window is on screen or between two paints compose nothing.
class SwatchImage final : public QWidget {
public:
    // Every pixel comes from the picture: nothing behind it is painted.
    explicit SwatchImage(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Null until a look has been given.
    const QImage &picture() const
    {
        if (m_hasLook && (m_stale || m_look.size != size() || m_look.ratio != devicePixelRatioF())) {
            m_look.size = size();
            m_look.ratio = devicePixelRatioF();
            m_picture = ComposeSwatch(m_look);
            m_stale = false;
        }
        return m_picture;
    }
    void setLook(SwatchLook look)
    {
        look.size = m_look.size;
        look.ratio = m_look.ratio;
        if (m_hasLook && look == m_look)
            return;
        m_look = std::move(look);
        m_hasLook = true;
        m_stale = true;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), picture());
    }

private:
    mutable SwatchLook m_look;
    mutable QImage m_picture;
    mutable bool m_stale = false;
    bool m_hasLook = false;
};

// The swatch frame tells its owner when it is resized, so the picture can
// follow at once.
class SwatchFrame final : public QFrame {
public:
    SwatchFrame(QWidget *parent, std::function<void()> resized) : QFrame(parent), onResized(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        onResized();
    }

private:
    std::function<void()> onResized;
};

namespace {

constexpr int kCheckerCell = 10;
constexpr int kCheckerLight = 255;
constexpr int kCheckerDarkOpaque = 192;
constexpr int kOpaque = 255;
// Top edge of the text as a fraction of the picture's width (not its height).
constexpr double kUpperTextRow = 0.33;
constexpr double kMiddleTextRow = 0.5;
constexpr double kLowerTextRow = 0.66;
constexpr int kTextRowLift = 5;

QColor ToQColor(TColor color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

QRgb Grey(int level)
{
    return qRgb(level, level, level);
}

// The dark cells fade with the alpha before the blend fades them again, so
// half-transparent colours sit on a deeper checkerboard than a plain blend.
int CheckerDark(int alpha)
{
    return kCheckerDarkOpaque - RoundHalfEven(alpha * static_cast<double>(kCheckerDarkOpaque) / kOpaque);
}

// An image of the look's logical size at its device pixels.
QImage DeviceImage(const SwatchLook &look)
{
    QImage image(look.size * look.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(look.ratio);
    return image;
}

// Cells of 10 logical pixels, the top-left one dark.
QImage Checkerboard(const SwatchLook &look, int dark)
{
    QImage board = DeviceImage(look);
    const qreal cell = kCheckerCell * look.ratio;
    for (int y = 0; y < board.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(board.scanLine(y));
        const int band = static_cast<int>(y / cell);
        for (int x = 0; x < board.width(); ++x)
            line[x] = (static_cast<int>(x / cell) + band) % 2 != 0 ? Grey(kCheckerLight) : Grey(dark);
    }
    return board;
}

// Every channel of under becomes over·(255 − alpha)/255 + under·alpha/255,
// rounded to nearest. The exact value is a multiple of 1/255, an odd
// denominator, so it is never a half and needs no tie rule.
int BlendChannel(int over, int under, int alpha)
{
    return (over * (kOpaque - alpha) + under * alpha + 127) / kOpaque;
}

void BlendOver(QImage &under, const QImage &over, int alpha)
{
    for (int y = 0; y < under.height(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(under.scanLine(y));
        const auto *src = reinterpret_cast<const QRgb *>(over.constScanLine(y));
        for (int x = 0; x < under.width(); ++x)
            dst[x] = qRgb(BlendChannel(qRed(src[x]), qRed(dst[x]), alpha),
                          BlendChannel(qGreen(src[x]), qGreen(dst[x]), alpha),
                          BlendChannel(qBlue(src[x]), qBlue(dst[x]), alpha));
    }
}

// The caption laid out once per text and font: shaping it is the costliest
// part of composing a swatch, which a drag does at every step. Every swatch
// image has the same resolution, so one layout serves them all.
struct CaptionGlyphs {
    QString text;
    QFont font;
    QList<QGlyphRun> runs;
    qreal lift = 0; // from the runs' baseline to the font's own, which places the text
    int advance = 0;
};

const CaptionGlyphs &captionGlyphs(QImage &image, const QString &text, const QFont &font)
{
    static CaptionGlyphs laidOut;
    if (!laidOut.runs.isEmpty() && laidOut.text == text && laidOut.font == font)
        return laidOut;
    QTextLayout layout(text, font, &image);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetrics metrics(font, &image);
    laidOut = {text, font, layout.glyphRuns(), metrics.ascent() - line.ascent(), metrics.horizontalAdvance(text)};
    return laidOut;
}

// Centred horizontally; widthFraction places the text's top edge. Placed in
// logical pixels; the painter draws the glyphs at the image's device pixels.
void DrawCaption(QImage &image, const SwatchLook &look, double widthFraction)
{
    const CaptionGlyphs &caption = captionGlyphs(image, look.caption, look.font);
    QPainter painter(&image);
    painter.setPen(look.textColor);
    const int width = look.size.width();
    const int left = RoundHalfEven((width - caption.advance) / 2.0);
    const int top = RoundHalfEven(width * widthFraction) - kTextRowLift;
    const QPointF origin(left, top + caption.lift);
    for (const QGlyphRun &run : caption.runs)
        painter.drawGlyphRun(origin, run);
}

} // namespace

QFont DefaultSwatchFont()
{
    return look::uiFont(13, true);
}

QImage ComposeSwatch(const SwatchLook &look)
{
    if (look.size.isEmpty())
        return {};
    QImage swatch = DeviceImage(look);
    swatch.fill(ToQColor(look.color));
    const bool showText = look.useText && !look.caption.isEmpty();
    if (look.alpha < kOpaque) {
        QImage board = Checkerboard(look, CheckerDark(look.alpha));
        if (showText)
            DrawCaption(board, look, kLowerTextRow);
        BlendOver(swatch, board, look.alpha);
    }
    if (showText)
        DrawCaption(swatch, look, look.alphaMode ? kUpperTextRow : kMiddleTextRow);
    return swatch;
}

namespace {

struct MenuCommand {
    const char *name;
    const char *caption; // nullptr: a separator
    void (TSwatchPanel::*handler)();
    bool checkItem; // check items start checked
};

constexpr MenuCommand kPopupCommands[] = {
    {"setTextcolortoWhite1", "将文本颜色设置为白色", &TSwatchPanel::setTextcolortoWhite1Click, false},
    {"setTextcolortoBlack1", "将文本颜色设置为黑色", &TSwatchPanel::setTextcolortoBlack1Click, false},
    {"setTextColortoContrastColor1", "将文本颜色设置为对比色", &TSwatchPanel::setTextColortoContrastColor1Click, false},
    {"setTextcolortotheinverseoftheBGcolor1", "将文本颜色设置为背景色的反色",
     &TSwatchPanel::setTextcolortotheinverseoftheBGcolor1Click, false},
    {"N13", nullptr, nullptr, false},
    {"UseTextinColorFrame1", "在彩色边框中使用文本", &TSwatchPanel::UseTextClick, true},
    {"ChangeFont2", "更改字体", &TSwatchPanel::ChangeFont1Click, false},
    {"ChangeText1", "更改文本", &TSwatchPanel::ChangeText1Click, false},
};
constexpr MenuCommand kUseTextCommand{"UseText", "在彩色边框中使用文本", &TSwatchPanel::UseTextClick, true};
constexpr MenuCommand kChangeFontCommand{"ChangeFont1", "更改字体", &TSwatchPanel::ChangeFont1Click, false};

QAction *MakeAction(const MenuCommand &command, QObject *owner, TSwatchPanel *panel)
{
    auto *action = platform::makeAction(owner, command.name, QString::fromUtf8(command.caption),
                                        command.checkItem ? platform::Check::On : platform::Check::None);
    QObject::connect(action, &QAction::triggered, panel, command.handler);
    return action;
}

} // namespace

TSwatchPanel::TSwatchPanel(QWidget *parent, const ColorState &state, platform::Dialogs &dialogs)
    : m_state(state), m_dialogs(dialogs), m_pnlColor(new SwatchFrame(parent, [this] { followPanelSize(); }))
{
    m_pnlColor->setObjectName(QStringLiteral("pnlColor"));
    m_pnlColor->setFrameShape(QFrame::NoFrame);
    m_pnlColor->resize(kDesignSwatchWidth, kDesignSwatchHeight);

    m_imgPanel = new SwatchImage(m_pnlColor);
    m_imgPanel->setObjectName(QStringLiteral("imgPanel"));
    fitImageToPanel();

    buildMenus();
    redraw();
    connect(&m_state, &ColorState::changed, this, &TSwatchPanel::redraw);
    m_imgPanel->installEventFilter(this);
}

bool TSwatchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_imgPanel || event->type() != QEvent::ToolTip)
        return false;
    const QColor text = m_fontColor;
    const QString hint = ContrastHintText(m_state.color(), m_alphaMode ? m_state.alpha() : 255,
                                          RGBToColor(text.red(), text.green(), text.blue()));
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, m_imgPanel);
    return true;
}

TSwatchPanel::~TSwatchPanel()
{
    // The parent widget may have taken the swatch with it already.
    delete m_pnlColor.data();
}

QWidget *TSwatchPanel::imgPanel() const
{
    return m_imgPanel;
}

const QImage &TSwatchPanel::picture() const
{
    return m_imgPanel->picture();
}

void TSwatchPanel::buildMenus()
{
    m_pupColorPanel = new QMenu(m_pnlColor);
    m_pupColorPanel->setObjectName(QStringLiteral("pupColorPanel"));
    for (const MenuCommand &command : kPopupCommands) {
        if (command.caption == nullptr) {
            m_pupColorPanel->addSeparator()->setObjectName(QString::fromLatin1(command.name));
            continue;
        }
        QAction *action = MakeAction(command, m_pupColorPanel, this);
        m_pupColorPanel->addAction(action);
        if (command.handler == &TSwatchPanel::UseTextClick)
            m_UseTextinColorFrame1 = action;
    }
    m_UseText = MakeAction(kUseTextCommand, this, this);
    m_ChangeFont1 = MakeAction(kChangeFontCommand, this, this);

    m_imgPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_imgPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pupColorPanel->popup(m_imgPanel->mapToGlobal(pos)); });
}

void TSwatchPanel::setUseText(bool on)
{
    const bool changed = on != m_useText;
    m_useText = on;
    m_UseText->setChecked(on);
    m_UseTextinColorFrame1->setChecked(on);
    if (changed)
        emit useTextChanged(on);
}

void TSwatchPanel::fitImageToPanel()
{
    m_imgPanel->setGeometry(m_pnlColor->rect());
}

void TSwatchPanel::setAlphaMode(bool on)
{
    m_alphaMode = on;
    redraw();
}

void TSwatchPanel::redraw()
{
    fitImageToPanel();
    m_imgPanel->setLook(SwatchLook{m_imgPanel->size(), m_state.color(), m_state.alpha(), m_alphaMode, m_useText,
                                   m_caption, m_font, m_fontColor});
}

void TSwatchPanel::invertTextColor()
{
    setTextColor(QColor(255 - m_fontColor.red(), 255 - m_fontColor.green(), 255 - m_fontColor.blue()));
}

// A resized panel (layout or screen change) must not show a stretched or
// cut picture until the next colour change: the image follows the panel and
// its picture is composed anew at the new size when painted.
void TSwatchPanel::followPanelSize()
{
    if (m_imgPanel) // not while still being built
        fitImageToPanel();
}

// Qt's check items flip themselves before they report the click; the mark is
// set again here from our own state so both menus always agree.
void TSwatchPanel::UseTextClick()
{
    setUseText(!m_useText);
    // Switching the text on brings back the default text, not the user's.
    m_caption = m_useText ? kDefaultSwatchCaption : QString();
    redraw();
}

void TSwatchPanel::ChangeText1Click()
{
    m_caption =
        m_dialogs.askText(m_pnlColor, QStringLiteral("Tintorello"), QStringLiteral("请输入您的显示文本"), m_caption)
            .value_or(m_caption);
    redraw();
}

// Qt's font dialog offers no colour, so the text colour stays as it is.
void TSwatchPanel::ChangeFont1Click()
{
    if (std::optional<QFont> font = m_dialogs.askFont(m_pnlColor, m_font))
        m_font = *font;
    redraw();
}

void TSwatchPanel::setTextColor(const QColor &color)
{
    m_fontColor = color;
    redraw();
}

void TSwatchPanel::setTextColorAndRedraw(TColor color)
{
    setTextColor(ToQColor(color));
}

void TSwatchPanel::setTextcolortoWhite1Click()
{
    setTextColorAndRedraw(RGBToColor(255, 255, 255));
}

void TSwatchPanel::setTextcolortoBlack1Click()
{
    setTextColorAndRedraw(RGBToColor(0, 0, 0));
}

void TSwatchPanel::setTextColortoContrastColor1Click()
{
    setTextColorAndRedraw(ContrastColor(m_state.color()));
}

void TSwatchPanel::setTextcolortotheinverseoftheBGcolor1Click()
{
    setTextColorAndRedraw(InvertColor(m_state.color()));
}

} // namespace tintorello
