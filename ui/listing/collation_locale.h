#pragma once

#include <QLocale>
#include <QString>

namespace tallywise {

// The locale setting that decides the order of names, as the C library chooses it: the
// first of lcAll, lcCollate and lang (the values of LC_ALL, LC_COLLATE and LANG) that is
// not empty; "C" when all are. The messages language (LC_MESSAGES) plays no part.
QString CollationLocaleName(const QString& lcAll, const QString& lcCollate, const QString& lang);

// The user's locale for ordering names, read anew at each call. POSIX: the locale named by
// this process's LC_ALL, LC_COLLATE and LANG as CollationLocaleName picks it; a name Qt does
// not know gives the C locale. Windows: the user's locale (QLocale::system()).
QLocale CollationLocale();

}  // namespace tallywise
