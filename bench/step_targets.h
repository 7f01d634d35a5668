#pragma once
// The sliders the step benchmark drags, reached through the window's objects.

#include "app/main_window.h"
#include "core/editing_core.h"
#include "render/channel_slider.h"

#include <string>

namespace tintorello::bench {

inline QWidget *stepSlider(TfrmColorPick &window, const std::string &kind)
{
    const ChannelPanels &rows = window.editingCore().panels();
    return kind == "red" ? rows.redSlider : kind == "alpha" ? rows.alphaSlider : rows.hueSlider;
}

} // namespace tintorello::bench
