/*
 * Builds the colour code panel (a notation box, a code edit, and Copy and Set buttons) and a menu
 * that mirrors the notations, and keeps the edit in step with the ColorState: each change of state
 * rewrites the code in the selected notation and case. Choosing a notation in the box or the menu
 * sets the box index, rewrites the code and emits notationChanged. Set parses the edit's text back
 * into a colour and alpha, after recording the old colour. The case flag, the notation and the
 * auto-copy check are written to and read from the settings.
 */
#include "core/code_box.h"

#include "core/edit_rules.h"
#include "platform/actions.h"
#include "platform/dialogs.h"
#include "render/edit_frame.h"
#include "render/look.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace tintorello {
namespace {

// The notation list opens wider than the box so that long captions fit.
// Its width is fixed on the list's own window (the popup container): the
// style would otherwise size it to the widest caption.
class NotationComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // With the box's 88 pixels this gives 88 * 1.4 = 123.2, rounded to 123.
        view()->window()->setFixedWidth(RoundHalfEven(width() * 1.4));
        QComboBox::showPopup();
    }
};

// One row of the notation menu; the row's position in kNotationItems is the combo index it
// selects.
struct NotationMenuItem {
    const char *name;
    const char *caption;
    QKeySequence shortcut;
    const char *shownShortcut; // shown only: another item owns the key
};

// In notation order; the item's index is its tag.
const NotationMenuItem kNotationItems[kNotationCount] = {
    {"HTMLHex1", "HTML Hex", QKeySequence(Qt::CTRL | Qt::Key_H), nullptr},
    {"DelphiHex1", "Delphi Hex", QKeySequence(Qt::CTRL | Qt::Key_D), nullptr},
    {"VBHex1", "VB Hex", QKeySequence(), "Ctrl+B"},
    {"CHex1", "C++ Hex", QKeySequence(), nullptr},
    {"RGBValues1", "RGB 值", QKeySequence(Qt::CTRL | Qt::Key_R), nullptr},
    {"RGBValues2", "RGB 百分比值", QKeySequence(), nullptr},
    {"HSL1", "HSL", QKeySequence(), nullptr},
    {"HSVHSB1", "HSV (HSB)", QKeySequence(), nullptr},
    {"CMY1", "CMY", QKeySequence(), nullptr},
    {"CMYKValues1", "CMYK 值", QKeySequence(Qt::CTRL | Qt::Key_K), nullptr},
    {"PhotoshopValues1", "Photoshop 值", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr},
    {"Powerbuilder1", "Powerbuilder", QKeySequence(), nullptr},
    {"AndroidTransparent1", "Android 透明背景", QKeySequence(), nullptr},
    {"CSSRGBA1", "CSS RGBA", QKeySequence(), nullptr},
    {"RGB5651", "RGB565", QKeySequence(), nullptr},
    {"CSSHsl1", "CSS hsl()", QKeySequence(), nullptr},
    {"CSSHwb1", "CSS hwb()", QKeySequence(), nullptr},
    {"CSSLab1", "CSS lab()", QKeySequence(), nullptr},
    {"CSSLch1", "CSS lch()", QKeySequence(), nullptr},
    {"CSSOklab1", "CSS oklab()", QKeySequence(), nullptr},
    {"CSSOklch1", "CSS oklch()", QKeySequence(), nullptr},
};

// Changes only the ASCII letters a-z and A-Z, so "#ff00aa" becomes "#FF00AA" while digits and
// other characters stay as they are.
QString asciiCase(const QString &text, bool upper)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (upper && u >= 'a' && u <= 'z')
            c = QChar(u - 'a' + 'A');
        else if (!upper && u >= 'A' && u <= 'Z')
            c = QChar(u - 'A' + 'a');
    }
    return result;
}

} // namespace

TCodeBox::TCodeBox(QWidget *window, ColorState &colorState, platform::Dialogs &dialogsToUse)
    : QObject(window), state(colorState), dialogs(dialogsToUse)
{
    buildPanel(window);
    buildMenu(window);
    // Every state change rewrites the code, so the edit always follows the current colour.
    connect(&state, &ColorState::changed, this, [this] { showColor(state.color()); });
    // Only actions with a key are added to the window, so that their shortcuts also work while the
    // menu is closed.
    for (QAction *action : Colordisplay1->actions())
        if (!action->shortcut().isEmpty())
            window->addAction(action);
}

void TCodeBox::buildPanel(QWidget *window)
{
    pnlColorCode = look::makePanel(window, "pnlColorCode", QRect(3, 111, 96, 81));

    cbxDisplay = new NotationComboBox(pnlColorCode);
    cbxDisplay->setObjectName("cbxDisplay");
    cbxDisplay->setGeometry(4, 3, 88, 23);
    // The box is filled in NotationIndex order, so a box index converts straight to a notation and
    // back.
    for (int i = 0; i < kNotationCount; ++i) {
        const std::string_view caption = NotationCaption(NotationFromIndex(i));
        cbxDisplay->addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    }
    // Shows every notation at once, without scrolling.
    cbxDisplay->setMaxVisibleItems(kNotationCount);
    // Starts with nothing selected until the settings or the user pick a notation.
    cbxDisplay->setCurrentIndex(-1);
    // activated fires only on a user choice, not on setCurrentIndex, so restoring a notation emits
    // nothing.
    connect(cbxDisplay, &QComboBox::activated, this, &TCodeBox::cbxDisplayChange);

    edtColor = new QLineEdit(pnlColorCode);
    edtColor->setObjectName("edtColor");
    edtColor->setGeometry(4, 29, 88, 23);
    drawFrameFromPicture(edtColor);
    edtColor->setValidator(new FirstLineOnly(edtColor));
    // Pressing Enter in the edit applies the code, just as the Set button does.
    connect(edtColor, &QLineEdit::returnPressed, this, &TCodeBox::btnSetClick);

    btnCopy = new QPushButton(QStringLiteral("复制"), pnlColorCode);
    btnCopy->setObjectName("btnCopy");
    btnCopy->setToolTip(QStringLiteral("将颜色字符串复制到剪贴板"));
    btnCopy->setGeometry(4, 55, 42, 23);
    connect(btnCopy, &QPushButton::clicked, this, &TCodeBox::btnCopyClick);

    btnSet = new QPushButton(QStringLiteral("设置"), pnlColorCode);
    btnSet->setObjectName("btnSet");
    btnSet->setToolTip(QStringLiteral("将颜色设置为颜色字符串"));
    btnSet->setGeometry(49, 55, 42, 23);
    connect(btnSet, &QPushButton::clicked, this, &TCodeBox::btnSetClick);
}

void TCodeBox::buildMenu(QWidget *window)
{
    Colordisplay1 = new QMenu(QStringLiteral("颜色代码显示"), window);
    Colordisplay1->setObjectName("Colordisplay1");
    // The tag is both the index into kNotationItems and the combo index that the item selects.
    for (int tag = 0; tag < kNotationCount; ++tag) {
        const NotationMenuItem &item = kNotationItems[tag];
        QString caption = QString::fromUtf8(item.caption);
        // The tab puts the key text in the shortcut column without binding the key.
        if (item.shownShortcut)
            caption += QLatin1Char('\t') + QLatin1String(item.shownShortcut);
        QAction *action = Colordisplay1->addAction(caption);
        action->setObjectName(item.name);
        action->setData(tag);
        // An empty sequence binds no key, so the constructor does not add that action to the
        // window.
        action->setShortcut(item.shortcut);
        connect(action, &QAction::triggered, this, [this, tag] { notationItemClicked(tag); });
    }

    using platform::Check;
    // The check mark starts from UseUpperCase, which is true by default.
    UpperCaseColorCodes1 = platform::makeAction(this, "UpperCaseColorCodes1", QStringLiteral("大写字母颜色代码"),
                                                UseUpperCase ? Check::On : Check::Off);
    connect(UpperCaseColorCodes1, &QAction::triggered, this, &TCodeBox::UpperCaseColorCodes1Click);
    // This check is only read when the settings are stored.
    AutoColorCopyafterGrab1 =
        platform::makeAction(this, "AutoColorCopyafterGrab1", QStringLiteral("抓取后自动复制颜色"), Check::Off);
}

NotationIndex TCodeBox::notation() const
{
    return NotationFromIndex(cbxDisplay->currentIndex());
}

void TCodeBox::setNotation(NotationIndex n)
{
    // Only sets the index: neither the edit nor notationChanged follows until the next state
    // change or user choice.
    cbxDisplay->setCurrentIndex(static_cast<int>(n));
}

void TCodeBox::setUseUpperCase(bool on)
{
    UseUpperCase = on;
    UpperCaseColorCodes1->setChecked(on);
}

std::string TCodeBox::getcolorstring(TColor color) const
{
    // Uses the state's alpha whatever colour is passed, so a code for another colour carries the
    // current alpha.
    return FormatColorCode(color, notation(), state.alpha(), UseUpperCase);
}

std::string TCodeBox::pickCode(TColor color) const
{
    const NotationIndex chosen = notation();
    // A pick is always formatted as opaque, with alpha 255, and falls back to HTML Hex while no
    // notation is chosen.
    return FormatColorCode(color, chosen == NotationIndex::None ? NotationIndex::HTMLHex : chosen, 255, UseUpperCase);
}

void TCodeBox::copyPickCode(TColor color) const
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(pickCode(color)));
}

void TCodeBox::showColor(TColor color)
{
    const QString code = QString::fromStdString(getcolorstring(color));
    // Skips setText when the text already matches, so an unchanged edit keeps its cursor and
    // selection.
    if (edtColor->text() != code)
        edtColor->setText(code);
}

void TCodeBox::cbxDisplayChange()
{
    // The edit is rewritten before the signal, so listeners already see the new code.
    showColor(state.color());
    emit notationChanged();
}

void TCodeBox::notationItemClicked(int tag)
{
    // Because setCurrentIndex does not emit activated, the menu path runs the same handler that a
    // choice in the box would.
    cbxDisplay->setCurrentIndex(tag);
    cbxDisplayChange();
}

// Runs after the action has toggled its check mark; converts whatever the
// edit holds, a typed code included.
void TCodeBox::UpperCaseColorCodes1Click()
{
    // Read after the toggle, so the flag matches the check mark the user now sees.
    UseUpperCase = UpperCaseColorCodes1->isChecked();
    // Converts the text in place rather than formatting again from the state, so a half-typed code
    // keeps its content.
    edtColor->setText(asciiCase(edtColor->text(), UseUpperCase));
}

// The edit's own copy: with nothing to select it leaves the clipboard alone.
void TCodeBox::btnCopyClick()
{
    edtColor->selectAll();
    edtColor->copy();
}

void TCodeBox::btnSetClick()
{
    state.record(); // recorded first, so even a failed set can be undone to here
    // A code in another notation whose form names it is taken too; the chosen notation stays.
    const auto code = ParseAnyColorCode(edtColor->text().toStdString(), notation());
    if (!code) {
        // On failure the state is untouched, but the colour recorded above stays on the undo
        // stack.
        dialogs.showMessage(pnlColorCode->window(), QStringLiteral("无法转换颜色值。"));
        return;
    }
    // A code without an alpha keeps the current alpha; setColorAndAlpha also keeps it for an alpha
    // outside 0..255.
    state.setColorAndAlpha(code->color, code->alpha.value_or(state.alpha()));
    showColor(state.color()); // a code that names the present colour is written out too
}

void TCodeBox::storeSettings(Settings &settings) const
{
    // The combo index is stored as a plain int and converted back with NotationFromIndex on
    // restore.
    settings.notation = static_cast<int>(notation());
    settings.autoCopy = AutoColorCopyafterGrab1->isChecked();
    settings.uppercase = UseUpperCase;
}

void TCodeBox::restoreExtraKeys(const Settings &settings)
{
    // Sets both the flag and the menu check mark, which reading the flag alone would leave out of
    // step.
    setUseUpperCase(settings.uppercase);
}

void TCodeBox::restoreStoredProperties(const Settings &settings)
{
    setNotation(NotationFromIndex(settings.notation));
    AutoColorCopyafterGrab1->setChecked(settings.autoCopy);
}

std::vector<QWidget *> TCodeBox::dragSurfaces() const
{
    return {pnlColorCode};
}

} // namespace tintorello
