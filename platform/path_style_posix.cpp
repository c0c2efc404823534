#include "platform/path_style.h"

namespace tallywise {

// UTF-8 never uses an ASCII byte inside a multi-byte character, so bytes scan exactly.
PathStyle HostPathStyle()
{
    return PosixPathStyle();
}

}  // namespace tallywise
