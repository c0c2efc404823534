#include "ui/commands/undo_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace tallywise {

UndoKey::UndoKey(QWidget* window, std::function<void()> undo) : QObject(window), m_window(window)
{
    connect(new QShortcut(QKeySequence::Undo, window), &QShortcut::activated, this,
            std::move(undo));
    // The field with the focus is asked before the window's shortcuts, so the key is
    // watched where it arrives first.
    qApp->installEventFilter(this);
}

bool UndoKey::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_armed || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress))
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Left unanswered, the field's claim on the key lapses and the window's shortcut acts.
    if (type == QEvent::ShortcutOverride)
        return key.matches(QKeySequence::Undo);
    if (TypesIntoField(key))
        m_armed = false;
    return false;
}

bool TypesIntoField(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut))
        return true;
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = event.text();
    return !(event.modifiers() & commands) && !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace tallywise
