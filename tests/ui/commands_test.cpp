#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "ui/controls/bit_btn.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/spin_edit.h"
#include "ui/file_list_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

using tallywise::test::TestDir;
using Names = std::vector<std::string>;

// Preview, Apply and the extension box on the real window over a real folder.
class CommandsTest : public QObject {
    Q_OBJECT

private:
    // Both are built by init() and released by cleanup(), so they are null outside a running test.
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    // Lines are joined by a line feed with none after the last, so a report of six lines holds
    // five of them. The exact comparisons below rely on that.
    QString pane() const { return m_form->Memo1->toPlainText(); }

    void selectAll() { m_form->btn_selall->click(); }

    // Rows count from 0 in the list's own order, so row 0 is IMG_0007.JPG after init(). Once a
    // test adds "Holiday 002.txt" and refreshes, that file takes row 0 and the IMG files move to
    // rows 1 to 3. Control adds a row to the selection, Shift extends it.
    void clickFile(int row, Qt::KeyboardModifiers modifiers = {})
    {
        tallywise::test::ClickItem(m_form->files, m_form->files->model()->index(row, 0), modifiers);
    }

private Q_SLOTS:
    // Gives each test the same start: base name "Holiday", three digits, first number 1, so the
    // first selected file becomes "Holiday 001" with its own extension. The step is left at the
    // window's own value, 1. Each file's content is its number, which lets a test tell which file
    // ended up under which name.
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

    // Takes things down in the reverse order of init(): the window first, then the folder it was
    // given.
    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    // Preview must be repeatable. If it moved the start number on, dropped the selection or
    // touched the disk, the second report or one of the later checks would differ.
    void previewTwiceGivesTheSameReportAndKeepsTheBoxes()
    {
        clickFile(0);
        clickFile(2, Qt::ControlModifier);
        // IMG_0009.txt is not selected and uses up no number, so the files of rows 0 and 2 get 1
        // and 2 and the next value is 3. The count stays 0 because a preview renames nothing.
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
        // Text is put in first, so that an empty pane afterwards proves it was cleared and not
        // merely never filled.
        m_form->Memo1->setPlainText(QStringLiteral("old report"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(pane(), QString());
    }

    void applyRenamesRereadsAndResetsTheNumbers()
    {
        m_form->e_step->setPosition(5);
        selectAll();
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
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
        // Step 4 and the filter are set so that the reset and the re-read leave a trace: the step
        // falls back to 1 and the list shrinks from three entries to IMG_0009.txt alone.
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
        // Two lines are enough to show that the typed extension replaces a differing one, .txt, as
        // well as one that differs only in case, .JPG.
        QVERIFY(pane().startsWith(
            QStringLiteral("Holiday 001.jpg <- IMG_0007.JPG\nHoliday 002.jpg <- IMG_0009.txt")));

        // By the space key: the box ends unchecked, the field disabled, its text kept.
        m_form->cb_ext->setFocus();
        QTest::keyClick(m_form->cb_ext, Qt::Key_Space);
        QVERIFY(!m_form->cb_ext->isChecked());
        QVERIFY(!m_form->e_ext->isEnabled());
        QCOMPARE(m_form->e_ext->text(), QStringLiteral("jpg"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        // With the box unchecked the file's own .JPG is back, although the field still holds
        // "jpg".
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
        m_form->files->setListFolder(m_dir->path() + "/");
        selectAll();
        m_form->e_start->setFocus();
        m_form->e_start->selectAll();
        QTest::keyClicks(m_form->e_start, QStringLiteral("2.7"));
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(m_form->e_start->text(), QStringLiteral("3"));
        QVERIFY(pane().startsWith(QStringLiteral("Holiday 003.")));
    }

    // Switching to another window also takes the focus from the field, but unlike a click on a
    // button it must not round the typed 2.7 to 3. The Apply that follows therefore still numbers
    // from 2.
    void fractionalStartSurvivesTheWindowLosingActivation()
    {
        selectAll();
        m_form->e_start->setFocus();
        m_form->e_start->selectAll();
        QTest::keyClicks(m_form->e_start, QStringLiteral("2.7"));

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        // Activation arrives asynchronously. Without this wait the test could switch back before
        // its window had lost activation, and would then prove nothing.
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
        // 1e19 lies above the largest signed 64-bit integer, about 9.22e18.
        m_form->e_start->setPosition(1e19);
        // A reset would put the step to 1, so 7 makes one visible in the checks below.
        m_form->e_step->setPosition(7);
        const auto [title, text] = tallywise::test::ErrorBoxAfter(
            [&] { QTest::mouseClick(m_form->btn_apply, Qt::LeftButton); });
        QCOMPARE(text, QStringLiteral("Invalid floating point operation."));
        // The box does not use the application name that initTestCase() sets.
        QCOMPARE(title, QStringLiteral("commands_test"));
        // The error comes before the first rename, so there is no report either, not even a count
        // of 0.
        QCOMPARE(pane(), QString());
        QCOMPARE(m_dir->names(), (Names{"IMG_0007.JPG", "IMG_0009.txt", "IMG_0012.jpeg"}));
        // Nothing after the failed run: the list keeps its selection and the boxes their values.
        QCOMPARE(m_form->files->selectedCount(), 3);
        QCOMPARE(m_form->e_start->Position(), 1e19);
        QCOMPARE(m_form->e_step->Position(), 7.0);
        QVERIFY(m_form->isVisible());
    }

    void aNameWithALineBreakTakesOneLineOfThePaneAndIsRenamedExactly()
    {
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

    void aBigReportFillsThePaneInOneStep()
    {
        TestDir big;
        for (int i = 0; i < 2000; ++i)
            big.createFile("f" + std::to_string(i));
        m_form->files->setListFolder(big.path());
        selectAll();
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QCOMPARE(m_form->Memo1->document()->blockCount(), 2003);
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
