#pragma once

#include <QCheckBox>

namespace tallywise {

// A check box whose access key moves the focus to it as well as toggling it.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    CheckBox(const QString& caption, QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

}  // namespace tallywise
