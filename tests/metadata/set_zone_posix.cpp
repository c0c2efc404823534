#include "tests/metadata/set_zone.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tallywise::test {

namespace {

std::optional<std::optional<std::string>> g_savedZone;

}  // namespace

void SetZone(const char* zone)
{
    if (!g_savedZone) {
        const char* now = std::getenv("TZ");
        g_savedZone = now ? std::optional<std::string>(now) : std::nullopt;
    }
    setenv("TZ", zone, 1);
    tzset();
}

void RestoreZone()
{
    if (!g_savedZone)
        return;
    if (*g_savedZone)
        setenv("TZ", (*g_savedZone)->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace tallywise::test
