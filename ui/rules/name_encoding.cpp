#include "ui/rules/name_encoding.h"

#include <QByteArray>
#include <QFile>

namespace tallywise {

QString DecodedText(std::string_view bytes)
{
    return QFile::decodeName(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tallywise
