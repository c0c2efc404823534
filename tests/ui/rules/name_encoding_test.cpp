#include "ui/rules/local_file_url.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/report_text.h"
#include "ui/rules/shown_text.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {
namespace {

using namespace std::string_view_literals;

TEST(OneLineText, MarksEveryCharacterThatBreaksTheLineOrShowsNothing)
{
    struct Case {
        const char* what;
        std::u16string_view text;
        std::u16string_view shown;
    };
    // A C0 control shows as the symbol at U+2400 plus its code, so line feed (0x0A) becomes
    // U+240A; characters without such a symbol become U+FFFD. The sv suffix keeps each text's
    // length, without which the row that starts with NUL would be empty.
    const Case cases[] = {
        {"line feed shows its symbol", u"Trip\nJuly"sv, u"Trip\u240AJuly"sv},
        {"carriage return and tab too", u"a\r\tb"sv, u"a\u240D\u2409b"sv},
        {"NUL and unit separator bound the C0 block", u"\u0000x\u001F"sv, u"\u2400x\u241F"sv},
        {"DEL has a symbol of its own", u"a\u007Fb"sv, u"a\u2421b"sv},
        {"C1 controls, next line among them", u"a\u0085b\u009F"sv, u"a\uFFFDb\uFFFD"sv},
        {"line and paragraph separators", u"a\u2028b\u2029c"sv, u"a\uFFFDb\uFFFDc"sv},
        {"blank, printable ASCII and letters stay", u" ~ é ä 名"sv, u" ~ é ä 名"sv},
        {"no-break space stays", u"a\u00A0b"sv, u"a\u00A0b"sv},
        {"right-to-left override", u"report\u202Efdp.exe"sv, u"report\uFFFDfdp.exe"sv},
        {"bidirectional embeddings and isolates", u"\u202A\u202D\u2066x\u2069"sv,
         u"\uFFFD\uFFFD\uFFFDx\uFFFD"sv},
        {"zero-width space, joiners and marks", u"a\u200B\u200C\u200D\u200E\u200F.txt"sv,
         u"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD.txt"sv},
        {"word joiner to invisible plus", u"\u2060\u2064"sv, u"\uFFFD\uFFFD"sv},
        {"byte order mark and soft hyphen", u"\uFEFFa\u00ADb"sv, u"\uFFFDa\uFFFDb"sv},
        {"a format character outside the BMP is one mark", u"a\U000E0001b"sv, u"a\uFFFDb"sv},
        {"combining grapheme joiner", u"a\u034F.jpg"sv, u"a\uFFFD.jpg"sv},
        {"variation selectors", u"a\uFE0F\U000E0100.jpg"sv, u"a\uFFFD\uFFFD.jpg"sv},
        {"Mongolian and Khmer invisibles", u"a\u180B\u17B4.jpg"sv, u"a\uFFFD\uFFFD.jpg"sv},
        {"Hangul fillers", u"\u115F\u3164\uFFA0"sv, u"\uFFFD\uFFFD\uFFFD"sv},
        {"object replacement character", u"a\uFFFC.jpg"sv, u"a\uFFFD.jpg"sv},
        {"the text document's frame breaks", u"a\uFDD0b\uFDD1c"sv, u"a\uFFFDb\uFFFDc"sv},
        {"their neighbours stay", u"\uFDCF\uFDD2"sv, u"\uFDCF\uFDD2"sv},
        {"a letter outside the BMP stays", u"\U0001F600"sv, u"\U0001F600"sv},
        {"a lone surrogate stays",
         u"a\xD800"
         u"b"sv,
         u"a\xD800"
         u"b"sv},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLineText(QStringView(c.text).toString()), QStringView(c.shown).toString())
            << c.what;
}

TEST(FormatCharactersMarked, MarksFormatCharactersAndLeavesControls)
{
    // The line feed and the tab stay here, where OneLineText would replace them, so text of
    // several lines keeps its shape.
    EXPECT_EQ(FormatCharactersMarked(QString::fromUtf16(u"x\u202Eab\ncd\u200B\t")),
              QString::fromUtf16(u"x\uFFFDab\ncd\uFFFD\t"));
}

TEST(OneLinePerLine, GivesOneLinePerLineWhatEverTheLinesHold)
{
    const ReportLines lines = {"x_1.txt <- a\nb.txt", "", "1 file(s) renamed.", "bad \xff byte"};
    EXPECT_EQ(
        OneLinePerLine(lines),
        QString::fromUtf16(u"x_1.txt <- a\u240Ab.txt\n\n1 file(s) renamed.\nbad \uFFFD byte"));
    EXPECT_EQ(OneLinePerLine({}), QString());
    // A report of one empty line gives the same empty text as a report of no lines, since breaks
    // go only between lines.
    EXPECT_EQ(OneLinePerLine({""}), QString());
}

// Each line on its own, as DecodedText and OneLineText give it: bytes that are not UTF-8
// at a line's end or before a control character stay within their line.
TEST(OneLinePerLine, DecodesEachLineOnItsOwn)
{
    const ReportLines lines = {
        "ends in a cut sequence \xe2\x82",  "\xac continues it",
        "lead byte then a break \xe2\n x",  "\xc2\x85 next line, \xe2\x80\xa8 separator",
        "\xf0\x9f\x98\x80 outside the BMP", "\xff\xfe\x7f\x1f",
        "\xed\xa0\x80 surrogate",           "overlong \xc0\xaf",
        "a\xe2\x80\xae bidi override",      "\xf3\xa0\x80\x81 tag",
    };
    QString expected;
    lines.ForEach(0, [&expected](std::string_view line) {
        if (!expected.isEmpty())
            expected += QLatin1Char('\n');
        expected += OneLineText(DecodedText(line));
    });
    EXPECT_EQ(OneLinePerLine(lines), expected);
    EXPECT_EQ(OneLinePerLine(lines).count(QLatin1Char('\n')), qsizetype(lines.size() - 1));
}

TEST(EditableText, GivesEveryNameItsBytesBack)
{
    const struct {
        const char* what;
        std::string bytes;
        std::u16string_view text;
    } cases[] = {
        {"UTF-8 as decoded", "caf\xc3\xa9 \xe5\x90\x8d \xf0\x9f\x98\x80",
         u"caf\u00e9 \u540d \U0001F600"sv},
        {"a Latin-1 byte", "caf\xe9", u"caf\uF7E9"sv},
        {"a cut sequence at the end", "a\xe2\x82", u"a\uF7E2\uF782"sv},
        {"overlong form", "\xc0\xaf", u"\uF7C0\uF7AF"sv},
        {"surrogate", "\xed\xa0\x80", u"\uF7ED\uF7A0\uF780"sv},
        {"above U+10FFFF", "\xf4\x90\x80\x80", u"\uF7F4\uF790\uF780\uF780"sv},
        {"a character that stands for a byte", "\xef\x9e\x80", u"\uF7EF\uF79E\uF780"sv},
        {"its neighbours stay", "\xef\x9d\xbf\xef\xa0\x80", u"\uF77F\uF800"sv},
        {"control characters stay", "a\nb\x01", u"a\nb\x01"sv},
        {"a byte order mark at the start",
         "\xef\xbb\xbf"
         "a.jpg",
         u"\uFEFFa.jpg"sv},
        {"a byte order mark after a stray byte", "\xff\xef\xbb\xbfx", u"\uF7FF\uFEFFx"sv},
        {"empty", "", u""sv},
    };
    for (const auto& c : cases) {
        const QString text = EditableText(c.bytes);
        EXPECT_EQ(text, QStringView(c.text).toString()) << c.what;
        EXPECT_EQ(EncodedBytes(text), c.bytes) << c.what;
    }
    // Every byte after every other, valid or not, comes back.
    std::string all;
    for (int first = 0; first < 256; ++first) {
        for (int second = 1; second < 256; second += 7)
            all += {static_cast<char>(first), static_cast<char>(second)};
    }
    EXPECT_EQ(EncodedBytes(EditableText(all)), all);
}

// Random names of up to twelve pieces, each a random byte, a byte order mark, a UTF-8
// character or a cut sequence: each comes back from the edit as it was.
TEST(EditableText, RandomBytesComeBack)
{
    // The generator gives the same numbers on every platform for one seed, so a reported failure
    // can be repeated.
    const unsigned seed = 20261216;
    std::mt19937 random(seed);
    const std::string_view pieces[] = {"\xef\xbb\xbf", "\xc3\xa9",         "\xe2\x82\xac",
                                       "\xe2\x82",     "\xf0\x9f\x98\x80", "a"};
    int failures = 0;
    std::string first;
    for (int i = 0; i < 200000; ++i) {
        std::string bytes;
        for (unsigned count = random() % 13; count > 0; --count) {
            // The lowest bit chooses between a raw byte and a piece, and the bits from the eighth
            // up choose which one, so the two choices do not depend on each other.
            const unsigned pick = random();
            if (pick % 2 == 0)
                bytes.push_back(static_cast<char>(pick >> 8));
            else
                bytes += pieces[(pick >> 8) % std::size(pieces)];
        }
        // The counter goes up only when the bytes differ, and the first such name alone is kept
        // for the message, where it is shown in hex because it may not be printable.
        if (EncodedBytes(EditableText(bytes)) != bytes && failures++ == 0)
            first = bytes;
    }
    EXPECT_EQ(failures, 0) << "seed " << seed << ", first failure: "
                           << QByteArray::fromStdString(first).toHex(' ').toStdString();
}

// A name that begins with a byte order mark is not the name without it, and shows its mark.
TEST(DecodedText, KeepsAByteOrderMark)
{
    // The literal is split because the "a" is a hex digit and would otherwise be read as part of
    // the escape before it.
    EXPECT_EQ(DecodedText("\xef\xbb\xbf"
                          "a.jpg"),
              QStringView(u"\uFEFFa.jpg").toString());
    EXPECT_EQ(OneLineText(DecodedText("\xef\xbb\xbf"
                                      "a.jpg")),
              QString::fromUtf16(u"\uFFFDa.jpg"));
    // The second mark stands in the middle of the line, so a mark must survive there as well as at
    // the start.
    const ReportLines lines = {"\xef\xbb\xbfsub 0.jpg <- \xef\xbb\xbf"
                               "a.jpg"};
    EXPECT_EQ(OneLinePerLine(lines), QString::fromUtf16(u"\uFFFDsub 0.jpg <- \uFFFDa.jpg"));
}

TEST(LocalFileUrl, NamesThePathsBytesExactly)
{
    // Left unencoded, "#" and "?" would end the path and "%20" would turn into a blank, so the
    // third path comes back whole only if all three are escaped.
    const std::string paths[] = {
        "/usr/lib/tallywise/about.html",
        "/opt/caf\xe9 \xff\xfe/about.html",  // not UTF-8
        "/opt/a b%20c#d?e/about.html",  // characters URLs give a meaning
        "/opt/\xc3\xa4\xe5\x90\x8d/about.html",  // UTF-8
    };
    for (const std::string& path : paths) {
        const QUrl url = LocalFileUrl(path);
        EXPECT_TRUE(url.isValid()) << path;
        EXPECT_TRUE(url.isLocalFile()) << path;
        EXPECT_TRUE(url.host().isEmpty()) << path;
        // The path is taken fully encoded and decoded to bytes here, because a decoded QString
        // could not hold a byte such as 0xFF that is not UTF-8.
        EXPECT_EQ(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(),
            path);
    }
    EXPECT_EQ(LocalFileUrl("/opt/caf\xe9/about.html").toEncoded(),
              QByteArray("file:///opt/caf%E9/about.html"));
}

}  // namespace
}  // namespace tallywise
