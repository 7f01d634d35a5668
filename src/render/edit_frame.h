#pragma once
// Edits whose text changes at every step of a drag (the channel edits, the
// code box) repaint in full, and the style's rounded frame is the costliest
// part of their paint. Such an edit draws its frame, with the panel colour
// around its corners, from a picture the style drew once for its size, state
// and colours: the same pixels, at a fraction of the cost (at whole device
// pixel ratios; at fractional ones, where an edit may start between two
// device pixels, the style draws it over the panel's colour). Being opaque,
// it spares the panel behind it a repaint.

class QLineEdit;

namespace tintorello {

void drawFrameFromPicture(QLineEdit *edit);

} // namespace tintorello
