/*
 * Checks how an error box gets its title and its text. The title comes from the program's own
 * path, and the text from a message that may gain a full stop, has its format characters marked
 * and can be given places to wrap. ErrorBoxText works on bytes, while ShownErrorBoxText goes on to
 * decoded text, so the tests encode their non-ASCII samples first.
 */
#include "ui/rules/error_box.h"

#include "engine/path_parts.h"
#include "ui/rules/name_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallywise {
namespace {

// The path with each "/" made the host's separator, as the system gives a program its own.
std::string HostPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', Separator(HostPathStyle()));
    return path;
}

TEST(ApplicationTitle, NameCutAtFirstDotWithLaterLettersLowered)
{
    // The folders go first and the name is cut after that, so the dot in "x.y" does not shorten
    // "Prog". The first letter keeps its case, and a name that starts with a dot leaves an empty
    // title.
    const std::pair<std::string, QString> cases[] = {
        {"/usr/lib/tallywise/tallywise", QStringLiteral("tallywise")},
        {"/opt/TallyWise.Bin.exe", QStringLiteral("Tallywise")},
        {"/opt/RENAMER", QStringLiteral("Renamer")},
        {"/opt/x.y/Prog.exe", QStringLiteral("Prog")},
        {"/opt/.hidden", QString()},
        {"/opt/" + EncodedBytes(QStringLiteral("\u00c9TOILE")), QStringLiteral("\u00c9toile")},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitle(HostPath(path)), title) << path;
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveTheDot)
{
    // The last byte decides, compared as unsigned: 0xE9 is above "." (0x2E) and gains a full stop,
    // though as a signed char it would be negative. "!" (0x21) gains none, and an empty message
    // has no last byte to look at.
    const std::pair<std::string, std::string> cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"Invalid data type for ''", "Invalid data type for ''"},  // "'" is below "."
        {"Done.", "Done."},
        {"Gone!", "Gone!"},
        {"No such file or directory: /tmp/x", "No such file or directory: /tmp/x."},
        {"folder /tmp/", "folder /tmp/."},  // "/" is above "."
        {"name \xe9", "name \xe9."},
        {"", ""},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(ErrorBoxText(message), text) << message;
}

TEST(ShownErrorBoxText, MarksFormatCharactersKeepsLineBreaks)
{
    const QString message = QString::fromUtf16(u"Permission denied: /tmp/report\u202Efdp.exe\nx");
    const std::string bytes = EncodedBytes(message);
    if (DecodedText(bytes) != message)
        GTEST_SKIP() << "the names' encoding here has no right-to-left override";
    EXPECT_EQ(ShownErrorBoxText(bytes),
              QString::fromUtf16(u"Permission denied: /tmp/report\uFFFDfdp.exe\nx."));
}

// Each "|" in the expected texts stands for a line-break chance.
TEST(LongRunsBreakable, OnlyLongRunsGetChancesAfterSeparatorsAndInLongStretches)
{
    const QString forty(kLongestUnbrokenRun, u'a');
    const QString longPath = QStringLiteral("C:\\") + forty + QStringLiteral("\\b\\c");
    const QString cluster = QStringLiteral("e\u0301");  // e and a combining acute accent
    // A run ends at a space or line break, so short runs stay whole. A separator that ends its run
    // gets no chance after it, as the "/" in the fourth row shows. In the last row the limit falls
    // on the "e", and the chance waits until after its accent so that the two stay together.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Permission denied: /tmp/short/path"),
         QStringLiteral("Permission denied: /tmp/short/path")},
        {forty, forty},
        {longPath, QStringLiteral("C:\\|") + forty + QStringLiteral("\\|b\\|c")},
        {QStringLiteral("x: ") + forty + QStringLiteral("bb\n") + forty + QStringLiteral("/"),
         QStringLiteral("x: ") + forty + QStringLiteral("|bb\n") + forty + QStringLiteral("/")},
        {QString(kLongestUnbrokenRun - 1, u'a') + cluster + QStringLiteral("z"),
         QString(kLongestUnbrokenRun - 1, u'a') + cluster + QStringLiteral("|z")},
    };
    for (const auto& [text, expected] : cases) {
        QString shown = expected;
        shown.replace(u'|', QChar(kBreakChance));
        EXPECT_EQ(LongRunsBreakable(text), shown) << text.toStdString();
        // Taking the chances out again must give back the exact message, which also shows that
        // nothing else was changed.
        EXPECT_EQ(WithoutBreakChances(LongRunsBreakable(text)), text) << text.toStdString();
    }
}

}  // namespace
}  // namespace tallywise
