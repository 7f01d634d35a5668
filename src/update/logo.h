#pragma once
// The program's logo: a hue ring around a white drop, drawn as vector paths
// at whatever size it is shown (window, tray, about box), so no picture
// files or image plugins are loaded for it.

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace tintorello::update {

QIcon logoIcon();
// The logo as a picture of `size` logical pixels at the device pixel ratio.
QPixmap logoPicture(int size, qreal devicePixelRatio);
// The same drawing as an SVG document, for the installed icon.
QByteArray logoSvg();

} // namespace tintorello::update
