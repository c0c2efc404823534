#include "ui/listing/collation_locale.h"

#include <gtest/gtest.h>

namespace tallywise {
namespace {

TEST(CollationLocaleName, TakesTheFirstSetOfLcAllLcCollateAndLang)
{
    struct Case {
        const char* what;
        const char* lcAll;
        const char* lcCollate;
        const char* lang;
        const char* chosen;
    };
    const Case cases[] = {
        {"LC_ALL beats both", "de_DE.UTF-8", "sv_SE.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"},
        {"LC_COLLATE beats LANG", "", "sv_SE.UTF-8", "en_US.UTF-8", "sv_SE.UTF-8"},
        {"LANG alone", "", "", "en_US.UTF-8", "en_US.UTF-8"},
        {"LC_ALL without the others", "C.UTF-8", "", "", "C.UTF-8"},
        {"nothing set is C", "", "", "", "C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollationLocaleName(QString::fromLatin1(c.lcAll),
                                      QString::fromLatin1(c.lcCollate),
                                      QString::fromLatin1(c.lang)),
                  QString::fromLatin1(c.chosen))
            << c.what;
}

}  // namespace
}  // namespace tallywise
