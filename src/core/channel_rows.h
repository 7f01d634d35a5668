#pragma once
// The RGB, alpha/brightness and HSV rows as a view of the colour state: the
// edits and sliders show the state, and what the user types or drags is
// reported as the values chosen. The rows keep their own echo out: the edits
// being typed in keep their text while the change they made comes back.

#include "core/channel_panels.h"
#include "core/color_state.h"

#include <QObject>

class QLineEdit;

namespace tintorello {

class ChannelRows : public QObject {
    Q_OBJECT
public:
    ChannelRows(const ChannelPanels &widgets, const ColorState &state, QObject *parent);

    // The alpha row or the brightness row.
    void setAlphaMode(bool alpha);

signals:
    void rgbChosen(const tintorello::Triple &rgb);
    void hsvChosen(const tintorello::Triple &hueSaturationValue);
    void alphaChosen(int alpha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The edits a change is being reported from.
    enum class Typing { Nothing, RGB, HSV, Alpha };

    void connectEdits();
    void connectSliders();
    void report(Typing edits, auto &&emitChange);
    int editNumber(const QLineEdit *edit) const;
    Triple editNumbers(const std::array<QLineEdit *, 3> &edits) const;
    void brightnessChosen(int target);
    void showState();
    void showTracks();

    const ChannelPanels &rows;
    const ColorState &state;
    Typing typing = Typing::Nothing;
};

} // namespace tintorello
