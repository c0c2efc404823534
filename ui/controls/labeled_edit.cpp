/*
 * Keeps a separate label in step with the edit. The label is a sibling, not a child, so Qt does
 * not move or disable it along with the edit; the event handlers do that.
 */
#include "ui/controls/labeled_edit.h"

#include <QEvent>
#include <QLabel>

namespace tallywise {

namespace {
constexpr int kLabelSpacing = 3;
}  // namespace

LabeledEdit::LabeledEdit(QWidget* parent) : QLineEdit(parent), m_label(new QLabel(parent))
{
    m_label->setBuddy(this);
}

QString LabeledEdit::Caption() const
{
    return m_label->text();
}

void LabeledEdit::setCaption(const QString& caption)
{
    m_label->setText(caption);
    placeLabel();
}

void LabeledEdit::placeLabel()
{
    // The size comes first because the position depends on the height: an edit at y 50 with a
    // label 16 high puts it at 31.
    m_label->adjustSize();
    m_label->move(x(), y() - kLabelSpacing - m_label->height());
}

void LabeledEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
    QLineEdit::changeEvent(event);
}

void LabeledEdit::moveEvent(QMoveEvent* event)
{
    placeLabel();
    QLineEdit::moveEvent(event);
}

}  // namespace tallywise
