#pragma once
// The colour code box: the notation selection, the code of the current
// colour, copying it and applying a typed code.

#include "core/color_state.h"
#include "model/notation.h"
#include "settings/settings_part.h"

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace tintorello {

namespace platform {
class Dialogs;
}

class TCodeBox : public QObject, public SettingsPart {
    Q_OBJECT
public:
    TCodeBox(QWidget *window, ColorState &state, platform::Dialogs &dialogs);

    QFrame *panel() const { return pnlColorCode; }
    // The panel: a press on it moves the window.
    std::vector<QWidget *> dragSurfaces() const;
    // The code edit, whose number the mouse wheel steps.
    QLineEdit *codeEdit() const { return edtColor; }
    QMenu *notationMenu() const { return Colordisplay1; }
    QAction *upperCaseAction() const { return UpperCaseColorCodes1; }
    QAction *autoCopyAction() const { return AutoColorCopyafterGrab1; }
    QPushButton *copyButton() const { return btnCopy; }
    QPushButton *setButton() const { return btnSet; }
    QComboBox *notationBox() const { return cbxDisplay; }

    NotationIndex notation() const;
    // Restores a stored selection; raises no change.
    void setNotation(NotationIndex n);
    bool useUpperCase() const { return UseUpperCase; }
    void setUseUpperCase(bool on);

    void storeSettings(Settings &settings) const override;
    void restoreExtraKeys(const Settings &settings) override;
    void restoreStoredProperties(const Settings &settings) override;

    // The code of a colour in the selected notation, case and current alpha.
    std::string getcolorstring(TColor color) const;
    // Writes the code of the current colour into the edit.
    void showColor(TColor color);
    // An opaque colour's code as a list of picks shows it: in the notation
    // chosen, HTML Hex while none is.
    std::string pickCode(TColor color) const;
    // Puts a pick's code on the clipboard.
    void copyPickCode(TColor color) const;

    void cbxDisplayChange();
    void notationItemClicked(int tag);
    void UpperCaseColorCodes1Click();
    void btnCopyClick();
    void btnSetClick();

signals:
    // The notation changed: whatever else shows codes (the palette slot hints) follows.
    void notationChanged();

private:
    void buildPanel(QWidget *window);
    void buildMenu(QWidget *window);

    ColorState &state;
    platform::Dialogs &dialogs;
    bool UseUpperCase = true;

    QFrame *pnlColorCode = nullptr;
    QComboBox *cbxDisplay = nullptr;
    QLineEdit *edtColor = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnSet = nullptr;
    QMenu *Colordisplay1 = nullptr;
    QAction *UpperCaseColorCodes1 = nullptr;
    QAction *AutoColorCopyafterGrab1 = nullptr;
};

} // namespace tintorello
