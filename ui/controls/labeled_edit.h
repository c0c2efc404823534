#pragma once

#include <QLineEdit>

class QLabel;

namespace tallywise {

// A line edit with its caption label standing 3 pixels above it, flush with its left
// edge; the label sizes itself to Caption and follows the edit when it moves. The label's
// access key focuses the edit, and the label is enabled and disabled with the edit.
class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    // The label is made in parent, beside the edit, so parent must not be null.
    explicit LabeledEdit(QWidget* parent);

    QLabel* EditLabel() const { return m_label; }

    QString Caption() const;
    void setCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void placeLabel();

    QLabel* m_label;
};

}  // namespace tallywise
