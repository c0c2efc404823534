#pragma once

#include <QCheckBox>

namespace tallywise {

// A check box whose access key moves the focus to it as well as toggling it, at once.
class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

}  // namespace tallywise
