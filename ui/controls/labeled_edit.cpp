#include "ui/controls/labeled_edit.h"

#include "ui/controls/key_press_character.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

namespace tallywise {

namespace {
constexpr int kLabelSpacing = 3;
}  // namespace

LabeledEdit::LabeledEdit(QWidget* parent) : QLineEdit(parent), m_label(new QLabel(parent))
{
    m_label->setBuddy(this);
}

QString LabeledEdit::caption() const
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

void LabeledEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT Exit();
    QLineEdit::focusOutEvent(event);
}

void LabeledEdit::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT KeyPress(KeyPressCharacter(*event));
    QLineEdit::keyPressEvent(event);
}

void LabeledEdit::moveEvent(QMoveEvent* event)
{
    placeLabel();
    QLineEdit::moveEvent(event);
}

}  // namespace tallywise
