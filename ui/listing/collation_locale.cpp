#include "ui/listing/collation_locale.h"

namespace tallywise {

QString CollationLocaleName(const QString& lcAll, const QString& lcCollate, const QString& lang)
{
    for (const QString* setting : {&lcAll, &lcCollate, &lang}) {
        if (!setting->isEmpty())
            return *setting;
    }
    return QStringLiteral("C");
}

}  // namespace tallywise
