#include "ui/pane/line_marks.h"

#include <QPalette>

namespace tallywise {
namespace {

QColor Mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The hue tints the base a little and the text much, so the text keeps its contrast with
// the base, light or dark, and the hue shows in both.
LineMark MarkOf(const QPalette& palette, const QColor& hue)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    return {Mixed(text, hue, 0.45), Mixed(base, hue, 0.25)};
}

}  // namespace

LineMark RefusedMark(const QPalette& palette)
{
    return MarkOf(palette, QColor(0xd0, 0x10, 0x20));
}

LineMark UncertainMark(const QPalette& palette)
{
    return MarkOf(palette, QColor(0xc0, 0x80, 0x00));
}

}  // namespace tallywise
