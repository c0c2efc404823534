#pragma once

#include <QLineEdit>

class QLabel;

namespace tallywise {

// A line edit with its caption label standing 3 pixels above it, flush with its left
// edge. The label's access key focuses the edit, and the label is enabled, disabled and
// moved together with the edit.
class LabeledEdit : public QLineEdit {
    Q_OBJECT

public:
    LabeledEdit(const QString& caption, QWidget* parent);

    QLabel* EditLabel() const { return m_label; }

    // Places the edit, and its label sized to its caption above it.
    void place(int left, int top, int width, int height);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label;
};

}  // namespace tallywise
