#include "ui/listing/collation_locale.h"

namespace tallywise {

// QLocale::system() follows LC_ALL, LC_MESSAGES and LANG, the messages language, so the
// collation setting is read here. QLocale takes the setting's codeset and modifier.
QLocale CollationLocale()
{
    return QLocale(CollationLocaleName(qEnvironmentVariable("LC_ALL"),
                                       qEnvironmentVariable("LC_COLLATE"),
                                       qEnvironmentVariable("LANG")));
}

}  // namespace tallywise
