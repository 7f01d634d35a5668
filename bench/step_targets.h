#pragma once
// The sliders the step benchmark drags, reached through the window's objects.

#include "app/main_window.h"
#include "core/editing_core.h"
#include "render/channel_slider.h"

#include <string>

namespace tintorello::bench {

inline QWidget *stepSlider(TfrmColorPick &window, const std::string &kind)
{
    const auto sliders = window.editingCore().sliders();
    return kind == "red" ? sliders[0] : kind == "alpha" ? sliders[4] : sliders[5];
}

} // namespace tintorello::bench
