#include "tests/system_words.h"
#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "ui/browsing/file_list_box.h"
#include "ui/browsing/folder_tree.h"
#include "ui/controls/bit_btn.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/speed_button.h"
#include "ui/rules/name_encoding.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <filesystem>

using tallywise::FileListBox;
using tallywise::FolderTree;
using tallywise::test::TestDir;

// Browsing on the real window over real temporary folders.
class BrowsingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    FolderTree* tree() const { return m_form->dir; }

    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < m_form->files->count(); ++row)
            names << m_form->files->model()->index(row, 0).data().toString();
        return names;
    }

    QModelIndex node(const QString& name, const QModelIndex& parent = {}) const
    {
        const QAbstractItemModel* model = tree()->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (model->index(row, 0, parent).data().toString() == name)
                return model->index(row, 0, parent);
        }
        return {};
    }

    void clickNode(const QModelIndex& index) { tallywise::test::ClickItem(tree(), index); }

    // The text that view draws for the item at index, and the height it gives the item.
    static QString shownText(const QAbstractItemView* view, const QModelIndex& index)
    {
        const auto* delegate =
            qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index));
        return delegate ? delegate->displayText(index.data(), view->locale()) : QString();
    }
    static int shownHeight(const QAbstractItemView* view, const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        return view->itemDelegateForIndex(index)->sizeHint(option, index).height();
    }

    void clickFile(int row, Qt::KeyboardModifiers modifiers = {})
    {
        tallywise::test::ClickItem(m_form->files, m_form->files->model()->index(row, 0), modifiers);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<TestDir>();
        m_dir->createDir("Photos/2026/May");
        m_dir->createDir("Scans");
        m_dir->createFile("Photos/b.jpg");
        m_dir->createFile("Photos/A.jpg");
        m_dir->createFile("Photos/c.png");
        m_dir->createFile("top.txt");
        m_form = tallywise::test::ShowWindow();
        tree()->setRootDirectory(m_dir->path());
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void newRootShowsItsFilesAndKeepsTheBaseName()
    {
        m_form->basename->setText(QStringLiteral("typed"));
        QCOMPARE(tree()->model()->rowCount(), 2);
        QVERIFY(!tree()->selectionModel()->hasSelection());
        QCOMPARE(m_form->files->ListFolder(), m_dir->path());
        QCOMPARE(listed(), QStringList{QStringLiteral("top.txt")});
        QCOMPARE(m_form->basename->text(), QStringLiteral("typed"));
    }

    void choosingAFolderSetsTheBaseNameAndRereadsTheList()
    {
        clickNode(node(QStringLiteral("Photos")));
        QCOMPARE(m_form->basename->text(), QStringLiteral("Photos"));
        QCOMPARE(m_form->files->ListFolder(), *m_dir / "Photos");
        QCOMPARE(listed(), (QStringList{"A.jpg", "b.jpg", "c.png"}));
        // Selecting a folder expands it.
        QVERIFY(tree()->isExpanded(node(QStringLiteral("Photos"))));

        // Walking with the arrow keys re-reads the list and sets the base name at each step.
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_Down);
        QCOMPARE(m_form->basename->text(), QStringLiteral("2026"));
        QCOMPARE(listed(), QStringList());
        QTest::keyClick(tree(), Qt::Key_Down);
        QTest::keyClick(tree(), Qt::Key_Down);
        QCOMPARE(m_form->basename->text(), QStringLiteral("Scans"));
        QCOMPARE(m_form->files->ListFolder(), *m_dir / "Scans");
    }

    void selectionCountFollows()
    {
        clickNode(node(QStringLiteral("Photos")));
        m_form->btn_selall->click();
        QCOMPARE(m_form->l_sel->text(), QStringLiteral("3"));  // at once, not at the next tick
        QCOMPARE(m_form->l_sel->geometry().right() + 1, 84);

        clickFile(1);
        QCOMPARE(m_form->l_sel->text(), QStringLiteral("1"));
        clickFile(2, Qt::ControlModifier);
        QCOMPARE(m_form->l_sel->text(), QStringLiteral("2"));

        // A selection the program makes is caught by the timer within its 100 ms.
        m_form->files->selectionModel()->clearSelection();
        QTRY_COMPARE_WITH_TIMEOUT(m_form->l_sel->text(), QStringLiteral("0"), 150);

        // Another folder clears the selection.
        m_form->btn_selall->click();
        clickNode(node(QStringLiteral("Scans")));
        QCOMPARE(m_form->files->selectedCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_form->l_sel->text(), QStringLiteral("0"), 150);
    }

    void filterEditAppliesItsTrimmedText()
    {
        clickNode(node(QStringLiteral("Photos")));
        m_form->e_filter->setFocus();
        m_form->e_filter->setText(QStringLiteral("  *.JPG ; *.jpg  "));
        QTest::keyClick(m_form->e_filter, Qt::Key_Return);
        QCOMPARE(m_form->e_filter->text(), QStringLiteral("*.JPG ; *.jpg"));
        // Both patterns match both pictures, so each stands twice, side by side.
        QCOMPARE(listed(), (QStringList{"A.jpg", "A.jpg", "b.jpg", "b.jpg"}));

        // The same filter again keeps the selection; RefreshFiles clears it.
        m_form->btn_selall->click();
        QTest::keyClick(m_form->e_filter, Qt::Key_Return);
        m_form->files->setFocus();  // leaving the field applies it once more
        QCOMPARE(m_form->files->selectedCount(), 4);
        m_form->RefreshFiles();
        QCOMPARE(m_form->files->selectedCount(), 0);
        QCOMPARE(m_form->files->count(), 4);

        // Emptied, the filter becomes "*.*" when the field is left.
        m_form->e_filter->setFocus();
        m_form->e_filter->setText(QStringLiteral("   "));
        QTest::mouseClick(m_form->btn_selall, Qt::LeftButton);
        QCOMPARE(m_form->e_filter->text(), QStringLiteral("*.*"));
        QCOMPARE(m_form->files->count(), 3);
        QCOMPARE(m_form->l_sel->text(), QStringLiteral("3"));
    }

    void enterOnAnUnchangedFilterKeepsCaretAndUndo()
    {
        m_form->e_filter->setFocus();
        m_form->e_filter->selectAll();
        QTest::keyClicks(m_form->e_filter, QStringLiteral("*.png"));
        QTest::keyClick(m_form->e_filter, Qt::Key_Home);
        QTest::keyClick(m_form->e_filter, Qt::Key_Right);
        QTest::keyClick(m_form->e_filter, Qt::Key_Return);
        QCOMPARE(m_form->e_filter->text(), QStringLiteral("*.png"));
        QCOMPARE(m_form->e_filter->cursorPosition(), 1);
        QVERIFY(m_form->e_filter->isUndoAvailable());
        QTest::keyClick(m_form->e_filter, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_form->e_filter->text(), QStringLiteral("*.*"));
    }

    void namesWithLineBreaksShowOnOneLineAndKeepTheirBytes()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names cannot hold control characters");
#endif
        m_dir->createDir("Trip\nJuly");
        m_dir->createFile("Trip\nJuly/a\tb\nc.jpg");
        m_dir->createFile("Trip\nJuly/d.jpg");
        tree()->setRootDirectory(*m_dir / "");
        const QModelIndex trip = node(QStringLiteral("Trip\nJuly"));
        QVERIFY(trip.isValid());
        QCOMPARE(shownText(tree(), trip), QString::fromUtf16(u"Trip\u240AJuly"));
        QCOMPARE(shownHeight(tree(), trip), shownHeight(tree(), node(QStringLiteral("Scans"))));

        clickNode(trip);
        QCOMPARE(tallywise::EncodedBytes(m_form->basename->text()), std::string("Trip\nJuly"));
        QCOMPARE(m_form->files->ListFolder(), *m_dir / "Trip\nJuly");
        const QAbstractItemModel* list = m_form->files->model();
        QCOMPARE(listed(), (QStringList{"a\tb\nc.jpg", "d.jpg"}));
        QCOMPARE(shownText(m_form->files, list->index(0, 0)),
                 QString::fromUtf16(u"a\u2409b\u240Ac.jpg"));
        QCOMPARE(shownHeight(m_form->files, list->index(0, 0)),
                 shownHeight(m_form->files, list->index(1, 0)));
        QCOMPARE(m_form->files->candidates().front().FullPath, *m_dir / "Trip\nJuly/a\tb\nc.jpg");
    }

    void namesWithFormatCharactersShowAMarkAndKeepTheirBytes()
    {
        const std::string folder = "Trip\xe2\x80\xae"
                                   "yluJ";  // U+202E, right-to-left override
        m_dir->createDir(folder);
        m_dir->createFile(folder +
                          "/report\xe2\x80\xae"
                          "fdp.exe");
        m_dir->createFile(folder + "/a\xe2\x80\x8b.txt");  // U+200B, zero-width space
        tree()->setRootDirectory(*m_dir / "");
        const QModelIndex trip = node(tallywise::DecodedText(folder));
        QVERIFY(trip.isValid());
        QCOMPARE(shownText(tree(), trip), QString::fromUtf16(u"Trip\uFFFDyluJ"));

        clickNode(trip);
        QCOMPARE(tallywise::EncodedBytes(m_form->basename->text()), folder);
        const QAbstractItemModel* list = m_form->files->model();
        QCOMPARE(shownText(m_form->files, list->index(0, 0)), QString::fromUtf16(u"a\uFFFD.txt"));
        QCOMPARE(shownText(m_form->files, list->index(1, 0)),
                 QString::fromUtf16(u"report\uFFFDfdp.exe"));
        const std::string separator = (*m_dir / "").substr(m_dir->path().size());
        QCOMPARE(m_form->files->candidates().back().FullPath,
                 *m_dir /
                     (folder + separator +
                      "report\xe2\x80\xae"
                      "fdp.exe"));
    }

    void aFolderNameThatIsNotUtf8GivesTheBaseNameAndTheNewNamesItsBytes()
    {
#ifdef Q_OS_WIN
        QSKIP("names are bytes of the program's code page, UTF-8, which every name is");
#endif
        m_dir->createDir("caf\xe9");
        m_dir->createFile("caf\xe9/a.txt", "a");
        tree()->setRootDirectory(*m_dir / "");
        const QModelIndex cafe = node(tallywise::DecodedText("caf\xe9"));
        QVERIFY(cafe.isValid());
        clickNode(cafe);
        QCOMPARE(tallywise::EncodedBytes(m_form->basename->text()), std::string("caf\xe9"));

        m_form->btn_selall->click();
        m_form->btn_apply->click();
        QCOMPARE(m_dir->names("caf\xe9"), std::vector<std::string>{"caf\xe9 0.txt"});
    }

    void refreshFilesWithABlankFilterEmptiesTheList()
    {
        clickNode(node(QStringLiteral("Photos")));
        m_form->e_filter->setText(QStringLiteral("  "));
        m_form->RefreshFiles();
        QCOMPARE(m_form->files->count(), 0);
        QCOMPARE(m_form->e_filter->text(), QStringLiteral("  "));
    }

    void expandingAFolderReadsItsChildrenAnew()
    {
        const QModelIndex photos = node(QStringLiteral("Photos"));
        QVERIFY(tree()->model()->hasChildren(photos));
        QVERIFY(!tree()->model()->hasChildren(node(QStringLiteral("Scans"))));
        tree()->expand(photos);
        QVERIFY(node(QStringLiteral("2026"), photos).isValid());

        tree()->collapse(photos);
        std::filesystem::remove_all(*m_dir / "Photos/2026");
        m_dir->createDir("Photos/New");
        tree()->expand(photos);
        QVERIFY(!node(QStringLiteral("2026"), photos).isValid());
        QVERIFY(node(QStringLiteral("New"), photos).isValid());

        tree()->collapse(photos);
        std::filesystem::remove_all(*m_dir / "Photos/New");
        tree()->expand(photos);
        QVERIFY(!tree()->model()->hasChildren(photos));
    }

    void refreshTreeKeepsAnUnchangedRoot_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("F5") << true;
    }

    // The Refresh-tree button never takes the focus; F5 does what it does, wherever the
    // focus is.
    void refreshTreeKeepsAnUnchangedRoot()
    {
        QFETCH(bool, byKey);
        const auto refresh = [this, byKey] {
            if (byKey)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            else
                m_form->SpeedButton1->click();
        };
        clickNode(node(QStringLiteral("Photos")));
        refresh();
        // The drive's root differs from this test folder, so the tree moves to it.
        QVERIFY(tree()->RootDirectory() != m_dir->path());
        QVERIFY(!tree()->selectionModel()->hasSelection());

        // Pressed again with the same root, only the list is read anew.
        clickNode(tree()->model()->index(0, 0));
        const QString base = m_form->basename->text();
        m_form->btn_selall->click();
        refresh();
        QVERIFY(tree()->selectionModel()->hasSelection());
        QCOMPARE(m_form->basename->text(), base);
        QCOMPARE(m_form->files->selectedCount(), 0);
    }

    void escapeInTheDriveSelectorChoosesTheFirstEntry()
    {
        auto* drive = m_form->findChild<QComboBox*>(QStringLiteral("drive"));
        QVERIFY(drive->count() >= 1);
#ifdef Q_OS_WIN
        // The shell lists the drives by letter; here C: comes first.
        const std::string firstRoot = "C:\\";
#else
        QCOMPARE(drive->itemText(0), QStringLiteral("File System"));
        const std::string firstRoot = "/";
#endif
        m_form->basename->setText(QStringLiteral("kept"));
        drive->setFocus();
        QTest::keyClick(drive, Qt::Key_Escape);
        QCOMPARE(drive->currentIndex(), 0);
        QCOMPARE(tree()->RootDirectory(), firstRoot);
        QCOMPARE(m_form->files->ListFolder(), firstRoot);
        QCOMPARE(m_form->basename->text(), QStringLiteral("kept"));
        QVERIFY(m_form->isVisible());
    }

    void aFolderThatCannotBeReadShowsTheErrorBox()
    {
        const std::string gone = *m_dir / "Scans";
        std::filesystem::remove_all(gone);
        const auto [title, text] =
            tallywise::test::ErrorBoxAfter([&] { clickNode(node(QStringLiteral("Scans"))); });
        QCOMPARE(text,
                 QString::fromStdString(tallywise::test::MissingFolderWords() + ": " + gone + "."));
        QVERIFY(!title.isEmpty());
        // The list has taken the folder and is empty; the window goes on.
        QCOMPARE(m_form->files->ListFolder(), gone);
        QCOMPARE(m_form->files->count(), 0);
        QVERIFY(m_form->isVisible());
    }
};

QTEST_MAIN(BrowsingTest)
#include "browsing_test.moc"
