#pragma once

#include <QRect>

namespace tallywise {

// Where a window's frame goes on a screen's available area. A frame that lies within the
// area keeps its place; one that reaches past an edge moves in just far enough to lie
// within it; one wider or taller than the area takes the area's width or height and
// stands at its left or top edge.
QRect FitWithin(const QRect& frame, const QRect& available);

}  // namespace tallywise
