#include "ui/form_font.h"

#include <QFontInfo>
#include <QStringList>

namespace {

// Faces drawn to Arial's widths, letter for letter.
const QStringList kArialMetricFaces{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")};

}  // namespace

QFont FormFont(const QFont& systemFont)
{
    QFont font = systemFont;
    QStringList families = kArialMetricFaces;
    families << QStringLiteral("Helvetica") << systemFont.family();
    font.setFamilies(families);
    font.setPixelSize(11);
    // The usual fallbacks (DejaVu Sans, Debian's; Verdana) set text 12 to 15 % wider than
    // Arial: "Change extensions" would outgrow its check box.
    if (!kArialMetricFaces.contains(QFontInfo(font).family()))
        font.setStretch(QFont::SemiCondensed);
    return font;
}
