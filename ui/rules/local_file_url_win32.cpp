#include "ui/rules/local_file_url.h"

#include "ui/rules/name_encoding.h"

namespace tallywise {

QUrl LocalFileUrl(std::string_view path)
{
    return QUrl::fromLocalFile(DecodedText(path));
}

}  // namespace tallywise
