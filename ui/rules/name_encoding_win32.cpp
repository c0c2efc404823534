#include "ui/rules/name_encoding.h"

#include <QByteArray>

namespace tallywise {

// The A functions' bytes are the ANSI code page's, and every byte string decodes to text
// there, so text and bytes meet without private-use characters.

QString EditableText(std::string_view bytes)
{
    return DecodedText(bytes);
}

std::string EncodedBytes(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

}  // namespace tallywise
