/*
 * Decodes each text with a fresh decoder, so nothing of one name carries over into the next.
 */
#include "ui/rules/name_encoding.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace tallywise {

QString DecodedText(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::System, kNameDecoding);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tallywise
