/*
 * Converts through decoded text both ways; toLocalFile gives "/" between the parts, so the
 * separators are turned back before encoding.
 */
#include "ui/rules/local_file_url.h"

#include "ui/rules/name_encoding.h"

#include <QDir>

namespace tallywise {

QUrl LocalFileUrl(std::string_view path)
{
    return QUrl::fromLocalFile(DecodedText(path));
}

std::string LocalFilePath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    return EncodedBytes(QDir::toNativeSeparators(url.toLocalFile()));
}

}  // namespace tallywise
