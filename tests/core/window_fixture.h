#pragma once
// The main window as a user meets it: shown and active on the offscreen
// platform, driven with real key and mouse events, its dialogs answered by
// the test. Widgets are reached through the objects that own them.

#include "app/main_window.h"
#include "core/code_box.h"
#include "core/editing_core.h"
#include "model/colour.h"
#include "palette/named_color_list.h"
#include "palette/palette_slots.h"
#include "platform/dialogs.h"
#include "render/channel_slider.h"
#include "render/picker_surface.h"
#include "render/swatch_panel.h"
#include "sampling/magnifier.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintorello::test {

// Answers the window's dialogs as the test says and records what was asked.
class FakeDialogs final : public platform::Dialogs {
public:
    std::optional<QColor> colorAnswer; // nothing: the user cancels
    std::vector<QColor> colorsProposed;
    std::vector<QString> messages;
    std::optional<platform::FileChoice> fileAnswer; // nothing: the user cancels
    std::vector<QStringList> fileFiltersOffered;

    std::optional<QColor> askColor(QWidget *, const QColor &initial) override
    {
        colorsProposed.push_back(initial);
        return colorAnswer;
    }
    std::optional<QFont> askFont(QWidget *, const QFont &) override { return std::nullopt; }
    std::optional<QString> askText(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    void showMessage(QWidget *, const QString &text) override { messages.push_back(text); }
    std::optional<platform::FileChoice> askOpenFile(QWidget *, const QStringList &filters) override
    {
        fileFiltersOffered.push_back(filters);
        return fileAnswer;
    }
    std::optional<platform::FileChoice> askSaveFile(QWidget *, const QStringList &filters) override
    {
        fileFiltersOffered.push_back(filters);
        return fileAnswer;
    }
};

// Three channel numbers: red, green, blue or hue, saturation, value.
struct Triple {
    int a, b, c;
    friend bool operator==(const Triple &, const Triple &) = default;
    friend std::ostream &operator<<(std::ostream &os, const Triple &t)
    {
        return os << "(" << t.a << ", " << t.b << ", " << t.c << ")";
    }
};

inline Triple rgbOf(TColor c)
{
    return {redOf(c), greenOf(c), blueOf(c)};
}
inline Triple rgbOfPixel(QRgb p)
{
    return {qRed(p), qGreen(p), qBlue(p)};
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { open({}); }

    // Replaces the window with a new one started with the given options,
    // answering its dialogs with the fake unless told otherwise.
    void open(const StartupOptions &options, platform::Dialogs *useDialogs = nullptr)
    {
        window.reset();
        window = std::make_unique<TfrmColorPick>(options, useDialogs ? *useDialogs : dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

public:
    // The window's widgets, reached through the objects that own them
    // (public: tables name them by member pointer).
    const ChannelPanels &rows() const { return window->editingCore().panels(); }
    QLineEdit *edtRed() const { return rows().edtRed; }
    QLineEdit *edtGreen() const { return rows().edtGreen; }
    QLineEdit *edtBlue() const { return rows().edtBlue; }
    QLineEdit *edtAlpha() const { return rows().edtAlpha; }
    QLineEdit *edtHue() const { return rows().edtHue; }
    QLineEdit *edtSaturation() const { return rows().edtSaturation; }
    QLineEdit *edtValue() const { return rows().edtValue; }
    ChannelSlider *redSlider() const { return rows().redSlider; }
    ChannelSlider *greenSlider() const { return rows().greenSlider; }
    ChannelSlider *blueSlider() const { return rows().blueSlider; }
    ChannelSlider *brightnessSlider() const { return rows().brightnessSlider; }
    ChannelSlider *alphaSlider() const { return rows().alphaSlider; }
    ChannelSlider *hueSlider() const { return rows().hueSlider; }
    ChannelSlider *saturationSlider() const { return rows().saturationSlider; }
    ChannelSlider *valueSlider() const { return rows().valueSlider; }
    QLineEdit *edtColor() const { return window->codeBox().codeEdit(); }
    QComboBox *cbxDisplay() const { return window->codeBox().notationBox(); }
    QPushButton *btnCopy() const { return window->codeBox().copyButton(); }
    QPushButton *btnSet() const { return window->codeBox().setButton(); }
    QToolButton *btnGrab() const { return window->magnifier().grabButton(); }
    QComboBox *cbxZoom() const { return window->magnifier().zoomBox(); }
    QWidget *imgMagnifier() const { return window->magnifier().view(); }
    QComboBox *cbxColors() const { return window->namedColorList().list(); }
    QWidget *imgColorWheel() const { return window->pickerSurface().imgColorWheel(); }
    QWidget *imgPanel() const { return window->swatchPanel().imgPanel(); }
    QWidget *paletteSlot(int slot) const { return window->palettePanel().slotWidget(slot); }
    // A widget named in a table that outlives the window.
    using EditOf = QLineEdit *(WindowTest::*)() const;
    using SliderOf = ChannelSlider *(WindowTest::*)() const;

protected:
    QAction *action(const char *name) const
    {
        auto *found = window->findChild<QAction *>(QString::fromLatin1(name));
        if (!found)
            throw std::logic_error(std::string("the window has no action ") + name);
        return found;
    }
    static QString text(const QLineEdit *edit) { return edit->text(); }
    static int value(const ChannelSlider *slider) { return slider->value(); }

    // Types into an edit as a user does: focus it, select its text, type.
    static void typeInto(QLineEdit *e, const QString &typed)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, typed);
    }
    // Pastes text from the real clipboard over an edit's text with Ctrl+V.
    static void pasteInto(QLineEdit *e, const QString &copied)
    {
        QApplication::clipboard()->setText(copied);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }
    // Leaves an edit with the Tab key.
    static void leave(QLineEdit *e) { QTest::keyClick(e, Qt::Key_Tab); }
    void typeRgb(Triple c)
    {
        typeInto(edtRed(), QString::number(c.a));
        typeInto(edtGreen(), QString::number(c.b));
        typeInto(edtBlue(), QString::number(c.c));
    }

    // The x of the thumb centre for a value, as the slider places it.
    static int thumbX(const ChannelSlider *s, int v)
    {
        const ThumbRange range = s->thumbRange();
        const double fraction = double(v) / double(s->maximum());
        return range.min + RoundHalfEven((range.max - range.min) * fraction);
    }

    // The slider's track pressed, dragged and released by the mouse at the
    // places of the given values; each must be a value the mouse can reach.
    static void pressSlider(ChannelSlider *s, int v)
    {
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(thumbX(s, v), s->height() / 2));
        EXPECT_EQ(s->value(), v) << s->accessibleName().toStdString() << ": a press cannot reach this value";
    }
    // The maximum lies beyond the track's last pixel: the drag goes past the end.
    static void moveSlider(ChannelSlider *s, int v)
    {
        const int x = v == s->maximum() ? s->width() + 20 : thumbX(s, v);
        QTest::mouseMove(s, QPoint(x, s->height() / 2));
        EXPECT_EQ(s->value(), v) << s->accessibleName().toStdString() << ": a drag cannot reach this value";
    }
    static void releaseSlider(ChannelSlider *s)
    {
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(s->thumbPosition(), s->height() / 2));
    }
    // A press at the value's place, or for the maximum a drag past the end.
    static void dragSlider(ChannelSlider *s, int v)
    {
        if (v == s->maximum()) {
            QTest::mousePress(s, Qt::LeftButton, {}, QPoint(s->thumbRange().max - 1, s->height() / 2));
            moveSlider(s, v);
        } else {
            pressSlider(s, v);
        }
        releaseSlider(s);
    }

    // Moves a slider to a value a drag cannot hit exactly: the program puts
    // it one below, the user presses the Right arrow key.
    static void stepSliderTo(ChannelSlider *s, int v)
    {
        s->setValue(v - 1);
        s->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s, Qt::Key_Right);
    }

    static void click(QWidget *button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(button, Qt::LeftButton, modifiers, button->rect().center());
    }
    // A key pressed while the focus is in the widget.
    static void key(QWidget *w, int keyCode, Qt::KeyboardModifiers modifiers = {})
    {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key(keyCode), modifiers);
    }

    TColor colour() const { return window->colorState().color(); }
    Triple rgb() const { return rgbOf(colour()); }
    Triple rgbEdits() const { return {text(edtRed()).toInt(), text(edtGreen()).toInt(), text(edtBlue()).toInt()}; }
    Triple rgbSliders() const { return {value(redSlider()), value(greenSlider()), value(blueSlider())}; }
    Triple hsvEdits() const
    {
        return {text(edtHue()).toInt(), text(edtSaturation()).toInt(), text(edtValue()).toInt()};
    }
    Triple hsvSliders() const { return {value(hueSlider()), value(saturationSlider()), value(valueSlider())}; }
    // A swatch pixel away from the sample text.
    QRgb swatchPixel(QPoint p = {4, 100}) const { return window->swatchPanel().picture().pixel(p); }
    QString code() const { return text(edtColor()); }
    const ColorStack &undoStack() const { return window->colorState().undoStack(); }
    const ColorStack &redoStack() const { return window->colorState().redoStack(); }

    FakeDialogs dialogs;
    std::unique_ptr<TfrmColorPick> window;
};

} // namespace tintorello::test
