/*
 * Gives Windows paths the lead-byte test of the ANSI code page, wrapped to fit PathStyle's
 * function pointer.
 */
#include "platform/path_style.h"

#include <windows.h>

namespace tallywise {
namespace {

bool IsAnsiLeadByte(unsigned char byte)
{
    return IsDBCSLeadByte(byte) != FALSE;
}

}  // namespace

PathStyle HostPathStyle()
{
    return WindowsPathStyle(&IsAnsiLeadByte);
}

}  // namespace tallywise
