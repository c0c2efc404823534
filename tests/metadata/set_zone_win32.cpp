#include "tests/metadata/set_zone.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tallywise::test {

namespace {

std::optional<std::string> g_savedZone;

}  // namespace

void SetZone(const char* zone)
{
    if (!g_savedZone) {
        const char* now = std::getenv("TZ");
        g_savedZone = now ? now : "";
    }
    _putenv_s("TZ", zone);
    _tzset();
}

void RestoreZone()
{
    if (!g_savedZone)
        return;
    // An empty value removes the variable.
    _putenv_s("TZ", g_savedZone->c_str());
    _tzset();
}

}  // namespace tallywise::test
