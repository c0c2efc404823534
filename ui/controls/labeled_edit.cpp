#include "ui/controls/labeled_edit.h"

#include <QEvent>
#include <QLabel>

namespace tallywise {

namespace {
constexpr int kLabelSpacing = 3;
}  // namespace

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), m_label(new QLabel(caption, parent))
{
    m_label->setBuddy(this);
}

void LabeledEdit::place(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    m_label->adjustSize();
    m_label->move(left, top - kLabelSpacing - m_label->height());
}

void LabeledEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
    QLineEdit::changeEvent(event);
}

}  // namespace tallywise
