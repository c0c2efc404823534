#include "ui/controls/spin_edit.h"

#include "ui/rules/spin_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace tallywise {

namespace {

constexpr int ArrowWidth = 17;
constexpr int AutoRepeatDelay = 400;
constexpr int AutoRepeatInterval = 100;
constexpr int WheelNotch = 120;

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(AutoRepeatDelay);
    button->setAutoRepeatInterval(AutoRepeatInterval);
    return button;
}

bool isTyping(const QKeyEvent* event)
{
    const QString typed = event->text();
    return !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(parent), m_upButton(makeArrow(this, Qt::UpArrow, QStringLiteral("upButton"))),
      m_downButton(makeArrow(this, Qt::DownArrow, QStringLiteral("downButton")))
{
    // Qt hands a click's focus to the nearest enclosing widget that takes click focus,
    // so with the click bit a click on an arrow would focus the field. Tab focus only;
    // a click on the text takes the focus in mousePressEvent instead.
    setFocusPolicy(Qt::TabFocus);
    setTextMargins(0, 0, ArrowWidth, 0);

    // The arrows step on the press and on every auto-repeat, as a spin button does; a
    // repeating QAbstractButton emits pressed() for each repeat.
    connect(m_upButton, &QToolButton::pressed, this, [this] { stepByArrow(1); });
    connect(m_downButton, &QToolButton::pressed, this, [this] { stepByArrow(-1); });
    connect(this, &QLineEdit::textChanged, this, &SpinEdit::readTyped);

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
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The arrows pass on clicks of other buttons than the left one; over the arrows
        // these must neither focus the field nor place the caret, and their release
        // must not paste the selection.
        m_pressOnArrows = overArrows(static_cast<QMouseEvent*>(event)->position());
        if (m_pressOnArrows) {
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressOnArrows) {
            m_pressOnArrows = false;
            event->accept();
            return true;
        }
        break;
    case QEvent::StyleChange:
        layoutArrows();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (text() != m_textAtFocus)
            setText(m_textAtFocus);
        readAsLeaving();
        event->accept();
        return;
    case Qt::Key_Up:
        step(ctrl ? PageSize() : Increment(), true);
        event->accept();
        return;
    case Qt::Key_Down:
        step(ctrl ? -PageSize() : -Increment(), true);
        event->accept();
        return;
    case Qt::Key_PageUp:
        step(PageSize(), true);
        event->accept();
        return;
    case Qt::Key_PageDown:
        step(-PageSize(), true);
        event->accept();
        return;
    default:
        break;
    }
    if (isTyping(event) && !accepts(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !accepts(event->commitString())) {
        QApplication::beep();
        QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preeditOnly);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Fine-grained wheels send parts of a notch; only whole notches step.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / WheelNotch;
    m_wheelRemainder -= notches * WheelNotch;
    if (notches != 0) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        step(notches * (ctrl ? PageSize() : Increment()), true);
    }
    event->accept();
}

void SpinEdit::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(event);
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
    QLineEdit::focusInEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing activation keeps the field as its focus widget for when it comes
    // back, so the typed text stays as it is, as it does when a context menu opens.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        m_awayWithWindow = true;
    else if (event->reason() != Qt::PopupFocusReason)
        readAsLeaving();
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    layoutArrows();
}

bool SpinEdit::hasLimits() const
{
    return m_minValue != 0 || m_maxValue != 0;
}

double SpinEdit::limited(double value) const
{
    return hasLimits() ? std::clamp(value, m_minValue, m_maxValue) : value;
}

bool SpinEdit::accepts(const QString& typed) const
{
    // The text the characters would join: the field's text without the selection they
    // replace, so a selected separator may be typed over.
    QString result = text();
    if (hasSelectedText())
        result.remove(selectionStart(), selectedText().size());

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
        m_position = limited(*value);
        updateArrows();
    }
}

void SpinEdit::readAsLeaving()
{
    setValue(ReadSpinText(text(), RegionalDecimalSeparator()).value_or(m_minValue));
}

void SpinEdit::setValue(double value)
{
    m_position = limited(value);
    rewriteText();
}

void SpinEdit::rewriteText()
{
    const QString shown = SpinText(m_position);
    if (shown != text()) {
        const int cursor = cursorPosition();
        int anchor = cursor;
        if (hasSelectedText())
            anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
        setText(shown);
        const int length = int(shown.size());
        const int newCursor = std::min(cursor, length);
        const int newAnchor = std::min(anchor, length);
        if (newAnchor != newCursor)
            setSelection(newAnchor, newCursor - newAnchor);
        else
            setCursorPosition(newCursor);
    }
    // The shown text is read back so the value becomes the whole number shown, also
    // when the text itself did not change.
    readTyped();
}

void SpinEdit::step(double amount, bool readFirst)
{
    if (readFirst)
        readAsLeaving();
    setValue(m_position + amount);
}

void SpinEdit::stepByArrow(int direction)
{
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    step(direction * (ctrl ? PageSize() : Increment()), false);
}

void SpinEdit::updateArrows()
{
    m_upButton->setEnabled(!hasLimits() || m_position < m_maxValue);
    m_downButton->setEnabled(!hasLimits() || m_position > m_minValue);
}

void SpinEdit::layoutArrows()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    const int innerHeight = height() - 2 * frame;
    const int upHeight = innerHeight / 2;
    const int left = width() - frame - ArrowWidth;
    m_upButton->setGeometry(left, frame, ArrowWidth, upHeight);
    m_downButton->setGeometry(left, frame + upHeight, ArrowWidth, innerHeight - upHeight);
}

bool SpinEdit::overArrows(const QPointF& pos) const
{
    return m_upButton->geometry().united(m_downButton->geometry()).contains(pos.toPoint());
}

}  // namespace tallywise
