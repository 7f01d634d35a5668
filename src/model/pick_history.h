#pragma once
// The colours last taken from the screen, newest first. A colour taken again
// moves to the top; only the newest kPickHistorySize are kept.

#include "model/colour.h"

#include <cstddef>
#include <span>
#include <vector>

namespace tintorello {

inline constexpr std::size_t kPickHistorySize = 16;

class PickHistory {
public:
    PickHistory() = default;
    // A history as stored, newest first: repeats after the first and colours
    // past the size are dropped.
    explicit PickHistory(std::span<const TColor> newestFirst);

    const std::vector<TColor> &colors() const { return newest; }
    bool empty() const { return newest.empty(); }
    void take(TColor color);
    void clear() { newest.clear(); }

    friend bool operator==(const PickHistory &, const PickHistory &) = default;

private:
    std::vector<TColor> newest;
};

} // namespace tintorello
