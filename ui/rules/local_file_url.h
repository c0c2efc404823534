#pragma once

#include <QUrl>

#include <string>
#include <string_view>

namespace tallywise {

// The file URL of an absolute path. POSIX: naming its bytes exactly: every byte but "/"
// and the URL's unreserved characters is percent-encoded, so a folder whose name is not
// UTF-8 reaches whoever opens the URL as it is on disk. Windows: QUrl::fromLocalFile of
// the decoded path.
QUrl LocalFileUrl(std::string_view path);

// The path of a local file's URL as name bytes, the inverse of LocalFileUrl: POSIX, the
// percent-decoded bytes, so that a name that is not UTF-8 comes through as it is; Windows,
// the decoded path with "\" between its parts, in the code page. Empty for a URL that
// names no local file.
std::string LocalFilePath(const QUrl& url);

}  // namespace tallywise
