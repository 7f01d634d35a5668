/*
 * Keeps the newest colour at index 0 and kEmpty in the unused entries after it: a push shifts the
 * entries right and drops the last one, and a pop shifts them left and refills the end.
 */
#include "core/color_history.h"

#include <algorithm>

namespace tintorello {

int ColorStack::size() const
{
    return static_cast<int>(std::find(entries_.begin(), entries_.end(), kEmpty) - entries_.begin());
}

void ColorStack::pushIfDifferent(TColor color)
{
    if (entries_[0] == color)
        return;
    std::shift_right(entries_.begin(), entries_.end(), 1);
    entries_[0] = color;
}

TColor ColorStack::pop()
{
    TColor newest = entries_[0];
    std::shift_left(entries_.begin(), entries_.end(), 1);
    entries_.back() = kEmpty;
    return newest;
}

} // namespace tintorello
