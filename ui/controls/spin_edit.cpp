#include "ui/controls/spin_edit.h"

#include "ui/controls/spin_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace tallywise {

namespace {

constexpr int kArrowWidth = 17;
constexpr int kAutoRepeatDelay = 400;
constexpr int kAutoRepeatInterval = 100;

// QAbstractSpinBox steps PageUp, PageDown and Ctrl steps by ten small steps.
static_assert(SpinEdit::PageSize() == 10 * SpinEdit::Increment());

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name,
                       const QString& spokenName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(spokenName);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kAutoRepeatDelay);
    button->setAutoRepeatInterval(kAutoRepeatInterval);
    return button;
}

bool IsTyping(const QKeyEvent* event)
{
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent), m_upButton(MakeArrow(this, Qt::UpArrow, QStringLiteral("upButton"),
                                                     QStringLiteral("Increase"))),
      m_downButton(
          MakeArrow(this, Qt::DownArrow, QStringLiteral("downButton"), QStringLiteral("Decrease")))
{
    // The arrows are tool buttons of their own, which repeat at their own pace; the
    // style draws none.
    setButtonSymbols(NoButtons);
    // Qt hands a click's focus to the nearest enclosing widget that takes click focus,
    // so with the click bit a click on an arrow would focus the field. Tab focus only;
    // a press on the text takes the focus in eventFilter instead.
    setFocusPolicy(Qt::TabFocus);
    lineEdit()->setTextMargins(0, 0, kArrowWidth, 0);
    lineEdit()->installEventFilter(this);

    // The arrows step on the press and on every auto-repeat, as a spin button does; a
    // repeating QAbstractButton emits pressed() for each repeat.
    connect(m_upButton, &QToolButton::pressed, this, [this] { stepByArrow(1); });
    connect(m_downButton, &QToolButton::pressed, this, [this] { stepByArrow(-1); });
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::readTyped);

    rewriteText();
    layoutArrows();
}

double SpinEdit::Position() const
{
    return m_position;
}

void SpinEdit::setPosition(double value)
{
    setValue(value);
}

double SpinEdit::MinValue() const
{
    return m_minValue;
}

void SpinEdit::setMinValue(double value)
{
    m_minValue = value;
    if (m_maxValue < value)
        m_maxValue = value;
    if (m_position < value)
        setValue(value);
    else
        updateArrows();
}

double SpinEdit::MaxValue() const
{
    return m_maxValue;
}

void SpinEdit::setMaxValue(double value)
{
    m_maxValue = value;
    if (m_minValue > value)
        m_minValue = value;
    const double within = limited(m_position);
    if (within != m_position)
        setValue(within);
    else
        updateArrows();
}

void SpinEdit::stepBy(int steps)
{
    // A whole wheel notch not yet reached asks for no step.
    if (steps == 0)
        return;
    readAsLeaving();
    setValue(m_position + steps * Increment());
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    // A step by key or wheel first reads the text as on leaving, which may take the
    // value off a limit, and rewrites it; so while the text is not the value's own, it
    // steps either way.
    if (text() != SpinText(m_position))
        return StepUpEnabled | StepDownEnabled;
    return stepsWithinLimits();
}

bool SpinEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Esc belongs to the field, so no shortcut of the window sees it.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        break;
    case QEvent::InputMethod: {
        // QAbstractSpinBox hands input method events straight to its line edit.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty() && !accepts(input->commitString())) {
            QApplication::beep();
            QInputMethodEvent preeditOnly(input->preeditString(), input->attributes());
            QAbstractSpinBox::event(&preeditOnly);
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QAbstractSpinBox::event(event);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress)
            setFocus(Qt::MouseFocusReason);
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            layoutArrows();
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (text() != m_textAtFocus)
            lineEdit()->setText(m_textAtFocus);
        readAsLeaving();
        event->accept();
        return;
    }
    if (IsTyping(event) && !accepts(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    // Enter belongs to the window, as in a line edit; Qt's spin box would select the text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    // A context menu borrows the focus, and a window that comes back gives it back to the
    // field that had it: neither is a new visit.
    const Qt::FocusReason reason = event->reason();
    const bool returning = reason == Qt::PopupFocusReason ||
        (reason == Qt::ActiveWindowFocusReason && m_awayWithWindow);
    if (!returning)
        m_textAtFocus = text();
    m_awayWithWindow = false;
    QAbstractSpinBox::focusInEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // The window losing activation keeps the field as its focus widget for when it comes
    // back, so the typed text stays as it is, as it does when a context menu opens.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        m_awayWithWindow = true;
    else if (event->reason() != Qt::PopupFocusReason)
        readAsLeaving();
}

bool SpinEdit::hasLimits() const
{
    return m_minValue != 0 || m_maxValue != 0;
}

double SpinEdit::limited(double value) const
{
    return hasLimits() ? std::clamp(value, m_minValue, m_maxValue) : value;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepsWithinLimits() const
{
    StepEnabled steps = StepNone;
    if (!hasLimits() || m_position < m_maxValue)
        steps |= StepUpEnabled;
    if (!hasLimits() || m_position > m_minValue)
        steps |= StepDownEnabled;
    return steps;
}

bool SpinEdit::accepts(const QString& typed) const
{
    // The text the characters would join: the field's text without the selection they
    // replace, so a selected separator may be typed over.
    const QLineEdit* edit = lineEdit();
    QString result = text();
    if (edit->hasSelectedText())
        result.remove(edit->selectionStart(), edit->selectedText().size());

    const QChar separator = RegionalDecimalSeparator();
    for (const QChar c : typed) {
        bool allowed = false;
        if (c.unicode() < 32 || c == QLatin1Char('+') || c == QLatin1Char('-') ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            allowed = true;
        else if (c == separator)
            allowed = !result.contains(separator);
        else if (c == QLatin1Char('E') || c == QLatin1Char('e'))
            allowed = !result.contains(QLatin1Char('e'), Qt::CaseInsensitive);
        if (!allowed)
            return false;
        result += c;
    }
    return true;
}

void SpinEdit::readTyped()
{
    if (const auto value = ReadSpinText(text(), RegionalDecimalSeparator())) {
        takePosition(*value);
        updateArrows();
    }
}

void SpinEdit::readAsLeaving()
{
    setValue(ReadSpinText(text(), RegionalDecimalSeparator()).value_or(m_minValue));
}

void SpinEdit::setValue(double value)
{
    takePosition(value);
    rewriteText();
}

void SpinEdit::takePosition(double value)
{
    const double position = limited(value);
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
}

void SpinEdit::rewriteText()
{
    QLineEdit* edit = lineEdit();
    const QString shown = SpinText(m_position);
    if (shown != edit->text()) {
        const int cursor = edit->cursorPosition();
        int anchor = cursor;
        if (edit->hasSelectedText())
            anchor =
                cursor == edit->selectionStart() ? edit->selectionEnd() : edit->selectionStart();
        edit->setText(shown);
        const int length = int(shown.size());
        const int newCursor = std::min(cursor, length);
        const int newAnchor = std::min(anchor, length);
        if (newAnchor != newCursor)
            edit->setSelection(newAnchor, newCursor - newAnchor);
        else
            edit->setCursorPosition(newCursor);
    }
    // The shown text is read back so the value becomes the whole number shown, also
    // when the text itself did not change.
    readTyped();
}

void SpinEdit::stepByArrow(int direction)
{
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    setValue(m_position + direction * (ctrl ? PageSize() : Increment()));
}

void SpinEdit::updateArrows()
{
    const StepEnabled steps = stepsWithinLimits();
    m_upButton->setEnabled(steps & StepUpEnabled);
    m_downButton->setEnabled(steps & StepDownEnabled);
}

void SpinEdit::layoutArrows()
{
    // Inside the right end of the text area that QAbstractSpinBox lays out.
    const QRect field = lineEdit()->geometry();
    const int upHeight = field.height() / 2;
    const int left = field.right() + 1 - kArrowWidth;
    m_upButton->setGeometry(left, field.top(), kArrowWidth, upHeight);
    m_downButton->setGeometry(left, field.top() + upHeight, kArrowWidth, field.height() - upHeight);
}

}  // namespace tallywise
