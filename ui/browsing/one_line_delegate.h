#pragma once

#include <QStyledItemDelegate>

namespace tallywise {

// Shows each item's text on one line, with a visible mark for every character that would
// break the line or show nothing (OneLineText). The model's text stays as it is.
class OneLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace tallywise
