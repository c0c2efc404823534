#pragma once

namespace tallywise::test {

// Sets the C library's local zone to the TZ text given ("UTC-2" is two hours east), as the
// environment variable TZ sets it, and has the library read it again.
void SetZone(const char* zone);

// Puts TZ back as it was before the first SetZone.
void RestoreZone();

}  // namespace tallywise::test
