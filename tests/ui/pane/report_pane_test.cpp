#include "ui/pane/report_pane.h"

#include "engine/rename_engine.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>

#include <fstream>
#endif

namespace {

class KeepGoing : public tallywise::RenameProgress {
public:
    bool Continue(std::size_t, std::size_t) override { return true; }
};

std::string Utf8(char32_t code)
{
    return QStringView(QChar::fromUcs4(code)).toString().toStdString();
}

// Every code point that Qt's text document takes for the end of a block, found by inserting
// them all, each between two letters, and reading where the blocks end.
std::vector<char32_t> BlockBreakingCodePoints()
{
    QString all;
    std::vector<char32_t> inserted;
    for (char32_t code = 1; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        all += QLatin1Char('x');
        all += QChar::fromUcs4(code);
        inserted.push_back(code);
    }
    all += QLatin1Char('x');
    QTextDocument document;
    QTextCursor(&document).insertText(all);
    // Each block but the last ends just before a breaking code point; counting the letters
    // up to there tells which one it was.
    std::vector<char32_t> breaking;
    std::size_t letters = 0;
    for (QTextBlock block = document.begin(); block.next().isValid(); block = block.next()) {
        letters += static_cast<std::size_t>(block.text().count(QLatin1Char('x')));
        breaking.push_back(inserted[letters - 1]);
    }
    return breaking;
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
// The address space the process takes now (VmSize), in bytes.
rlim_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    rlim_t kilobytes = 0;
    while (status >> field)
        if (field == "VmSize:" && status >> kilobytes)
            break;
    return kilobytes * 1024;
}

// Holds the process's address space to what it uses now and extra more, until it goes.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t extra)
    {
        getrlimit(RLIMIT_AS, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = AddressSpaceInUse() + extra;
        setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_before); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit m_before{};
};
#endif

}  // namespace

// One report line is one pane line, whatever the names hold, and a refused line's colour
// lands on that line.
class ReportPaneTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCharacterThatBreaksABlockStaysWithinItsLine()
    {
        const std::vector<char32_t> breaking = BlockBreakingCodePoints();
        QVERIFY(breaking.size() >= 5);  // line feed, carriage return, U+2029, U+FDD0, U+FDD1

        tallywise::RenameReport report;
        for (const char32_t code : breaking) {
            report.Lines.push_back("n" + Utf8(code) + "1.jpg <- a" + Utf8(code) + ".jpg");
            report.RefusedLines.push_back(report.Lines.size());
            report.Lines.push_back("n" + Utf8(code) + "2.jpg <- b" + Utf8(code) +
                                   ".jpg  (not renamed: File exists)");
        }
        report.Lines.push_back("");
        report.Lines.push_back("0 file(s) renamed.");

        QPlainTextEdit pane;
        KeepGoing progress;
        tallywise::ReportPaneFill fill(&pane, progress);
        fill.show(report);

        const QTextDocument* document = pane.document();
        QCOMPARE(document->blockCount(), static_cast<int>(report.Lines.size()));
        for (int line = 0; line < document->blockCount(); ++line) {
            const bool refused = line % 2 == 1 && line < static_cast<int>(breaking.size()) * 2;
            const QTextBlock block = document->findBlockByNumber(line);
            QCOMPARE(block.blockFormat().background().style() == Qt::SolidPattern, refused);
        }
    }

    // A line only Apply can tell is marked, in colours of its own, not a refusal's.
    void aLineOnlyApplyCanTellHasItsOwnMark()
    {
        tallywise::RenameReport report;
        report.Lines.push_back("n1.jpg <- a.jpg  (not renamed: File exists)");
        report.Lines.push_back("n2.jpg <- b.jpg  (Apply will tell: why)");
        report.Lines.push_back("n3.jpg <- c.jpg");
        report.RefusedLines = {0};
        report.UncertainLines = {1};

        QPlainTextEdit pane;
        KeepGoing progress;
        tallywise::ReportPaneFill fill(&pane, progress);
        fill.show(report);

        const QTextDocument* document = pane.document();
        const QBrush refused = document->findBlockByNumber(0).blockFormat().background();
        const QBrush uncertain = document->findBlockByNumber(1).blockFormat().background();
        QCOMPARE(refused.style(), Qt::SolidPattern);
        QCOMPARE(uncertain.style(), Qt::SolidPattern);
        QVERIFY(uncertain.color() != refused.color());
        QCOMPARE(document->findBlockByNumber(2).blockFormat().background().style(), Qt::NoBrush);
    }

    // Out of memory, the pane shows the report's first lines, how many are left out and its
    // counts, and the program goes on: a text document that ran out of memory would crash it.
    void aReportTooBigForTheMemoryLeftShowsItsStartAndItsCounts()
    {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
        constexpr std::size_t kFiles = 300000;  // some 170 MB of document
        tallywise::RenameReport report;
        for (std::size_t i = 0; i < kFiles; ++i)
            report.Lines.push_back("Trip_" + std::to_string(i) + ".JPG <- IMG_" +
                                   std::to_string(i + 1) + ".JPG");
        report.RefusedLines.push_back(kFiles - 1);
        report.Lines.push_back("");
        report.Lines.push_back(std::to_string(kFiles) + " file(s) renamed.");
        report.Lines.push_back(std::to_string(kFiles) + " next new value.");

        QPlainTextEdit pane;
        KeepGoing progress;
        {
            const AddressSpaceLimit limit(96 << 20);
            tallywise::ReportPaneFill fill(&pane, progress);
            fill.show(report);
        }

        const QStringList lines = pane.toPlainText().split(QLatin1Char('\n'));
        const auto shown = static_cast<std::size_t>(lines.size() - 4);
        QVERIFY2(shown > 0 && shown < kFiles, qPrintable(QString::number(shown)));
        QCOMPARE(lines[0], QStringLiteral("Trip_0.JPG <- IMG_1.JPG"));
        QCOMPARE(lines[static_cast<qsizetype>(shown - 1)],
                 QString::fromStdString(report.Lines[shown - 1]));
        QCOMPARE(
            lines[static_cast<qsizetype>(shown)],
            QStringLiteral("%1 more line(s) not shown: not enough memory.").arg(kFiles - shown));
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{QString(), QStringLiteral("300000 file(s) renamed."),
                              QStringLiteral("300000 next new value.")}));
#else
        QSKIP("the address space is limited on Linux, and not under AddressSanitizer");
#endif
    }
};

QTEST_MAIN(ReportPaneTest)
#include "report_pane_test.moc"
