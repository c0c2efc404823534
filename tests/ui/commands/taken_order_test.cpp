// A photo set from two cameras numbered in the order it was shot, by the dates the photos
// record: JPEGs made by ImageMagick and dated by exiftool at test time, one camera in the
// computer's zone and one recording another zone (OffsetTimeOriginal), sub-seconds between
// shots of one second, modification times against the shooting order, and two XMP sidecars.
// The list ordered by date taken, companions together, Apply and its undo on a real folder.
#include "tests/test_dir.h"
#include "tests/ui/commands/list_order_helpers.h"
#include "tests/ui/window_helpers.h"

#include "ui/browsing/file_list_box.h"
#include "ui/listing/file_list_model.h"

#include <QComboBox>
#include <QProcess>
#include <QtTest>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using tallywise::test::Files;
using tallywise::test::FolderFiles;
using tallywise::test::TestDir;

namespace {

struct Shot {
    const char* name;
    const char* taken;  // DateTimeOriginal
    const char* subSeconds;  // SubSecTimeOriginal, or empty
    const char* offset;  // OffsetTimeOriginal, or empty: the computer's zone, UTC here
};

// In shooting order. The DSC camera is set to Crete's time and records its zone, three hours
// ahead of the IMG camera's UTC; within 10:04 UTC the sub-seconds decide.
const Shot kShots[] = {
    {"DSC00001.JPG", "2026:05:01 13:00:00", "", "+03:00"},
    {"IMG_0001.JPG", "2026:05:01 10:01:00", "", ""},
    {"IMG_0002.JPG", "2026:05:01 10:02:00", "", ""},
    {"DSC00002.JPG", "2026:05:01 13:03:00", "", "+03:00"},
    {"IMG_0003.JPG", "2026:05:01 10:04:00", "25", ""},
    {"DSC00003.JPG", "2026:05:01 13:04:00", "50", "+03:00"},
    {"IMG_0004.JPG", "2026:05:01 10:04:00", "75", ""},
    {"img10.jpg", "2026:05:01 10:06:00", "", ""},
    {"img2.jpg", "2026:05:01 10:07:00", "", ""},
};

// Runs a tool to its end; false, with its output on the test's log, when it fails.
bool Run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), process.readAll().constData());
        return false;
    }
    return true;
}

}  // namespace

class TakenOrderTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    QStringList listed() const { return tallywise::test::ListedNames(*m_form); }

    QString shownDate(const QString& name) const
    {
        return m_form->files->model()
            ->index(listed().indexOf(name), tallywise::FileListModel::DateColumn)
            .data()
            .toString();
    }

    void chooseOrder(const QString& entry)
    {
        QVERIFY(tallywise::test::ChooseOrder(*m_form, entry));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Tallywise"));
        // A date that records no zone is read in the computer's.
        qputenv("TZ", "UTC");
        tzset();
    }

    void init()
    {
        m_dir = std::make_unique<TestDir>();
        const QString folder = QString::fromStdString(m_dir->path()) + QLatin1Char('/');
        QVERIFY(Run(QStringLiteral("convert"),
                    {QStringLiteral("-size"), QStringLiteral("16x12"), QStringLiteral("xc:tomato"),
                     folder + QStringLiteral("frame.jpg")}));
        // One exiftool for the whole set: each file's arguments, then -execute.
        QByteArray arguments;
        for (const Shot& shot : kShots) {
            std::filesystem::copy_file(*m_dir / "frame.jpg", *m_dir / shot.name);
            arguments +=
                QByteArray("-q\n-overwrite_original\n-DateTimeOriginal=") + shot.taken + "\n";
            if (*shot.subSeconds != 0)
                arguments += QByteArray("-SubSecTimeOriginal=") + shot.subSeconds + "\n";
            if (*shot.offset != 0)
                arguments += QByteArray("-OffsetTimeOriginal=") + shot.offset + "\n";
            arguments += (folder + QString::fromLatin1(shot.name)).toUtf8() + "\n-execute\n";
        }
        // The sidecar exiftool writes from its photo, named by its stem.
        arguments += "-q\n-o\n" + (folder + QStringLiteral("DSC00002.xmp")).toUtf8() + "\n" +
            (folder + QStringLiteral("DSC00002.JPG")).toUtf8() + "\n-execute\n";
        QVERIFY(Run(QStringLiteral("exiftool"), {QStringLiteral("-@"), QStringLiteral("-")},
                    arguments));
        std::filesystem::remove(*m_dir / "frame.jpg");
        // An editor's sidecar of a whole name, with a rating and no date.
        m_dir->createFile("IMG_0003.JPG.xmp",
                          "<?xpacket begin=\"\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                          "xmp:Rating=\"5\"/></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>");
        // Copied off a card a month later in the reverse order: each file modified before
        // the one shot before it; the sidecars last.
        using namespace std::chrono;
        const auto now = file_clock::from_sys(sys_seconds(sys_days(2026y / June / 1)));
        for (std::size_t i = 0; i < std::size(kShots); ++i)
            std::filesystem::last_write_time(*m_dir / kShots[i].name, now - minutes(i));
        std::filesystem::last_write_time(*m_dir / "DSC00002.xmp", now + minutes(1));
        std::filesystem::last_write_time(*m_dir / "IMG_0003.JPG.xmp", now + minutes(2));
        m_form = tallywise::test::ShowWindow();
        m_form->files->setListFolder(m_dir->path());
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    // The dates the photos record, not their modification times, and where each came from.
    // A sidecar is dated by its own date (exiftool's copy of 13:03 has lost its zone, so it
    // reads as UTC), or the modification time where it has none; with companions together,
    // each stands beside its photo.
    void theListStandsInShootingOrderWithTheDatesOrigins()
    {
        chooseOrder(QStringLiteral("Date taken"));
        QCOMPARE(listed(),
                 (QStringList{"DSC00001.JPG", "IMG_0001.JPG", "IMG_0002.JPG", "DSC00002.JPG",
                              "IMG_0003.JPG", "DSC00003.JPG", "IMG_0004.JPG", "img10.jpg",
                              "img2.jpg", "DSC00002.xmp", "IMG_0003.JPG.xmp"}));
        QVERIFY2(shownDate("DSC00001.JPG").endsWith(QStringLiteral(", EXIF")),
                 qPrintable(shownDate("DSC00001.JPG")));
        QVERIFY2(shownDate("DSC00002.xmp").endsWith(QStringLiteral(", XMP")),
                 qPrintable(shownDate("DSC00002.xmp")));
        QVERIFY2(shownDate("IMG_0003.JPG.xmp").endsWith(QStringLiteral(", modified")),
                 qPrintable(shownDate("IMG_0003.JPG.xmp")));

        m_form->files->selectNames({"IMG_0004.JPG"});
        m_form->companionsBox->setChecked(true);
        QCOMPARE(listed(),
                 (QStringList{"DSC00001.JPG", "IMG_0001.JPG", "IMG_0002.JPG", "DSC00002.JPG",
                              "DSC00002.xmp", "IMG_0003.JPG", "IMG_0003.JPG.xmp", "DSC00003.JPG",
                              "IMG_0004.JPG", "img10.jpg", "img2.jpg"}));
        QCOMPARE(m_form->files->selectedCount(), 1);
        QCOMPARE(m_form->files->candidates()[8].Selected, true);
        chooseOrder(QStringLiteral("Date modified"));
        QCOMPARE(listed().front(), QStringLiteral("img2.jpg"));
    }

    // Each file is read once while the folder is unchanged: a date written into a photo
    // since shows only once the folder is read again (F5).
    void theDatesAreKeptUntilTheFolderIsReadAgain()
    {
        chooseOrder(QStringLiteral("Date taken"));
        QVERIFY(Run(QStringLiteral("exiftool"),
                    {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                     QStringLiteral("-DateTimeOriginal=2026:05:02 10:00:00"),
                     QString::fromStdString(*m_dir / "DSC00001.JPG")}));
        chooseOrder(QStringLiteral("Date modified"));
        chooseOrder(QStringLiteral("Date taken"));
        QCOMPARE(listed().front(), QStringLiteral("DSC00001.JPG"));
        QTest::keyClick(m_form.get(), Qt::Key_F5);
        QCOMPARE(m_form->orderBox->currentText(), QStringLiteral("Date taken"));
        QCOMPARE(listed().front(), QStringLiteral("IMG_0001.JPG"));
        QCOMPARE(listed().indexOf("DSC00001.JPG"), 9);
    }

    // The photographer's job: every photo under the number of its place in the shooting
    // order, each sidecar under its photo's; the undo brings every name back.
    void applyNumbersTheShotsAsTakenAndUndoBringsThemBack()
    {
        const Files before = FolderFiles(m_dir->path());
        chooseOrder(QStringLiteral("Date taken"));
        m_form->companionsBox->setChecked(true);
        m_form->btn_selall->click();
        m_form->basename->setText(QStringLiteral("Crete 2026"));
        m_form->numdigs->setPosition(3);
        m_form->e_start->setPosition(1);
        m_form->btn_apply->click();

        Files expected;
        for (std::size_t i = 0; i < std::size(kShots); ++i) {
            const std::string extension = std::filesystem::path(kShots[i].name).extension();
            expected["Crete 2026 00" + std::to_string(i + 1) + extension] =
                before.at(kShots[i].name);
        }
        expected["Crete 2026 004.xmp"] = before.at("DSC00002.xmp");
        expected["Crete 2026 005.JPG.xmp"] = before.at("IMG_0003.JPG.xmp");
        QCOMPARE(FolderFiles(m_dir->path()), expected);
        QCOMPARE(m_form->orderBox->currentText(), QStringLiteral("Date taken"));

        m_form->files->setFocus();
        QTest::keyClick(m_form->files, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FolderFiles(m_dir->path()), before);
    }
};

QTEST_MAIN(TakenOrderTest)
#include "taken_order_test.moc"
