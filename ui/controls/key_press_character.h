#pragma once

#include <QChar>

class QKeyEvent;

namespace tallywise {

// The character a key-press event carries as the platform's key-press events give it:
// the key's text, Enter as a carriage return (13) and Ctrl+Enter as a line feed (10);
// nothing for a key without text.
QChar KeyPressCharacter(const QKeyEvent& key);

}  // namespace tallywise
