#include "core/editing_core.h"

#include "core/edit_rules.h"
#include "platform/actions.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "render/look.h"
#include "render/swatch_panel.h"
#include "render/tracker.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tintorello {
namespace {

constexpr int kEditWidth = 32;
constexpr int kRowHeight = 21;
constexpr int kSliderLeft = 71;
constexpr int kSliderWidth = 136;
constexpr int kBrightnessWidth = 133;

QLabel *makeLabel(QWidget *panel, const char *name, const QString &caption, int y, int width = 30)
{
    auto *label = new QLabel(caption, panel);
    label->setObjectName(name);
    label->setGeometry(4, y, width, kRowHeight);
    return label;
}

int clampToLimit(int value, int limit)
{
    return std::clamp(value, 0, limit);
}

// A menu opening over the window, or another window becoming active, takes
// the focus only for a while: the user has not left the edit, and a text
// being typed (or about to be pasted from that menu) must stay as it is.
bool leavesTheEdit(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

EditingCore::EditingCore(QWidget *window, TSwatchPanel &swatchPanel, platform::Dialogs &dialogsToUse)
    : QObject(window), swatch(swatchPanel), dialogs(dialogsToUse), randomColors(std::random_device{}())
{
    buildRGBPanel(window);
    buildHSVPanel(window);
    buildButtonsPanel(window);
    buildActions(window);
    connect(edtAlpha, &QLineEdit::textChanged, this, &EditingCore::edtAlphaChange);
    enablechanges();
}

EditingCore::~EditingCore() = default;

QLineEdit *EditingCore::makeChannelEdit(QWidget *panel, const char *name, int y, int limit)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setGeometry(36, y, kEditWidth, kRowHeight);
    edit->setMaxLength(3);
    edit->setAlignment(Qt::AlignCenter);
    edit->setProperty("limit", limit);
    edit->setValidator(new ChannelNumberOnly(edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    edit->installEventFilter(this);
    return edit;
}

TJvTracker *EditingCore::makeSlider(QWidget *panel, const char *name, int channel, int maximum, int x, int y, int width)
{
    auto *slider = new TJvTracker(panel);
    slider->setObjectName(name);
    slider->setGeometry(x, y, width, kRowHeight);
    slider->setMaximum(maximum);
    slider->setChannel(static_cast<TRGBChannel>(channel));
    slider->setBackColor(look::kPanel);
    slider->setBorderColor(look::kSliderBorder);
    slider->setThumbColor(look::kSliderThumb);
    slider->setThumbWidth(10);
    slider->setTrackHeight(8);
    slider->setShowCaption(false);
    return slider;
}

void EditingCore::buildRGBPanel(QWidget *window)
{
    pnlRGB = look::makePanel(window, "pnlRGB", QRect(101, 3, 208, 106));
    makeLabel(pnlRGB, "lblRed", "R", 8);
    makeLabel(pnlRGB, "lblGreen", "G", 32);
    makeLabel(pnlRGB, "lblBlue", "B", 57);
    lblAlpha = makeLabel(pnlRGB, "lblAlpha", "Alpha", 81, 66);
    edtRed = makeChannelEdit(pnlRGB, "edtRed", 8, 255);
    edtGreen = makeChannelEdit(pnlRGB, "edtGreen", 32, 255);
    edtBlue = makeChannelEdit(pnlRGB, "edtBlue", 57, 255);
    edtAlpha = makeChannelEdit(pnlRGB, "edtAlpha", 81, 255);
    edtAlpha->setText("255");
    scrollbarred = makeSlider(pnlRGB, "scrollbarred", 0, 255, kSliderLeft, 8, kSliderWidth);
    scrollbarGreen = makeSlider(pnlRGB, "scrollbarGreen", 1, 255, kSliderLeft, 32, kSliderWidth);
    scrollbarBlue = makeSlider(pnlRGB, "scrollbarBlue", 2, 255, kSliderLeft, 57, kSliderWidth);
    scrollbarBrightness = makeSlider(pnlRGB, "scrollbarBrightness", 3, 255, kSliderLeft, 81, kBrightnessWidth);
    scrollbarBrightness->setValue(40);
    scrollbarAlpha = makeSlider(pnlRGB, "scrollbarAlpha", 4, 255, kSliderLeft, 81, kSliderWidth);
    scrollbarAlpha->setValue(255);
}

void EditingCore::buildHSVPanel(QWidget *window)
{
    pnlHSV = look::makePanel(window, "pnlHSV", QRect(101, 111, 208, 81));
    makeLabel(pnlHSV, "lblHue", "H", 7);
    makeLabel(pnlHSV, "lblSaturation", "S", 32);
    makeLabel(pnlHSV, "lblValue", "V", 57);
    edtHue = makeChannelEdit(pnlHSV, "edtHue", 7, 360);
    edtSaturation = makeChannelEdit(pnlHSV, "edtSaturation", 32, 255);
    edtValue = makeChannelEdit(pnlHSV, "edtValue", 57, 255);
    scrollbarHue = makeSlider(pnlHSV, "scrollbarHue", 5, 360, kSliderLeft, 7, kSliderWidth);
    scrollbarSaturation = makeSlider(pnlHSV, "scrollbarSaturation", 6, 255, kSliderLeft, 32, kSliderWidth);
    scrollbarValue = makeSlider(pnlHSV, "scrollbarValue", 7, 255, kSliderLeft, 57, kSliderWidth);
}

void EditingCore::buildButtonsPanel(QWidget *window)
{
    pnlButtons = look::makePanel(window, "pnlButtons", QRect(311, 3, 65, 106));
    struct CommandButton {
        QPushButton *EditingCore::*field;
        const char *name;
        const char *caption;
        const char *hint;
        void (EditingCore::*handler)();
    };
    const CommandButton buttons[] = {
        {&EditingCore::btnInvert, "btnInvert", "反转", "反转颜色", &EditingCore::btnInvertClick},
        {&EditingCore::btnRandom, "btnRandom", "随机", "随机颜色", &EditingCore::btnRandomClick},
        {&EditingCore::btnDialog, "btnDialog", "颜色", "显示颜色对话框", &EditingCore::btnDialogClick},
    };
    int y = 4;
    for (const CommandButton &command : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(command.caption), pnlButtons);
        button->setObjectName(command.name);
        button->setToolTip(QString::fromUtf8(command.hint));
        button->setGeometry(4, y, 57, 23);
        connect(button, &QPushButton::clicked, this, command.handler);
        this->*command.field = button;
        y += 26;
    }
    btnUndo = look::makeIconButton(pnlButtons, "btnUndo", platform::undoIcon(), QStringLiteral("撤销颜色更改"),
                                   QRect(4, 80, 27, 23));
    btnRedo = look::makeIconButton(pnlButtons, "btnRedo", platform::redoIcon(), QStringLiteral("重做颜色更改"),
                                   QRect(34, 80, 27, 23));
    btnUndo->setEnabled(false); // nothing to undo or redo yet
    btnRedo->setEnabled(false);
    connect(btnUndo, &QToolButton::clicked, this, &EditingCore::UndoColorChange1Click);
    connect(btnRedo, &QToolButton::clicked, this, &EditingCore::RedoColorchange1Click);
}

void EditingCore::buildActions(QWidget *window)
{
    using platform::Check;
    UseAlphaChannels1 = platform::makeAction(this, "UseAlphaChannels1", QStringLiteral("使用 Alpha 通道"),
                                             alphamode ? Check::On : Check::Off);
    UndoColorChange1 = platform::makeAction(this, "UndoColorChange1", QStringLiteral("撤销颜色更改"), Check::None,
                                            QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoColorchange1 = platform::makeAction(this, "RedoColorchange1", QStringLiteral("重做颜色更改"), Check::None,
                                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    connect(UseAlphaChannels1, &QAction::triggered, this, &EditingCore::UseAlphaChannels1Click);
    connect(UndoColorChange1, &QAction::triggered, this, &EditingCore::UndoColorChange1Click);
    connect(RedoColorchange1, &QAction::triggered, this, &EditingCore::RedoColorchange1Click);

    // Shortcuts work wherever the focus is while the window is active.
    window->addAction(UndoColorChange1);
    window->addAction(RedoColorchange1);
}

TColor EditingCore::currentColor() const
{
    return swatch.Color();
}

int EditingCore::alpha() const
{
    return scrollbarAlpha->Value();
}

std::vector<TJvTracker *> EditingCore::sliders() const
{
    return {scrollbarred,   scrollbarGreen, scrollbarBlue,       scrollbarBrightness,
            scrollbarAlpha, scrollbarHue,   scrollbarSaturation, scrollbarValue};
}

void EditingCore::setAlphaFromCode(int value)
{
    scrollbarAlpha->setValue(value);
    QSignalBlocker keepColor(edtAlpha);
    edtAlpha->setText(QString::number(scrollbarAlpha->Value()));
}

// --- change suppression ---------------------------------------------------

void EditingCore::disablechanges()
{
    for (const auto &connection : editConnections)
        disconnect(connection);
    editConnections.clear();
    for (TJvTracker *slider : sliders())
        slider->setOnChangedValue(nullptr);
}

void EditingCore::enablechanges()
{
    disablechanges();
    for (QLineEdit *edit : {edtRed, edtGreen, edtBlue})
        editConnections.push_back(
            connect(edit, &QLineEdit::textChanged, this, [this] { UpdateColor(ChangeSource::RGBEdits); }));
    for (QLineEdit *edit : {edtHue, edtSaturation, edtValue})
        editConnections.push_back(
            connect(edit, &QLineEdit::textChanged, this, [this] { UpdateColor(ChangeSource::HSVEdits); }));

    auto handler = [](std::function<void()> f) { return [f](QObject *, int) { f(); }; };
    auto rgb = handler([this] { UpdateColor(ChangeSource::RGBSliders); });
    auto hueSaturation = handler([this] { UpdateColor(ChangeSource::HueSaturationSliders); });
    scrollbarred->setOnChangedValue(rgb);
    scrollbarGreen->setOnChangedValue(rgb);
    scrollbarBlue->setOnChangedValue(rgb);
    scrollbarBrightness->setOnChangedValue(handler([this] { ScrollBarBrightnessChange(); }));
    scrollbarAlpha->setOnChangedValue(handler([this] { ScrollBarAlphaChange(); }));
    scrollbarHue->setOnChangedValue(hueSaturation);
    scrollbarSaturation->setOnChangedValue(hueSaturation);
    scrollbarValue->setOnChangedValue(handler([this] { UpdateColor(ChangeSource::ValueSlider); }));
}

// --- synchronisation ------------------------------------------------------

void EditingCore::renderSwatch()
{
    const TColor c = currentColor();
    swatch.UpdatePanel(GetRValue(c), GetGValue(c), GetBValue(c), alpha());
}

// Reads three channel edits. A number past the edit's limits (possible
// while typing, or pasted) counts as the limit, so the colour never leaves
// 0..255; the edit itself is corrected when it is left.
std::array<int, 3> EditingCore::readEditNumbers(const std::array<QLineEdit *, 3> &edits)
{
    std::array<int, 3> values{};
    for (size_t i = 0; i < edits.size(); ++i)
        values[i] = clampToLimit(channelNumber(edits[i]->text()), edits[i]->property("limit").toInt());
    return values;
}

void EditingCore::UpdateColor(int ctype)
{
    lastcolor = currentColor();
    std::array<int, 3> v{};
    switch (ctype) {
    case ChangeSource::RGBEdits:
        v = readEditNumbers({edtRed, edtGreen, edtBlue});
        swatch.setColor(RGBToColor(v[0], v[1], v[2]));
        break;
    case ChangeSource::RGBSliders:
        swatch.setColor(RGBToColor(scrollbarred->Value(), scrollbarGreen->Value(), scrollbarBlue->Value()));
        break;
    case ChangeSource::HSVEdits:
    case ChangeSource::HueSaturationSliders:
    case ChangeSource::ValueSlider: {
        if (ctype == ChangeSource::HSVEdits)
            v = readEditNumbers({edtHue, edtSaturation, edtValue});
        else
            v = {scrollbarHue->Value(), scrollbarSaturation->Value(), scrollbarValue->Value()};
        const auto rgb = HSVToRGB(v[0], v[1], v[2]);
        if (!rgb)
            return;
        swatch.setColor(RGBToColor(rgb->R, rgb->G, rgb->B));
        break;
    }
    case ChangeSource::CodeTag:
        swatch.setColor(edtColorTag);
        break;
    default:
        break;
    }
    renderSwatch();
    disablechanges();
    updatevalues(ctype);
    enablechanges();
}

void EditingCore::writeHSV(double h, double s, double v, bool edits, bool sliders)
{
    const int hue = RoundHalfEven(h), saturation = RoundHalfEven(s), value = RoundHalfEven(v);
    if (edits) {
        edtHue->setText(QString::number(hue));
        edtSaturation->setText(QString::number(saturation));
        edtValue->setText(QString::number(value));
    }
    if (sliders) {
        scrollbarHue->setValue(hue);
        scrollbarSaturation->setValue(saturation);
        scrollbarValue->setValue(value);
    }
}

void EditingCore::updatevalues(int ctype)
{
    const TColor color = currentColor();
    if (ctype != ChangeSource::RGBEdits) {
        edtRed->setText(QString::number(GetRValue(color)));
        edtGreen->setText(QString::number(GetGValue(color)));
        edtBlue->setText(QString::number(GetBValue(color)));
    }
    // The RGB edits hold the colour's bytes now: either just written, or
    // typed by the user and read into the colour (limited to 0..255).
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (ctype != ChangeSource::RGBSliders) {
        scrollbarred->setValue(r);
        scrollbarGreen->setValue(g);
        scrollbarBlue->setValue(b);
    }
    scrollbarBrightness->setValue((r + g + b) / 3);

    switch (ctype) {
    case ChangeSource::HSVEdits: { // hue is kept while the change comes from HSV controls
        const std::array<int, 3> hsv = readEditNumbers({edtHue, edtSaturation, edtValue});
        writeHSV(hsv[0], hsv[1], hsv[2], false, true);
        break;
    }
    case ChangeSource::HueSaturationSliders:
    case ChangeSource::ValueSlider:
        writeHSV(scrollbarHue->Value(), scrollbarSaturation->Value(), scrollbarValue->Value(), true, false);
        break;
    default: {
        const HSV hsv = RGBToHSV(r, g, b);
        writeHSV(hsv.H, hsv.S, hsv.V, true, true);
        break;
    }
    }

    if (hooks_.selectNamedColor)
        hooks_.selectNamedColor(color);
    if (lastcolor != color || scrollbarSaturation->Value() == 0) {
        UpdateRGBRectangles();
        if (hooks_.updateCircle)
            hooks_.updateCircle();
    }
    if (hooks_.showColorCode)
        hooks_.showColorCode(color);
}

void EditingCore::UpdateRGBRectangles()
{
    const int r = scrollbarred->Value(), g = scrollbarGreen->Value(), b = scrollbarBlue->Value();
    for (TJvTracker *slider : {scrollbarred, scrollbarGreen, scrollbarBlue, scrollbarBrightness, scrollbarAlpha}) {
        slider->setBaseR(static_cast<std::uint8_t>(r));
        slider->setBaseG(static_cast<std::uint8_t>(g));
        slider->setBaseB(static_cast<std::uint8_t>(b));
        slider->update();
    }
    const int h = scrollbarHue->Value(), s = scrollbarSaturation->Value(), v = scrollbarValue->Value();
    for (TJvTracker *slider : {scrollbarHue, scrollbarSaturation, scrollbarValue}) {
        slider->setBaseH(static_cast<std::uint16_t>(h));
        slider->setBaseS(static_cast<std::uint8_t>(s));
        slider->setBaseV(static_cast<std::uint8_t>(v));
        slider->update();
    }
}

// --- channel handlers -----------------------------------------------------

void EditingCore::ScrollBarBrightnessChange()
{
    const std::array<TJvTracker *, 3> channels{scrollbarred, scrollbarGreen, scrollbarBlue};
    const int target = scrollbarBrightness->Value();
    disablechanges();
    const int avg = (channels[0]->Value() + channels[1]->Value() + channels[2]->Value()) / 3;
    // Channels that would pass a limit are refused by their slider and keep
    // their value, so the resulting mean may differ from the target.
    // n cannot be 0: a mean below the target implies a channel below 255,
    // a mean above it a channel above 0.
    auto spread = [&channels](int distance, int direction, auto movable) {
        const auto n = std::count_if(channels.begin(), channels.end(), movable);
        const int step = static_cast<int>(distance * (3.0 / static_cast<double>(n)));
        for (TJvTracker *channel : channels)
            if (movable(channel))
                channel->setValue(channel->Value() + direction * step);
    };
    if (avg < target)
        spread(target - avg, +1, [](TJvTracker *c) { return c->Value() < 255; });
    else if (avg > target)
        spread(avg - target, -1, [](TJvTracker *c) { return c->Value() > 0; });
    if (target == 0 || target == 255)
        for (TJvTracker *channel : channels)
            channel->setValue(target);
    enablechanges();
    UpdateColor(ChangeSource::RGBSliders);
}

void EditingCore::ScrollBarAlphaChange()
{
    edtAlpha->setText(QString::number(scrollbarAlpha->Value())); // runs edtAlphaChange
    UpdateColor(ChangeSource::RGBSliders);
}

void EditingCore::edtAlphaChange()
{
    scrollbarAlpha->setValue(channelNumber(edtAlpha->text())); // refused outside 0..255
    UpdateColor(ChangeSource::RGBEdits);
}

void EditingCore::normaliseEdit(QLineEdit *edit)
{
    const int limit = edit->property("limit").toInt();
    edit->setText(QString::number(clampToLimit(channelNumber(edit->text()), limit)));
}

bool EditingCore::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return false;
    // Only the digits 0-9 are typed into a channel edit, by keys or by an
    // input method; control keys (backspace, navigation) and shortcuts
    // (Ctrl+V pastes) pass.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        return !shortcut && !onlyDigitsTyped(key->text());
    }
    if (event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        if (onlyDigitsTyped(input->commitString()))
            return false;
        // The text being composed still has to be cleared from the edit.
        QInputMethodEvent withoutCommit(input->preeditString(), input->attributes());
        QCoreApplication::sendEvent(edit, &withoutCommit);
        return true;
    }
    if (event->type() == QEvent::FocusOut && leavesTheEdit(static_cast<QFocusEvent *>(event)->reason()))
        normaliseEdit(edit);
    return false;
}

void EditingCore::ChangeAlphaMode(bool isAlpha)
{
    alphamode = isAlpha;
    UseAlphaChannels1->setChecked(isAlpha);
    swatch.setAlphaMode(isAlpha);
    scrollbarBrightness->setVisible(!isAlpha);
    scrollbarAlpha->setVisible(isAlpha);
    edtAlpha->setVisible(isAlpha);
    lblAlpha->setText(isAlpha ? QStringLiteral("Alpha") : QStringLiteral("Brightness"));
    if (isAlpha)
        UpdateRGBRectangles();
}

// Runs after the action has toggled its own check mark.
void EditingCore::UseAlphaChannels1Click()
{
    ChangeAlphaMode(UseAlphaChannels1->isChecked());
    if (!alphamode)
        setAlphaFromCode(255);
    UpdateColor(ChangeSource::HueSaturationSliders);
}

// --- colour commands --------------------------------------------------------

void EditingCore::applyColor(TColor color)
{
    // Recording the previous colour makes the gradients follow every change,
    // also when the new colour equals an older one.
    lastcolor = currentColor();
    swatch.setColor(color);
    renderSwatch();
    disablechanges();
    updatevalues(ChangeSource::Direct);
    enablechanges();
}

void EditingCore::setnewcolorAndApply(TColor color)
{
    setnewcolor();
    applyColor(color);
}

void EditingCore::btnInvertClick()
{
    setnewcolorAndApply(InvertColor(currentColor()));
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        const QColor text = swatch.fontColor();
        swatch.setFontColor(QColor(255 - text.red(), 255 - text.green(), 255 - text.blue()));
        renderSwatch();
    }
}

void EditingCore::btnRandomClick()
{
    std::uniform_int_distribution<int> channel(0, 254);
    const int r = channel(randomColors), g = channel(randomColors), b = channel(randomColors);
    setnewcolorAndApply(RGBToColor(r, g, b));
}

void EditingCore::btnDialogClick()
{
    const TColor c = currentColor();
    const auto chosen = dialogs.askColor(pnlButtons->window(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    if (chosen)
        setnewcolorAndApply(RGBToColor(chosen->red(), chosen->green(), chosen->blue()));
}

// --- history ----------------------------------------------------------------

void EditingCore::updateHistoryButtons()
{
    btnUndo->setEnabled(!undoColors.empty());
    btnRedo->setEnabled(!redoColors.empty());
}

void EditingCore::setnewcolor()
{
    undoColors.pushIfDifferent(currentColor());
    btnUndo->setEnabled(!undoColors.empty());
}

void EditingCore::restoreUndoStack(const ColorStack &saved)
{
    undoColors = saved;
    updateHistoryButtons();
}

void EditingCore::setoldcolor()
{
    redoColors.pushIfDifferent(currentColor());
}

// Undo and redo: record the current colour on the other side, then go to
// the newest colour of this side.
void EditingCore::moveThroughHistory(ColorStack &source, void (EditingCore::*recordCurrent)())
{
    if (source.empty())
        return;
    (this->*recordCurrent)();
    const TColor target = source.pop();
    updateHistoryButtons();
    applyColor(target);
}

void EditingCore::UndoColorChange1Click()
{
    moveThroughHistory(undoColors, &EditingCore::setoldcolor);
}

void EditingCore::RedoColorchange1Click()
{
    moveThroughHistory(redoColors, &EditingCore::setnewcolor);
}

} // namespace tintorello
