#include "ui/browsing/one_line_delegate.h"

#include "ui/rules/shown_text.h"

namespace tallywise {

QString OneLineDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.typeId() != QMetaType::QString)
        return QStyledItemDelegate::displayText(value, locale);
    return OneLineText(value.toString());
}

}  // namespace tallywise
