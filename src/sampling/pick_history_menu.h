#pragma once
// The history of picks in the main menu: "最近取色" lists the colours last
// taken from the screen, newest first, each with a swatch and its code;
// choosing one makes it current with an undo entry, and "清除" empties the
// list. Kept in the settings file's own section.

#include "core/color_state.h"
#include "model/pick_history.h"
#include "settings/settings_part.h"

#include <QObject>
#include <QString>
#include <functional>

class QMenu;

namespace tintorello {

class TPickHistoryMenu : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // The code shown for a colour, in the notation the user reads.
    using CodeOf = std::function<QString(TColor)>;
    // The submenu is filled each time it opens.
    TPickHistoryMenu(QMenu *submenu, ColorState &state, CodeOf codeOf);

    const PickHistory &history() const { return picks; }
    // The current colour was taken from the screen.
    void takeCurrentColor();

    void storeSettings(Settings &settings) const override;
    void restoreExtraKeys(const Settings &settings) override;

private:
    void fill();

    QMenu *menu;
    ColorState &state;
    CodeOf codeOf;
    PickHistory picks;
};

} // namespace tintorello
