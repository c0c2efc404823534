#include "tests/system_words.h"
#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "ui/browsing/drive_combo_box.h"
#include "ui/browsing/file_list_box.h"
#include "ui/browsing/folder_tree.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

#include <string>
#include <vector>

using tallywise::DriveComboBox;
using tallywise::DriveEntry;
using tallywise::test::TestDir;

// Volumes come and go: the drive selector on the real window, its entries given by the test
// in place of the mount table, over real temporary folders.
class DriveSelectorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;
    std::vector<DriveEntry> m_entries;

    DriveComboBox* drive() const { return m_form->drive; }

    DriveEntry volume(const char* name) const { return {name, *m_dir / name}; }

    QStringList shown() const
    {
        QStringList names;
        for (int i = 0; i < drive()->count(); ++i)
            names << drive()->itemText(i);
        return names;
    }

    // Opens the selector's list and chooses the entry at row with the keyboard.
    void choose(int row)
    {
        drive()->showPopup();
        drive()->view()->setCurrentIndex(drive()->model()->index(row, 0));
        QTest::keyClick(drive()->view(), Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows drives are the shell's, read once and each rooted at its letter");
#endif
        m_dir = std::make_unique<TestDir>();
        m_dir->createDir("Camera/DCIM");
        m_dir->createDir("Backup/2025");
        m_entries = {{"File System", "/"}, volume("Camera"), volume("Backup")};
        m_form = tallywise::test::ShowWindow();
        drive()->setEntrySource([this] { return m_entries; });
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void entriesAreReadAgainEachTimeTheListOpens()
    {
        choose(2);
        QCOMPARE(m_form->dir->RootDirectory(), *m_dir / "Backup");
        const QSignalSpy changes(drive(), &DriveComboBox::Change);

        // Camera is taken out and Stick plugged in; the chosen Backup stays chosen.
        m_dir->createDir("Stick");
        m_entries = {m_entries[0], volume("Backup"), volume("Stick")};
        drive()->showPopup();
        QCOMPARE(shown(), (QStringList{"File System", "Backup", "Stick"}));
        QCOMPARE(drive()->currentText(), QStringLiteral("Backup"));
        drive()->hidePopup();

        // Backup goes too: nothing is chosen, and the tree stays until the user chooses.
        m_entries = {m_entries[0], volume("Stick")};
        drive()->showPopup();
        QCOMPARE(shown(), (QStringList{"File System", "Stick"}));
        QCOMPARE(drive()->currentIndex(), -1);
        drive()->hidePopup();

        QCOMPARE(changes.count(), 0);
        QCOMPARE(m_form->dir->RootDirectory(), *m_dir / "Backup");
        choose(1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(m_form->dir->RootDirectory(), *m_dir / "Stick");
    }

    void aFailedRebuildIsTriedAgainByChoosingTheSameEntry()
    {
        m_entries.push_back(volume("Stick"));
        const auto [title, text] = tallywise::test::ErrorBoxAfter([&] { choose(3); });
        QCOMPARE(text,
                 QString::fromStdString(tallywise::test::MissingFolderWords() + ": " +
                                        *m_dir / "Stick" + "."));
        QCOMPARE(m_form->dir->model()->rowCount(), 0);

        // Mounted now, the same entry builds the tree and lists the volume's own files.
        m_dir->createDir("Stick/Photos");
        m_dir->createFile("Stick/readme.txt");
        choose(3);
        QCOMPARE(m_form->dir->model()->rowCount(), 1);
        QCOMPARE(m_form->dir->model()->index(0, 0).data().toString(), QStringLiteral("Photos"));
        QCOMPARE(m_form->files->ListFolder(), *m_dir / "Stick");
        QCOMPARE(m_form->files->count(), 1);
    }

    // Started from a folder under the home folder, the selector chooses Home and the tree is
    // rooted there with it, listing the home folder's files; from elsewhere, both start at
    // the file system's root.
    void selectorAndTreeAgreeAtStart()
    {
        m_form.reset();
        m_dir->createFile("notes.txt");
        const QByteArray home = qgetenv("HOME");
        const QString working = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", home);
            QDir::setCurrent(working);
        });
        qputenv("HOME", QByteArray::fromStdString(m_dir->path()));
        QVERIFY(QDir::setCurrent(QString::fromStdString(*m_dir / "Camera/DCIM")));
        m_form = tallywise::test::ShowWindow();
        QCOMPARE(drive()->currentText(), QStringLiteral("Home"));
        QCOMPARE(m_form->dir->RootDirectory(), m_dir->path());
        QCOMPARE(m_form->files->count(), 1);

        m_form.reset();
        QVERIFY(QDir::setCurrent(QStringLiteral("/")));
        m_form = tallywise::test::ShowWindow();
        QCOMPARE(drive()->currentText(), QStringLiteral("File System"));
        QCOMPARE(m_form->dir->RootDirectory(), std::string("/"));
    }
};

QTEST_MAIN(DriveSelectorTest)
#include "drive_selector_test.moc"
