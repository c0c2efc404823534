#pragma once

#include <QColor>

class QPalette;

namespace tallywise {

// The colours of a line that stands out: its text and its background.
struct LineMark {
    QColor text;
    QColor background;
};

// The colours of a refused rename's line (red) and of one only Apply can tell (amber),
// wherever such a line shows: the result pane and the file list's new names. Both are
// made from palette's text and base colours, so that the line reads in a light and in a
// dark colour scheme alike.
LineMark RefusedMark(const QPalette& palette);
LineMark UncertainMark(const QPalette& palette);

}  // namespace tallywise
