#pragma once
// The undo and redo stacks: ten colours each, newest first. Plain C++.

#include "model/colour.h"

#include <array>

namespace tintorello {

class ColorStack {
public:
    static constexpr int kCapacity = 10;
    // Marks an unused entry; no colour value has bits in the top byte.
    static constexpr TColor kEmpty = 0xFFFFFFFF;

    ColorStack() { entries_.fill(kEmpty); }

    bool empty() const { return entries_[0] == kEmpty; }
    TColor top() const { return entries_[0]; }
    TColor at(int i) const { return entries_[static_cast<size_t>(i)]; }
    int size() const;

    // Pushes unless the colour is already on top; a full stack loses its oldest entry.
    void pushIfDifferent(TColor color);
    // Removes the newest entry and returns it (kEmpty when the stack is empty).
    TColor pop();

private:
    std::array<TColor, kCapacity> entries_;
};

} // namespace tintorello
