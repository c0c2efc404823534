#pragma once

#include <QUrl>

#include <string_view>

namespace tallywise {

// The file URL of an absolute path. POSIX: naming its bytes exactly: every byte but "/"
// and the URL's unreserved characters is percent-encoded, so a folder whose name is not
// UTF-8 reaches whoever opens the URL as it is on disk. Windows: QUrl::fromLocalFile of
// the decoded path.
QUrl LocalFileUrl(std::string_view path);

}  // namespace tallywise
