#include "ui/rules/local_file_url.h"

#include <QByteArray>

namespace tallywise {

QUrl LocalFileUrl(std::string_view path)
{
    // QUrl::fromLocalFile takes text, which cannot hold bytes that are not UTF-8.
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

std::string LocalFilePath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

}  // namespace tallywise
