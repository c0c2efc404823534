#include "ui/controls/window_placement.h"

#include <algorithm>

namespace tallywise {

namespace {

// The start of a span of length size, as close to start as lies within [low, low + room).
int FitSpan(int start, int size, int low, int room)
{
    return std::clamp(start, low, low + room - size);
}

}  // namespace

QRect FitWithin(const QRect& frame, const QRect& available)
{
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    return {FitSpan(frame.x(), width, available.x(), available.width()),
            FitSpan(frame.y(), height, available.y(), available.height()), width, height};
}

}  // namespace tallywise
