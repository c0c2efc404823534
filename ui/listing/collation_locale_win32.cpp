#include "ui/listing/collation_locale.h"

namespace tallywise {

// Windows keeps no locale in the environment: the user's locale, which orders names in the
// system's own lists too, is Qt's system locale there.
QLocale CollationLocale()
{
    return QLocale::system();
}

}  // namespace tallywise
