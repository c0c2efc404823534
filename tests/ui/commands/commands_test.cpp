#include "tests/engine/disk_with.h"
#include "tests/system_words.h"
#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "platform/held_folder.h"
#include "platform/rename_on_disk.h"
#include "ui/browsing/file_list_box.h"
#include "ui/commands/rename_commands.h"
#include "ui/controls/bit_btn.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/progress_dialog.h"
#include "ui/controls/spin_edit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>

using tallywise::ProgressDialog;
using tallywise::test::TestDir;
using Names = std::vector<std::string>;

namespace {

// Counts the progress windows shown while it lives.
class ProgressWindowWatch : public QObject {
public:
    ProgressWindowWatch() { qApp->installEventFilter(this); }
    ~ProgressWindowWatch() override { qApp->removeEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ProgressDialog*>(watched))
            ++shown;
        return false;
    }
};

// The program's rename, slowed down so that a few hundred files take over a second.
tallywise::RenameResult SlowRename(const std::string& oldPath, const std::string& newPath)
{
    QThread::msleep(3);
    return tallywise::RenameOnDisk(oldPath, newPath);
}

std::size_t CountStartingWith(const Names& names, const std::string& prefix)
{
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [&](const auto& n) {
        return n.compare(0, prefix.size(), prefix) == 0;
    }));
}

}  // namespace

// Preview, Apply and the extension box on the real window over a real folder.
class CommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    QString pane() const { return m_form->Memo1->toPlainText(); }

    void selectAll() { m_form->btn_selall->click(); }

    void clickFile(int row, Qt::KeyboardModifiers modifiers = {})
    {
        tallywise::test::ClickItem(m_form->files, m_form->files->model()->index(row, 0), modifiers);
    }

private Q_SLOTS:
    // The program names itself so at start.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tallywise")); }

    void init()
    {
        m_dir = std::make_unique<TestDir>();
        m_dir->createFile("IMG_0007.JPG", "7");
        m_dir->createFile("IMG_0009.txt", "9");
        m_dir->createFile("IMG_0012.jpeg", "12");
        m_form = tallywise::test::ShowWindow();
        m_form->files->setListFolder(m_dir->path());
        m_form->basename->setText(QStringLiteral("Holiday"));
        m_form->numdigs->setPosition(3);
        m_form->e_start->setPosition(1);
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void previewTwiceGivesTheSameReportAndKeepsTheBoxes()
    {
        clickFile(0);
        clickFile(2, Qt::ControlModifier);
        const QString report =
            QStringLiteral("Holiday 001.JPG <- IMG_0007.JPG\nHoliday 002.jpeg <- "
                           "IMG_0012.jpeg\n\n0 file(s) renamed.\n3 next new value.");
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(), report);
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(), report);
        QCOMPARE(m_form->e_start->Position(), 1.0);
        QCOMPARE(m_form->e_step->Position(), 1.0);
        QCOMPARE(m_form->files->selectedCount(), 2);
        QCOMPARE(m_dir->names(), (Names{"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
    }

    void previewWithNothingSelectedEmptiesThePane()
    {
        m_form->Memo1->setPlainText(QStringLiteral("old report"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(), QString());
    }

    void applyRenamesRereadsAndResetsTheNumbers()
    {
        m_form->e_step->setPosition(5);
        selectAll();
        const ProgressWindowWatch watch;
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(watch.shown, 0);  // a short run shows nothing new
        QCOMPARE(
            pane(),
            QStringLiteral(
                "Holiday 001.JPG <- IMG_0007.JPG\nHoliday 006.txt <- IMG_0009.txt\n"
                "Holiday 011.jpeg <- IMG_0012.jpeg\n\n3 file(s) renamed.\n16 next new value."));
        QCOMPARE(m_dir->names(), (Names{"Holiday 001.JPG", "Holiday 006.txt", "Holiday 011.jpeg"}));
        QCOMPARE(m_form->files->count(), 3);
        QCOMPARE(m_form->files->model()->index(0, 0).data().toString(),
                 QStringLiteral("Holiday 001.JPG"));
        QCOMPARE(m_form->files->selectedCount(), 0);
        QCOMPARE(m_form->e_start->text(), QStringLiteral("0"));
        QCOMPARE(m_form->e_step->text(), QStringLiteral("1"));
        QCOMPARE(m_form->numdigs->Position(), 3.0);
        QCOMPARE(m_form->basename->text(), QStringLiteral("Holiday"));
    }

    void applyWithNothingSelectedOnlyAsks()
    {
        m_form->e_step->setPosition(4);
        m_form->e_filter->setText(QStringLiteral("*.txt"));
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(pane(), QStringLiteral(" Select files first!"));
        QCOMPARE(m_dir->names(), (Names{"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        QCOMPARE(m_form->files->count(), 1);  // re-read with the filter's text all the same
        QCOMPARE(m_form->e_start->Position(), 0.0);
        QCOMPARE(m_form->e_step->Position(), 1.0);
    }

    void extensionBoxFollowsTheCheckBox()
    {
        selectAll();
        m_form->e_ext->setText(QStringLiteral("jpg"));
        QTest::mouseClick(m_form->cb_ext, Qt::LeftButton);
        QVERIFY(m_form->e_ext->isEnabled());
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QVERIFY(pane().startsWith(
            QStringLiteral("Holiday 001.jpg <- IMG_0007.JPG\nHoliday 002.jpg <- IMG_0009.txt")));

        // By the space key: the box ends unchecked, the field disabled, its text kept.
        m_form->cb_ext->setFocus();
        QTest::keyClick(m_form->cb_ext, Qt::Key_Space);
        QVERIFY(!m_form->cb_ext->isChecked());
        QVERIFY(!m_form->e_ext->isEnabled());
        QCOMPARE(m_form->e_ext->text(), QStringLiteral("jpg"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QVERIFY(pane().startsWith(QStringLiteral("Holiday 001.JPG <- IMG_0007.JPG")));
        QTest::keyClick(m_form->cb_ext, Qt::Key_Space);
        QVERIFY(m_form->e_ext->isEnabled());
    }

    void fractionalStartIsReadAsTheFieldHoldsIt()
    {
        // Through the access key the field keeps the focus and its typed 2.7, which numbers from 2.
        selectAll();
        m_form->e_start->setFocus();
        m_form->e_start->selectAll();
        QTest::keyClicks(m_form->e_start, QStringLiteral("2.7"));
        QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::AltModifier);
        QTRY_VERIFY(pane().startsWith(QStringLiteral("Holiday 002.JPG <- IMG_0007.JPG")));
        QCOMPARE(QApplication::focusWidget(), m_form->e_start);

        // A mouse click first takes the focus from the field, which then holds 3.
        m_form->files->setListFolder(*m_dir / "");
        selectAll();
        m_form->e_start->setFocus();
        m_form->e_start->selectAll();
        QTest::keyClicks(m_form->e_start, QStringLiteral("2.7"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(m_form->e_start->text(), QStringLiteral("3"));
        QVERIFY(pane().startsWith(QStringLiteral("Holiday 003.")));
    }

    // Apply acts on the selection of the moment its access key was pressed, whatever input
    // follows at once.
    void accessKeyActsBeforeTheInputThatFollows_data()
    {
        QTest::addColumn<int>("then");
        QTest::newRow("a click on one entry") << 0;
        QTest::newRow("F5 reading the tree again") << 1;
    }

    void accessKeyActsBeforeTheInputThatFollows()
    {
        QFETCH(int, then);
        selectAll();
        QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::AltModifier);
        if (then == 0)
            clickFile(1);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QTRY_VERIFY(pane().contains(QStringLiteral("3 file(s) renamed.")));
        QCOMPARE(m_dir->names(), (Names{"Holiday 001.JPG", "Holiday 002.txt", "Holiday 003.jpeg"}));
    }

    void fractionalStartSurvivesTheWindowLosingActivation()
    {
        selectAll();
        m_form->e_start->setFocus();
        m_form->e_start->selectAll();
        QTest::keyClicks(m_form->e_start, QStringLiteral("2.7"));

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

        QCOMPARE(m_form->e_start->text(), QStringLiteral("2.7"));
        QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::AltModifier);
        QTRY_VERIFY(pane().startsWith(QStringLiteral("Holiday 002.JPG <- IMG_0007.JPG")));
    }

    void unconvertibleStartShowsTheErrorAndRenamesNothing()
    {
        selectAll();
        m_form->e_start->setPosition(1e19);
        m_form->e_step->setPosition(7);
        const auto [title, text] = tallywise::test::ErrorBoxAfter(
            [&] { QTest::mouseClick(m_form->btn_apply, Qt::LeftButton); });
        QCOMPARE(text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(title, QStringLiteral("commands_test"));
        QCOMPARE(pane(), QString());
        QCOMPARE(m_dir->names(), (Names{"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        // Nothing after the failed run: the list keeps its selection and the boxes their values.
        QCOMPARE(m_form->files->selectedCount(), 3);
        QCOMPARE(m_form->e_start->Position(), 1e19);
        QCOMPARE(m_form->e_step->Position(), 7.0);
        QVERIFY(m_form->isVisible());
    }

    void applyFailingPartWayShowsWhatItDidThenTheError()
    {
        // The second file's rename runs out of memory.
        int renames = 0;
        m_form->commands()->setDisk(
            tallywise::RenamingThrough([&renames](const std::string& from, const std::string& to) {
                if (++renames == 2)
                    throw std::bad_alloc();
                return tallywise::RenameOnDisk(from, to);
            }));
        selectAll();
        QString paneAtTheBox;
        int listedAtTheBox = 0;
        QTimer::singleShot(0, [&] {
            paneAtTheBox = pane();
            listedAtTheBox = m_form->files->selectedCount();
        });
        const auto [title, text] = tallywise::test::ErrorBoxAfter(
            [&] { QTest::mouseClick(m_form->btn_apply, Qt::LeftButton); });
        QCOMPARE(text, QStringLiteral("std::bad_alloc."));
        // When the error box comes, the pane tells what was renamed and the list is read again.
        const QString done = QStringLiteral(
            "Holiday 001.JPG <- IMG_0007.JPG\n\n1 file(s) renamed.\n2 next new value.");
        QCOMPARE(paneAtTheBox, done);
        QCOMPARE(listedAtTheBox, 0);
        QCOMPARE(pane(), done);
        QCOMPARE(m_dir->names(), (Names{"Holiday 001.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        QCOMPARE(m_form->files->model()->index(0, 0).data().toString(),
                 QStringLiteral("Holiday 001.JPG"));
        QCOMPARE(m_form->e_start->Position(), 0.0);
    }

    void aNameWithALineBreakTakesOneLineOfThePaneAndIsRenamedExactly()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names cannot hold control characters");
#endif
        TestDir dir;
        dir.createFile("IMG\n0001.JPG", "1");
        dir.createFile("IMG_0002.JPG", "2");
        m_form->files->setListFolder(dir.path());
        selectAll();
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(),
                 QString::fromUtf16(u"Holiday 001.JPG <- IMG\u240A0001.JPG\n"
                                    u"Holiday 002.JPG <- IMG_0002.JPG\n\n"
                                    u"0 file(s) renamed.\n3 next new value."));
        QCOMPARE(m_form->Memo1->document()->blockCount(), 5);

        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(dir.names(), (Names{"Holiday 001.JPG", "Holiday 002.JPG"}));
        QCOMPARE(dir.content("Holiday 001.JPG"), std::string("1"));
    }

    void aNameWithAFormatCharacterShowsAMarkInThePaneAndIsRenamedExactly()
    {
        TestDir dir;
        dir.createFile("report\xe2\x80\xae"
                       "fdp.exe",
                       "1");
        m_form->files->setListFolder(dir.path());
        selectAll();
        m_form->basename->setText(QString::fromUtf16(u"x\u202E"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(),
                 QString::fromUtf16(u"x\uFFFD 001.exe <- report\uFFFDfdp.exe\n\n"
                                    u"0 file(s) renamed.\n2 next new value."));
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(dir.names(), Names{"x\xe2\x80\xae 001.exe"});
    }

    // What a real double click brings, through the window as the platform delivers it.
    void doubleClickOnPreviewOrApplyIsOneCommand()
    {
        m_dir->createFile("Holiday 002.txt", "taken");
        m_form->RefreshFiles();
        clickFile(1);
        clickFile(3, Qt::ShiftModifier);
        QWindow* window = m_form->windowHandle();
        const auto doubleClick = [&](QWidget* button) {
            QTest::mouseDClick(window, Qt::LeftButton, {},
                               button->mapTo(m_form.get(), button->rect().center()));
        };
        int runs = 0;
        m_form->commands()->setDisk(
            tallywise::RenamingThrough([&runs](const std::string& from, const std::string& to) {
                ++runs;
                return tallywise::RenameOnDisk(from, to);
            }));

        doubleClick(m_form->btn_prev);
        QVERIFY(pane().startsWith(QStringLiteral("Holiday 001.JPG <- IMG_0007.JPG\n")));
        doubleClick(m_form->btn_apply);
        QCOMPARE(runs, 3);
        QCOMPARE(pane(),
                 QStringLiteral("Holiday 001.JPG <- IMG_0007.JPG\n"
                                "Holiday 002.txt <- IMG_0009.txt  (not renamed: ") +
                     QString::fromStdString(tallywise::test::NameTakenWords()) +
                     QStringLiteral(")\nHoliday 003.jpeg <- IMG_0012.jpeg\n\n"
                                    "2 file(s) renamed.\n4 next new value."));

        // A deliberate second Apply, with nothing selected, still says so.
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(pane(), QStringLiteral(" Select files first!"));
    }

    void aCommandAskedForWhileOneRunsIsNotASecondCommand()
    {
        selectAll();
        // Clicks on Apply and Preview that came while the renames ran, queued as a busy
        // window queues them.
        m_form->commands()->setDisk(tallywise::RenamingThrough([this](const std::string& from,
                                                                      const std::string& to) {
            for (QWidget* button : {static_cast<QWidget*>(m_form->btn_apply),
                                    static_cast<QWidget*>(m_form->btn_prev)}) {
                const QPointF at = QRectF(button->rect()).center();
                for (const QEvent::Type type :
                     {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QCoreApplication::postEvent(
                        button,
                        new QMouseEvent(
                            type, at, button->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {}));
                }
            }
            return tallywise::RenameOnDisk(from, to);
        }));
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(pane(),
                 QStringLiteral("Holiday 001.JPG <- IMG_0007.JPG\n"
                                "Holiday 002.txt <- IMG_0009.txt\n"
                                "Holiday 003.jpeg <- IMG_0012.jpeg\n\n"
                                "3 file(s) renamed.\n4 next new value."));
        QCoreApplication::processEvents();
        QCOMPARE(pane().count(QLatin1Char('\n')), 5);
    }

    // Long enough for the pane's text to be built in several parts while the run goes on.
    void aBigReportFillsThePaneLineForLine()
    {
        constexpr int kFiles = 3000;
        TestDir big;
        for (int i = 0; i < kFiles; ++i)
            big.createFile("f" + std::to_string(i));
        m_form->files->setListFolder(big.path());
        selectAll();
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);

        QStringList expected;
        const QAbstractItemModel* list = m_form->files->model();
        for (int row = 0; row < kFiles; ++row)
            expected << QStringLiteral("Holiday %1 <- %2")
                            .arg(row + 1, 3, 10, QLatin1Char('0'))
                            .arg(list->index(row, 0).data().toString());
        expected << QString() << QStringLiteral("0 file(s) renamed.")
                 << QStringLiteral("%1 next new value.").arg(kFiles + 1);
        QCOMPARE(m_form->Memo1->document()->blockCount(), kFiles + 3);
        QCOMPARE(pane(), expected.join(QLatin1Char('\n')));
    }

    void refusedRenameSaysWhyAndStandsOut()
    {
        m_dir->createFile("Holiday 002.txt", "taken");
        m_form->RefreshFiles();
        clickFile(1);  // the three IMG files, not the taken name
        clickFile(3, Qt::ShiftModifier);
        // The preview foresees the refusal in the apply's words, with the apply's marks.
        const QString refused = QStringLiteral("Holiday 001.JPG <- IMG_0007.JPG\n"
                                               "Holiday 002.txt <- IMG_0009.txt  (not renamed: ") +
            QString::fromStdString(tallywise::test::NameTakenWords()) +
            QStringLiteral(")\nHoliday 003.jpeg <- IMG_0012.jpeg\n\n");
        const auto looks = [&](int line) {
            const QTextBlock block = m_form->Memo1->document()->findBlockByNumber(line);
            return std::pair(block.blockFormat().background(),
                             block.begin().fragment().charFormat().foreground());
        };
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(), refused + QStringLiteral("0 file(s) renamed.\n4 next new value."));
        const auto foreseen = looks(1);

        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(pane(), refused + QStringLiteral("2 file(s) renamed.\n4 next new value."));
        QCOMPARE(m_dir->content("Holiday 002.txt"), "taken");
        QCOMPARE(m_dir->content("IMG_0009.txt"), "9");

        const auto [refusedLine, refusedText] = looks(1);
        QCOMPARE(foreseen, looks(1));
        QCOMPARE(refusedLine.style(), Qt::SolidPattern);
        QCOMPARE(refusedText.style(), Qt::SolidPattern);
        QVERIFY(refusedText.color() != refusedLine.color());
        for (const int plain : {0, 2, 4, 5})
            QCOMPARE(looks(plain), std::pair(QBrush(), QBrush()));
    }

    void paneKeepsOnlyTheReportItShows()
    {
        selectAll();
        for (int run = 0; run < 3; ++run)
            QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(m_form->Memo1->findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly).size(), 1);
    }

    // Another user who may change the folder above the listed one puts a folder of the same
    // names in its place: nothing is renamed in either, and the error box says why.
    void aFolderReplacedSinceItsListingIsRenamedInByNeither()
    {
        TestDir outer;
        outer.createDir("chosen");
        outer.createDir("elsewhere");
        for (const char* name : {"IMG_0007.JPG", "IMG_0009.txt"}) {
            outer.createFile(std::string("chosen/") + name, "chosen");
            outer.createFile(std::string("elsewhere/") + name, "elsewhere");
        }
        m_form->files->setListFolder(outer / "chosen");
        selectAll();
        const QString said =
            QString::fromStdString(tallywise::FolderMovedText(*m_form->files->heldFolder())) +
            QLatin1Char('.');
        std::error_code refused;
        std::filesystem::rename(outer / "chosen", outer / "moved", refused);
        // Windows moves no folder that a program holds without delete sharing (Wine does).
        if (refused)
            return;
        std::filesystem::rename(outer / "elsewhere", outer / "chosen");

        const auto [title, text] = tallywise::test::ErrorBoxAfter(
            [&] { QTest::mouseClick(m_form->btn_apply, Qt::LeftButton); });
        QCOMPARE(text, said);
        const Names original{"IMG_0007.JPG", "IMG_0009.txt"};
        QCOMPARE(outer.names("chosen"), original);
        QCOMPARE(outer.content("chosen/IMG_0007.JPG"), "elsewhere");
        QCOMPARE(outer.names("moved"), original);
        QCOMPARE(outer.content("moved/IMG_0007.JPG"), "chosen");
    }

    // The same between an Apply and its undo: the undo renames nothing while the folder's
    // path leads elsewhere, and keeps what it would undo until the folder is back.
    void anUndoWaitsForTheFolderItRenamedIn()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows moves no folder that a program holds without delete sharing");
#endif
        TestDir outer;
        outer.createDir("chosen");
        outer.createDir("elsewhere");
        outer.createFile("chosen/IMG_0007.JPG", "chosen");
        outer.createFile("elsewhere/Holiday 001.JPG", "elsewhere");
        m_form->files->setListFolder(outer / "chosen");
        selectAll();
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(outer.names("chosen"), Names{"Holiday 001.JPG"});

        std::filesystem::rename(outer / "chosen", outer / "moved");
        std::filesystem::rename(outer / "elsewhere", outer / "chosen");
        m_form->files->setFocus();
        const auto [title, text] = tallywise::test::ErrorBoxAfter(
            [&] { QTest::keyClick(m_form->files, Qt::Key_Z, Qt::ControlModifier); });
        QVERIFY(text.startsWith(QStringLiteral("The folder was moved or replaced")));
        QCOMPARE(outer.content("chosen/Holiday 001.JPG"), "elsewhere");
        QCOMPARE(outer.names("moved"), Names{"Holiday 001.JPG"});

        std::filesystem::rename(outer / "chosen", outer / "elsewhere");
        std::filesystem::rename(outer / "moved", outer / "chosen");
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->files->setFocus();
        QTest::keyClick(m_form->files, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(outer.names("chosen"), Names{"IMG_0007.JPG"});
        QCOMPARE(outer.content("chosen/IMG_0007.JPG"), "chosen");
        QCOMPARE(outer.content("elsewhere/Holiday 001.JPG"), "elsewhere");
    }

    // Where renames cannot refuse a name taken meanwhile (smbnetfs, FAT through FUSE), the
    // user hears so before the first rename and chooses.
    void anApplyWhereTakenNamesAreNotRefusedAsksFirst()
    {
        tallywise::DiskOperations disk = tallywise::SystemDisk();
        disk.RefusesNamesTakenMeanwhile = [] { return false; };
        m_form->commands()->setDisk(disk);
        selectAll();
        const auto answer = [&](QMessageBox::StandardButton button) {
            QString asked;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                asked = box->text();
                box->button(button)->click();
            });
            QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
            return asked;
        };
        QVERIFY(answer(QMessageBox::No).contains(QStringLiteral("Rename anyway?")));
        QCOMPARE(m_dir->names(), (Names{"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        QCOMPARE(pane(), QString());
        QCOMPARE(m_form->files->selectedCount(), 3);

        QVERIFY(answer(QMessageBox::Yes).contains(QStringLiteral("may be replaced")));
        QCOMPARE(m_dir->names(), (Names{"Holiday 001.JPG", "Holiday 002.txt", "Holiday 003.jpeg"}));
    }

    void ctrlZUndoesTheLastApplyOnce()
    {
        m_dir->createFile("Holiday 002.txt", "taken");
        m_form->RefreshFiles();
        clickFile(1);  // the three IMG files, not the taken name
        clickFile(3, Qt::ShiftModifier);
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(m_dir->names(),
                 (Names{"Holiday 001.JPG", "Holiday 002.txt", "Holiday 003.jpeg", "IMG_0009.txt"}));
        QVERIFY(m_form->btn_apply->toolTip().contains(QStringLiteral("Ctrl+Z")));

        // A Preview keeps what can be undone; the key acts from the list.
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        m_form->files->setFocus();
        QTest::keyClick(m_form->files, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane(),
                 QStringLiteral("IMG_0012.jpeg <- Holiday 003.jpeg\n"
                                "IMG_0007.JPG <- Holiday 001.JPG\n\n"
                                "2 file(s) renamed back."));
        QCOMPARE(m_dir->names(),
                 (Names{"Holiday 002.txt", "IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        QCOMPARE(m_dir->content("Holiday 002.txt"), "taken");
        QCOMPARE(m_form->files->model()->index(1, 0).data().toString(),
                 QStringLiteral("IMG_0007.JPG"));
        QCOMPARE(m_form->files->selectedCount(), 0);

        QTest::keyClick(m_form->files, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane(), QStringLiteral(" Nothing to undo."));
        QCOMPARE(m_dir->names().size(), std::size_t{4});
    }

    void ctrlZInATextFieldIsTheFieldsOwnUndo()
    {
        selectAll();
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        const Names renamed = m_dir->names();
        for (QWidget* field :
             {static_cast<QWidget*>(m_form->basename), static_cast<QWidget*>(m_form->e_start)}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QStringLiteral("7"));
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(m_dir->names(), renamed);
        }
        QCOMPARE(m_form->basename->text(), QStringLiteral("Holiday"));
        QCOMPARE(m_form->e_start->text(), QStringLiteral("0"));
    }

    // Apply pressed by its access key leaves the focus in the field typed last. Ctrl+Z there
    // undoes the Apply, not the typing, and answers once more with nothing left to undo;
    // the field keeps its text throughout, and takes the key back once the user types again.
    void ctrlZRightAfterApplyUndoesItFromTheFieldTypedLast()
    {
        const Names before = m_dir->names();
        selectAll();
        QTest::mouseClick(m_form->cb_ext, Qt::LeftButton);
        m_form->e_ext->setFocus();
        QTest::keyClicks(m_form->e_ext, QStringLiteral("png"));
        QTest::keyClick(m_form->e_ext, Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(m_dir->names(), (Names{"Holiday 001.png", "Holiday 002.png", "Holiday 003.png"}));
        QCOMPARE(QApplication::focusWidget(), m_form->e_ext);

        QTest::keyClick(m_form->e_ext, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_dir->names(), before);
        QVERIFY(pane().endsWith(QStringLiteral("3 file(s) renamed back.")));
        QCOMPARE(m_form->e_ext->text(), QStringLiteral("png"));
        QTest::keyClick(m_form->e_ext, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane(), QStringLiteral(" Nothing to undo."));
        QCOMPARE(m_form->e_ext->text(), QStringLiteral("png"));

        m_form->Memo1->clear();
        QTest::keyClicks(m_form->e_ext, QStringLiteral("x"));
        QTest::keyClick(m_form->e_ext, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(m_form->e_ext->text() != QStringLiteral("pngx"));
        QCOMPARE(pane(), QString());
    }

    // The undo in sight: a button under Apply, enabled while there is something to undo,
    // pressed by Alt+U without taking the focus from the field.
    void undoButtonUndoesTheLastApplyByItsAccessKey()
    {
        auto* button = m_form->findChild<QAbstractButton*>(QStringLiteral("btn_undo"));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        const Names before = m_dir->names();
        selectAll();
        m_form->basename->setFocus();
        QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::AltModifier);
        QVERIFY(m_dir->names() != before);
        QVERIFY(button->isEnabled());
        // A button pressed by its access key shows itself pressed for a moment first.
        QTest::keyClick(m_form.get(), Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(m_dir->names(), before);
        QCOMPARE(QApplication::focusWidget(), m_form->basename);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->accessibleName().isEmpty() ? button->text().remove(QLatin1Char('&'))
                                                    : button->accessibleName(),
                 QStringLiteral("Undo Apply"));
    }

    void paneMenuUndoesTheLastApply()
    {
        selectAll();
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        // Chooses the entry, or closes the menu with Esc, and tells whether it was enabled.
        const auto openMenu = [this](bool choose) {
            bool enabled = false;
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* action : menu->actions()) {
                    if (action->text() != QStringLiteral("&Undo the last Apply"))
                        continue;
                    enabled = action->isEnabled();
                    if (choose)
                        menu->setActiveAction(action);
                }
                QTest::keyClick(menu, choose ? Qt::Key_Return : Qt::Key_Escape);
            });
            Q_EMIT m_form->Memo1->customContextMenuRequested(QPoint(5, 5));
            return enabled;
        };
        QVERIFY(openMenu(true));
        QCOMPARE(m_dir->names(), (Names{"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        QVERIFY(pane().endsWith(QStringLiteral("3 file(s) renamed back.")));
        QVERIFY(!openMenu(false));
    }

    void longApplyShowsItsProgressAndStopsBeforeTheNextFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << QStringLiteral("button");
        QTest::newRow("Esc key") << QStringLiteral("escape");
        QTest::newRow("window's close") << QStringLiteral("close");
    }

    void longApplyShowsItsProgressAndStopsBeforeTheNextFile()
    {
        QFETCH(QString, how);
        constexpr std::size_t kFiles = 400;
        TestDir big;
        for (std::size_t i = 0; i < kFiles; ++i)
            big.createFile("f" + std::to_string(1000 + i) + ".jpg", std::to_string(1000 + i));
        m_form->files->setListFolder(big.path());
        m_form->commands()->setDisk(tallywise::RenamingThrough(&SlowRename));
        selectAll();

        // Timers fire only once the run lets events through, that is once the window is up.
        bool visible = false;
        QString barText, label, rereadLabel, title;
        Qt::WindowFlags flags;
        std::size_t renamedWhenShown = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            visible = dialog->isVisible();
            title = dialog->windowTitle();
            flags = dialog->windowFlags();
            barText = dialog->findChild<QProgressBar*>()->text();
            label = dialog->findChild<QLabel*>()->text();
            renamedWhenShown = CountStartingWith(big.names(), "Holiday ");
            if (how == QLatin1String("button"))
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        connect(m_form->files->model(), &QAbstractItemModel::modelAboutToBeReset, this, [&] {
            if (auto* dialog = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget()))
                rereadLabel = dialog->findChild<QLabel*>()->text();
        });
        const ProgressWindowWatch watch;
        m_form->btn_apply->click();

        QVERIFY(visible);
        QCOMPARE(watch.shown, 1);
        QCOMPARE(label, QStringLiteral("Renaming files..."));
        // The program's name as the user knows it; a close button, which cancels, and no
        // buttons to minimise or maximise.
        QCOMPARE(title, QStringLiteral("Tallywise"));
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(barText, QStringLiteral("%1 of %2 files").arg(renamedWhenShown).arg(kFiles));
        QCOMPARE(rereadLabel, QStringLiteral("Reading the folder again..."));
        QVERIFY(renamedWhenShown > 0 && renamedWhenShown < kFiles);
        const std::size_t k = renamedWhenShown;

        // The run stopped right there: k lines, the empty line, the count and the next value.
        const QStringList lines = pane().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), static_cast<qsizetype>(k + 3));
        QCOMPARE(lines[0], QStringLiteral("Holiday 001.jpg <- f1000.jpg"));
        QCOMPARE(lines[k - 1],
                 QStringLiteral("Holiday %1.jpg <- f%2.jpg")
                     .arg(k, 3, 10, QLatin1Char('0'))
                     .arg(999 + k));
        QCOMPARE(lines[k], QString());
        QCOMPARE(lines[k + 1], QStringLiteral("%1 file(s) renamed.").arg(k));
        QCOMPARE(lines[k + 2], QStringLiteral("%1 next new value.").arg(k + 1));

        // Every file is there once, under its new name when handled, else under its old one.
        QCOMPARE(big.names().size(), kFiles);
        for (std::size_t i = 0; i < kFiles; ++i) {
            const std::string content = std::to_string(1000 + i);
            char renamed[32];
            std::snprintf(renamed, sizeof renamed, "Holiday %03zu.jpg", i + 1);
            QCOMPARE(big.content(i < k ? renamed : "f" + content + ".jpg"), content);
        }

        // Apply ended as usual: window gone, list re-read, numbers reset, timer running.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(m_form->findChildren<ProgressDialog*>().isEmpty());
        QCOMPARE(m_form->files->count(), static_cast<int>(kFiles));
        QCOMPARE(m_form->files->selectedCount(), 0);
        QCOMPARE(m_form->e_start->Position(), 0.0);
        QCOMPARE(m_form->e_step->Position(), 1.0);
        QVERIFY(m_form->Timer1->isActive());
    }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
