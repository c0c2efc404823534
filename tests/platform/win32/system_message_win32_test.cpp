#include "platform/system_message_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string RawMessage(DWORD error)
{
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    return std::string(text, length);
}

}  // namespace

// The text reads as part of a longer one: the system's words without the line break and
// the full stop that end them.
TEST(SystemMessageWin32, IsTheSystemsTextWithoutItsEnding)
{
    for (const DWORD error : {ERROR_ALREADY_EXISTS, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED}) {
        const std::string raw = RawMessage(error);
        const std::string message = tallywise::SystemMessage(error);
        SCOPED_TRACE(raw);
        ASSERT_FALSE(message.empty());
        EXPECT_TRUE(raw.starts_with(message));
        EXPECT_EQ(raw.find_first_not_of("\r\n .", message.size()), std::string::npos);
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
        EXPECT_NE(message.back(), '.');
    }
}

TEST(SystemMessageWin32, UnknownCodeIsNamedByNumber)
{
    EXPECT_EQ(tallywise::SystemMessage(0x2000FFFF), "Error 536936447");
}
