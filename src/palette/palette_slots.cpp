/*
 * Builds the palette panel: a grid of PaletteSlot widgets, the palette's name with a changed
 * marker, load and save buttons, and a context menu for one slot. The colours live in colors, and
 * setSlotColor writes both the array and the slot's widget. Each slot passes its presses, double
 * clicks, moves and menu requests to TPalettePanel. The panel picks the colour into ColorState,
 * stores the current colour into the slot, or records popupSlot for the menu handlers. Loading or
 * saving a file shows its name and clears the marker; storing a colour into a named palette sets
 * the marker again.
 */
#include "palette/palette_slots.h"

#include "core/code_box.h"
#include "palette/named_color_list.h"
#include "palette/palette_storage.h"
#include "platform/actions.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "render/look.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolButton>

namespace tintorello {
namespace {

// Slot i sits at column i % 8 and row i / 8 of a 22 px grid: slot 9 is at x = 98 + 26 = 124, y = 4
// + 25 = 29.
constexpr int kSlotSize = 22;
constexpr int kSlotStepX = 26;
constexpr int kSlotStepY = 25;
constexpr int kSlotsPerRow = 8;
constexpr QPoint kFirstSlot{98, 4};
// The width the palette name is cut to, used both in the layout and in showPaletteName.
constexpr int kPaletteNameWidth = 44;

const QStringList kPltFilter = {QStringLiteral("Tintorello 调色板 (*.plt)")};
const QStringList kOpenFilters = kPltFilter + QStringList{QStringLiteral("GIMP 调色板 (*.gpl)")};
// In PaletteFormat order.
const QStringList kSaveFilters = kOpenFilters + QStringList{QStringLiteral("CSS (*.css)")};
// Indexed by PaletteFormat, in step with kSaveFilters.
const QStringList kSaveExtensions = {QStringLiteral("plt"), QStringLiteral("gpl"), QStringLiteral("css")};

// The name a file saved in the format gets: its extension made the format's,
// replacing another palette format's, so that the file loads again as what
// it holds ("a.plt" saved as CSS is "a.css", "a.txt" is "a.txt.css").
// A typed extension of a known format chooses it; the filter chooses otherwise.
PaletteFormat formatForSave(const QString &path, int filter)
{
    // Compared in lower case, so "a.GPL" chooses GIMP whatever the filter. An unknown suffix
    // leaves the choice to the filter index, clamped to 0 to 2.
    const qsizetype typed = kSaveExtensions.indexOf(QFileInfo(path).suffix().toLower());
    const int chosen = typed >= 0 ? int(typed) : std::clamp(filter, 0, int(kSaveFilters.size()) - 1);
    return static_cast<PaletteFormat>(chosen);
}

QString pathForFormat(const QString &path, PaletteFormat format)
{
    const QString wanted = kSaveExtensions[static_cast<int>(format)];
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    // Already the right extension in any letter case: the path is kept as typed, so "a.PLT" stays
    // "a.PLT".
    if (suffix == wanted)
        return path;
    // Only a known palette extension is removed; chopped drops it together with its dot.
    const QString base = kSaveExtensions.contains(suffix) ? path.chopped(suffix.size() + 1) : path;
    return base + QLatin1Char('.') + wanted;
}

// A value beyond $00FFFFFF (a system colour read from a file) shows and
// applies as its red, green and blue bytes; the slot keeps the value itself.
QColor shownColor(TColor value)
{
    return {redOf(value), greenOf(value), blueOf(value)};
}

} // namespace

// One slot: shows its colour and hands the mouse to the panel.
class PaletteSlot final : public QWidget {
public:
    PaletteSlot(TPalettePanel &panel, int slot, QWidget *parent) : QWidget(parent), owner(panel), index(slot)
    {
        setObjectName(QStringLiteral("mempan%1").arg(slot + 1));
    }

    void setColor(TColor value)
    {
        color = value;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), shownColor(color));
        painter.setPen(look::kSliderBorder);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Every button goes to the panel; slotPressed acts only on left and middle.
    void mousePressEvent(QMouseEvent *event) override { owner.slotPressed(index, event->button()); }
    // The first click of the pair has already taken the colour.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // The double click arrives in place of the second press, so the pick is repeated before
        // the copy.
        owner.slotPressed(index, event->button());
        if (event->button() == Qt::LeftButton)
            owner.slotDoubleClicked();
    }
    // Only slot 1 follows the pointer (its hint is rebuilt on the way in).
    void mouseMoveEvent(QMouseEvent *) override { owner.SetHint(index); }
    void contextMenuEvent(QContextMenuEvent *event) override { owner.popupFor(index, event->globalPos()); }

private:
    TPalettePanel &owner;
    const int index;
    TColor color = 0;
};

TPalettePanel::TPalettePanel(QWidget *window, ColorState &colorState, TCodeBox &codes, TNamedColorList &namedColors,
                             platform::Dialogs &dialogsToUse)
    : QObject(window), state(colorState), codeBox(codes), names(namedColors), dialogs(dialogsToUse)
{
    buildPanel(window);
}

TPalettePanel::~TPalettePanel() = default;

void TPalettePanel::buildPanel(QWidget *window)
{
    pnlPalette = look::makePanel(window, "pnlPalette", QRect(3, 194, 306, 53));
    for (int i = 0; i < kPaletteSlotCount; ++i) {
        // Each slot starts with the value colors holds at construction.
        auto *slot = new PaletteSlot(*this, i, pnlPalette);
        slot->setGeometry(kFirstSlot.x() + (i % kSlotsPerRow) * kSlotStepX,
                          kFirstSlot.y() + (i / kSlotsPerRow) * kSlotStepY, kSlotSize, kSlotSize);
        slot->setColor(colors[static_cast<std::size_t>(i)]);
        mempan[static_cast<std::size_t>(i)] = slot;
    }
    // Only the first slot gets moves with no button held, so its hint is rebuilt as the pointer
    // passes over it.
    mempan[0]->setMouseTracking(true);

    lblPalette = new QLabel(QStringLiteral("调色板"), pnlPalette);
    lblPalette->setObjectName("lblPalette");
    lblPalette->setGeometry(6, 4, 40, 22);
    lblPalettename = new QLabel(pnlPalette);
    lblPalettename->setTextFormat(Qt::PlainText); // a file's name, whatever it holds
    lblPalettename->setObjectName("lblPalettename");
    lblPalettename->setGeometry(6, 29, kPaletteNameWidth, 22);
    lblpalettechanged = new QLabel(QStringLiteral("●"), pnlPalette);
    lblpalettechanged->setObjectName("lblpalettechanged");
    lblpalettechanged->setGeometry(52, 32, 16, 16);
    lblpalettechanged->setAlignment(Qt::AlignCenter);
    QPalette changedMark = lblpalettechanged->palette();
    changedMark.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    lblpalettechanged->setPalette(changedMark);
    lblpalettechanged->setToolTip(QStringLiteral("调色板已更改"));
    // Stays hidden until showChangedMarker finds the palette changed.
    lblpalettechanged->hide();

    JvSpeedButton1 = look::makeIconButton(pnlPalette, "JvSpeedButton1", platform::openIcon(),
                                          QStringLiteral("加载调色板..."), QRect(48, 4, 22, 22));
    JvSpeedButton2 = look::makeIconButton(pnlPalette, "JvSpeedButton2", platform::saveIcon(),
                                          QStringLiteral("调色板另存为..."), QRect(71, 4, 22, 22));
    connect(JvSpeedButton1, &QToolButton::clicked, this, &TPalettePanel::btnLoadPaletteClick);
    connect(JvSpeedButton2, &QToolButton::clicked, this, &TPalettePanel::btnSavePaletteClick);
}

QMenu *TPalettePanel::pupPalette()
{
    // The menu is built on first use, not at construction.
    if (!pupPaletteMenu)
        buildMenu();
    return pupPaletteMenu;
}

void TPalettePanel::buildMenu()
{
    pupPaletteMenu = new QMenu(pnlPalette);
    pupPaletteMenu->setObjectName("pupPalette");
    auto add = [this](const char *name, const QString &caption, void (TPalettePanel::*handler)()) {
        QAction *action = platform::makeAction(pupPaletteMenu, name, caption);
        pupPaletteMenu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("SaveColorHere1", QStringLiteral("在此保存颜色"), &TPalettePanel::SaveColorHere1Click);
    add("SetasBackground1", QStringLiteral("设置为活动颜色"), &TPalettePanel::SetasBackground1Click);
    SetasTextColor1 = add("SetasTextColor1", QStringLiteral("设置为文本颜色"), &TPalettePanel::SetasTextColor1Click);
    add("Copy1", QStringLiteral("复制颜色描述"), &TPalettePanel::Copy1Click);
    // The item's enabled state is refreshed from textColorOffered each time the menu shows.
    connect(pupPaletteMenu, &QMenu::aboutToShow, this, [this] { SetasTextColor1->setEnabled(textColorOffered); });
}

PaletteSettings TPalettePanel::storedSettings() const
{
    // A changed palette stores an empty name, so after a restart it comes back nameless.
    return {colors, mpalettechanged ? QString() : mpalette, names.sortKey(), names.htmlOnly()};
}

void TPalettePanel::restoreSettings(const PaletteSettings &settings)
{
    for (int i = 0; i < kPaletteSlotCount; ++i)
        setSlotColor(i, settings.slotColors[static_cast<std::size_t>(i)]);
    mpalette = settings.name;
    // Restoring always clears the changed flag: what is restored counts as unchanged.
    mpalettechanged = false;
    showPaletteName();
    showChangedMarker();
    // Sort key and HTML-only are only recorded here; the list applies them when it first shows.
    names.restoreChoices(settings.sortKey, settings.htmlOnly);
}

void TPalettePanel::storeSettings(Settings &settings) const
{
    const PaletteSettings stored = storedSettings();
    settings.slotColors = stored.slotColors;
    settings.palettename = stored.name.toStdString();
}

void TPalettePanel::restoreExtraKeys(const Settings &settings)
{
    // Starts from the current state, so only the name changes; slots and sort choices pass through
    // as they are.
    PaletteSettings palette = storedSettings();
    palette.name = QString::fromStdString(settings.palettename);
    restoreSettings(palette);
}

void TPalettePanel::restoreStoredProperties(const Settings &settings)
{
    PaletteSettings palette = storedSettings();
    // Only slotColors comes from the settings and the name already held is kept, so this and
    // restoreExtraKeys can run in either order.
    palette.slotColors = settings.slotColors;
    palette.name = mpalette;
    restoreSettings(palette);
}

void TPalettePanel::setSlotColor(int slot, TColor color)
{
    colors[static_cast<std::size_t>(slot)] = color;
    mempan[static_cast<std::size_t>(slot)]->setColor(color);
}

void TPalettePanel::SetHint(int slot)
{
    const TColor color = colors[static_cast<std::size_t>(slot)];
    // The hint is the colour's code string, plus its name on a second line when the list being
    // shown has that colour.
    QString hint = QString::fromStdString(codeBox.getcolorstring(color));
    if (const auto name = names.nameOf(color))
        hint += QLatin1Char('\n') + QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size()));
    mempan[static_cast<std::size_t>(slot)]->setToolTip(hint);
}

void TPalettePanel::setAllHints()
{
    for (int i = 0; i < kPaletteSlotCount; ++i)
        SetHint(i);
}

void TPalettePanel::showPaletteName()
{
    // Cut to 44 px with "…". The full name goes into both tooltips, converted so that markup in a
    // file name shows as plain text; with no name there is no tooltip.
    lblPalettename->setText(lblPalettename->fontMetrics().elidedText(mpalette, Qt::ElideRight, kPaletteNameWidth));
    const QString hint = mpalette.isEmpty() ? QString() : Qt::convertFromPlainText(mpalette, Qt::WhiteSpaceNoWrap);
    lblPalettename->setToolTip(hint);
    lblPalette->setToolTip(hint);
}

void TPalettePanel::showChangedMarker()
{
    lblpalettechanged->setVisible(mpalettechanged);
}

bool TPalettePanel::storeCurrentColor(int slot)
{
    const TColor old = colors[static_cast<std::size_t>(slot)];
    setSlotColor(slot, state.color());
    // Compared after storing: the same value means no change, no marker and no rebuilt hint.
    const bool changed = colors[static_cast<std::size_t>(slot)] != old;
    if (changed) {
        // Only a named palette can become changed; an unnamed one has no file to differ from.
        if (!mpalette.isEmpty())
            mpalettechanged = true;
        SetHint(slot);
    }
    showChangedMarker();
    return changed;
}

void TPalettePanel::slotPressed(int slot, Qt::MouseButton button)
{
    // Left picks the slot's colour with the top byte masked off (0x80000005 is chosen as
    // 0x000005). Middle stores the current colour into the slot. Other buttons do nothing.
    if (button == Qt::LeftButton)
        state.choose(colors[static_cast<std::size_t>(slot)] & 0x00FFFFFF);
    else if (button == Qt::MiddleButton)
        storeCurrentColor(slot);
}

void TPalettePanel::slotDoubleClicked()
{
    // Copies through the code box, after the first press has already picked the slot's colour.
    codeBox.btnCopyClick();
}

void TPalettePanel::popupFor(int slot, const QPoint &globalPos)
{
    // Recorded for the menu handlers, which all act on popupSlot.
    popupSlot = slot;
    pupPalette()->popup(globalPos);
}

void TPalettePanel::SaveColorHere1Click()
{
    storeCurrentColor(popupSlot);
}

// Unlike a left click, no undo step.
void TPalettePanel::SetasBackground1Click()
{
    state.setColor(colors[static_cast<std::size_t>(popupSlot)] & 0x00FFFFFF);
}

void TPalettePanel::SetasTextColor1Click()
{
    // Sent as a QColor built from the slot's red, green and blue bytes.
    emit textColorChosen(shownColor(colors[static_cast<std::size_t>(popupSlot)]));
}

void TPalettePanel::Copy1Click()
{
    const TColor color = colors[static_cast<std::size_t>(popupSlot)];
    // Describes the unmasked value, as the hint does.
    QApplication::clipboard()->setText(QString::fromStdString(codeBox.getcolorstring(color)));
}

void TPalettePanel::takeFileName(const QString &path)
{
    // Only the file name is kept and shown, without its folder.
    mpalette = QFileInfo(path).fileName();
    mpalettechanged = false;
    showPaletteName();
    showChangedMarker();
}

void TPalettePanel::btnLoadPaletteClick()
{
    QWidget *window = pnlPalette->window();
    const auto chosen = dialogs.askOpenFile(window, kOpenFilters);
    if (!chosen)
        return;
    const auto bytes = ReadWholeFile(chosen->path);
    // A failed read shows its reason and leaves the slots as they were.
    if (!bytes) {
        dialogs.showMessage(window, QString::fromStdString(bytes.error()));
        return;
    }
    // loaded starts as a copy of the slots. Whatever it holds after ReadPalette is shown before
    // the result is checked.
    PaletteSlots loaded = colors;
    const PaletteLoadResult result = ReadPalette(*bytes, loaded);
    for (int i = 0; i < kPaletteSlotCount; ++i)
        setSlotColor(i, loaded[static_cast<std::size_t>(i)]);
    // Only a taken result rebuilds the hints and adopts the file's name; otherwise the reason is
    // shown.
    if (!result.taken()) {
        dialogs.showMessage(window, QString::fromStdString(*result.error));
        return;
    }
    setAllHints();
    takeFileName(chosen->path);
}

void TPalettePanel::btnSavePaletteClick()
{
    QWidget *window = pnlPalette->window();
    const auto chosen = dialogs.askSaveFile(window, kSaveFilters);
    if (!chosen)
        return;
    // Format, then path, are settled before writing, so the file's extension names the format it
    // holds.
    const auto format = formatForSave(chosen->path, chosen->filter);
    const QString path = pathForFormat(chosen->path, format);
    // The name written inside is the final file name without its last extension: "my.colors.gpl"
    // gives "my.colors".
    const std::string name = QFileInfo(path).completeBaseName().toStdString();
    // ReplaceFile gives an error text on failure, in which case the shown name stays as it was.
    if (const auto error = ReplaceFile(path, WritePalette(colors, format, name))) {
        dialogs.showMessage(window, *error);
        return;
    }
    takeFileName(path);
}

QWidget *TPalettePanel::slotWidget(int slot) const
{
    // at() throws std::out_of_range for a slot outside the array.
    return mempan.at(static_cast<std::size_t>(slot));
}

std::vector<QWidget *> TPalettePanel::dragSurfaces() const
{
    return {pnlPalette, lblPalette, lblPalettename, lblpalettechanged};
}

} // namespace tintorello
