#include "ui/rules/local_file_url.h"
#include "ui/rules/name_encoding.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The text the system makes of bytes in the ANSI code page, and the bytes it makes of text.
QString SystemText(const std::string& bytes)
{
    wchar_t wide[64] = {};
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide, 64);
    return QString::fromWCharArray(wide, length);
}

std::string SystemBytes(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    char bytes[64] = {};
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes, 64, nullptr, nullptr);
    return std::string(bytes, std::size_t(length));
}

}  // namespace

// Names are the A functions' bytes: no UTF-8 and no private-use stand-ins on the way.
TEST(NameEncodingWin32, NamesAreTheAnsiCodePagesBytes)
{
    const std::string name = "caf\xe9 \x80 x.txt";
    EXPECT_EQ(tallywise::DecodedText(name), SystemText(name));
    EXPECT_EQ(tallywise::EditableText(name), SystemText(name));
    EXPECT_EQ(tallywise::EncodedBytes(SystemText(name)), name);

    const QString foreign = QString::fromUtf16(u"\u540d\u0416.txt");
    EXPECT_EQ(tallywise::EncodedBytes(foreign), SystemBytes(foreign));
}

TEST(NameEncodingWin32, LocalFileUrlIsQtsOwn)
{
    const QUrl url = tallywise::LocalFileUrl("C:\\Program Files\\Tallywise\\about.html");
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toString(), QStringLiteral("file:///C:/Program Files/Tallywise/about.html"));
}
