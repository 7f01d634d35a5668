/*
 * Recent picks are kept newest first: take drops any earlier copy of the colour, puts it in front
 * and cuts the list to kPickHistorySize.
 */
#include "model/pick_history.h"

#include <algorithm>

namespace tintorello {

PickHistory::PickHistory(std::span<const TColor> newestFirst)
{
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        take(*it);
}

void PickHistory::take(TColor color)
{
    std::erase(newest, color);
    newest.insert(newest.begin(), color);
    if (newest.size() > kPickHistorySize)
        newest.resize(kPickHistorySize);
}

} // namespace tintorello
