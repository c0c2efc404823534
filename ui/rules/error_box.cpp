#include "ui/rules/error_box.h"

#include "engine/path_parts.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

namespace tallywise {

QString ApplicationTitle(const std::string& programPath)
{
    std::string_view name = NamePart(programPath, HostPathStyle());
    name = name.substr(0, name.find('.'));
    const QString decoded = DecodedText(name);
    if (decoded.isEmpty())
        return decoded;
    return decoded.left(1) + decoded.mid(1).toLower();
}

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

QString ShownErrorBoxText(const std::string& message)
{
    return FormatCharactersMarked(DecodedText(ErrorBoxText(message)));
}

}  // namespace tallywise
