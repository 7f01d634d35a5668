#pragma once
// The editing core: the RGB, alpha/brightness and HSV rows (edits and
// sliders), the colour buttons and the undo/redo history. Every change of the
// current colour ends in UpdateColor or in applyColor (the set-colour
// sequence), which bring every control showing the colour into step.

#include "core/color_history.h"
#include "model/colour.h"

#include <QMetaObject>
#include <QObject>
#include <array>
#include <functional>
#include <random>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace tintorello {

namespace platform {
class Dialogs;
}
class TJvTracker;
class TSwatchPanel;

// Where a change of the current colour came from (`ctype`).
namespace ChangeSource {
inline constexpr int Direct = 0;
inline constexpr int RGBEdits = 2;
inline constexpr int RGBSliders = 3;
inline constexpr int HSVEdits = 4;
inline constexpr int HueSaturationSliders = 5;
inline constexpr int CodeTag = 6; // the colour held for the magnifier
inline constexpr int ValueSlider = 9;
} // namespace ChangeSource

// What the synchronisation tells the other subsystems; each is optional.
struct SyncHooks {
    std::function<void(TColor)> showColorCode;    // the code box's text
    std::function<void(TColor)> selectNamedColor; // the named colour list
    std::function<void()> updateCircle;           // the picker surface, when its parameter changed
};

class EditingCore : public QObject {
    Q_OBJECT
public:
    EditingCore(QWidget *window, TSwatchPanel &swatch, platform::Dialogs &dialogs);
    ~EditingCore() override;

    QFrame *rgbPanel() const { return pnlRGB; }
    QFrame *hsvPanel() const { return pnlHSV; }
    QFrame *buttonsPanel() const { return pnlButtons; }
    QAction *useAlphaChannelsAction() const { return UseAlphaChannels1; }
    QAction *undoAction() const { return UndoColorChange1; }
    QAction *redoAction() const { return RedoColorchange1; }
    SyncHooks &hooks() { return hooks_; }

    TColor currentColor() const;
    int alpha() const;
    bool alphaMode() const { return alphamode; }
    const ColorStack &undoStack() const { return undoColors; }
    const ColorStack &redoStack() const { return redoColors; }
    std::vector<TJvTracker *> sliders() const;

    // Sets the alpha slider from code (a colour code that carries alpha) and
    // shows the same value in the alpha edit.
    void setAlphaFromCode(int value);
    // The colour the magnifier hands over (change source CodeTag).
    void setCodeTagColor(TColor color) { edtColorTag = color; }

    void UpdateColor(int ctype);
    void updatevalues(int ctype);
    void disablechanges();
    void enablechanges();
    void ChangeAlphaMode(bool isAlpha);
    void UpdateRGBRectangles();

    // Records the current colour for undo; call before a discrete change.
    void setnewcolor();
    // Puts the undo history back as it was before a cancelled action.
    void restoreUndoStack(const ColorStack &saved);
    // The set-colour sequence: makes the colour current and synchronises
    // every control. Callers that record history call setnewcolor first.
    void applyColor(TColor color);

    // Command handlers.
    void btnInvertClick();
    void btnRandomClick();
    void btnDialogClick();
    void UndoColorChange1Click();
    void RedoColorchange1Click();
    void UseAlphaChannels1Click();
    void ScrollBarBrightnessChange();
    void ScrollBarAlphaChange();
    void edtAlphaChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRGBPanel(QWidget *window);
    void buildHSVPanel(QWidget *window);
    void buildButtonsPanel(QWidget *window);
    void buildActions(QWidget *window);
    QLineEdit *makeChannelEdit(QWidget *panel, const char *name, int y, int limit);
    TJvTracker *makeSlider(QWidget *panel, const char *name, int channel, int maximum, int x, int y, int width);

    void renderSwatch();
    void setnewcolorAndApply(TColor color);
    void setoldcolor();
    void updateHistoryButtons();
    void moveThroughHistory(ColorStack &source, void (EditingCore::*recordCurrent)());
    void writeHSV(double h, double s, double v, bool edits, bool sliders);
    static std::array<int, 3> readEditNumbers(const std::array<QLineEdit *, 3> &edits);
    void normaliseEdit(QLineEdit *edit);

    TSwatchPanel &swatch;
    platform::Dialogs &dialogs;
    SyncHooks hooks_;

    QFrame *pnlRGB = nullptr;
    QFrame *pnlHSV = nullptr;
    QFrame *pnlButtons = nullptr;
    QLabel *lblAlpha = nullptr;
    QLineEdit *edtRed = nullptr, *edtGreen = nullptr, *edtBlue = nullptr, *edtAlpha = nullptr;
    QLineEdit *edtHue = nullptr, *edtSaturation = nullptr, *edtValue = nullptr;
    TJvTracker *scrollbarred = nullptr, *scrollbarGreen = nullptr, *scrollbarBlue = nullptr;
    TJvTracker *scrollbarBrightness = nullptr, *scrollbarAlpha = nullptr;
    TJvTracker *scrollbarHue = nullptr, *scrollbarSaturation = nullptr, *scrollbarValue = nullptr;
    QPushButton *btnInvert = nullptr, *btnRandom = nullptr, *btnDialog = nullptr;
    QToolButton *btnUndo = nullptr, *btnRedo = nullptr;
    QAction *UseAlphaChannels1 = nullptr, *UndoColorChange1 = nullptr, *RedoColorchange1 = nullptr;

    TColor lastcolor = 0;
    TColor edtColorTag = 0;
    bool alphamode = true;
    ColorStack undoColors;
    ColorStack redoColors;
    std::vector<QMetaObject::Connection> editConnections;
    std::mt19937 randomColors;
};

} // namespace tintorello
