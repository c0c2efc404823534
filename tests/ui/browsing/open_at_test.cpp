#include "tests/system_words.h"
#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "ui/browsing/drive_combo_box.h"
#include "ui/browsing/file_list_box.h"
#include "ui/browsing/folder_tree.h"
#include "ui/controls/labeled_edit.h"
#include "ui/rules/local_file_url.h"
#include "ui/rules/name_encoding.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>

#include <optional>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using tallywise::test::TestDir;

// The window opened on paths given at start or dropped on it, over real folders: as a walk
// through the tree to the folder would leave it.
class OpenAtTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;
    std::string m_folder;  // Photos in m_dir

    std::vector<std::string> selectedNames() const
    {
        std::vector<std::string> names;
        for (const auto& candidate : m_form->files->candidates())
            if (candidate.Selected)
                names.push_back(
                    candidate.FullPath.substr(candidate.FullPath.find_last_of("/\\") + 1));
        return names;
    }

    // The tree, the list and the base name show folder, as after walking there.
    void expectOpenOn(const std::string& folder, const QString& name)
    {
        QCOMPARE(m_form->files->ListFolder(), folder);
        QCOMPARE(m_form->dir->selectedCaption(), name);
        QCOMPARE(m_form->basename->text(), name);
        QVERIFY(m_form->dir->currentIndex().isValid());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<TestDir>();
        m_dir->createDir("Photos");
        m_dir->createFile("Photos/a.jpg", "a");
        m_dir->createFile("Photos/b.jpg", "b");
        m_dir->createFile("Photos/c.jpg", "c");
        m_folder = *m_dir / "Photos";
        m_form = tallywise::test::ShowWindow();
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void aFolderOrFilesOpenAsAWalkThereWould_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("full path") << QStringLiteral("full");
        QTest::newRow("relative path") << QStringLiteral("relative");
        QTest::newRow("two of its files") << QStringLiteral("files");
    }

    void aFolderOrFilesOpenAsAWalkThereWould()
    {
        QFETCH(QString, how);
        const QString working = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(m_dir->path()));
        if (how == QLatin1String("full"))
            m_form->openAt({m_folder});
        else if (how == QLatin1String("relative"))
            m_form->openAt({"./Photos/../Photos"});
        else
            m_form->openAt({m_folder + "/c.jpg", "Photos/a.jpg"});
        QDir::setCurrent(working);

        expectOpenOn(m_folder, QStringLiteral("Photos"));
        const std::vector<std::string> expected = how == QLatin1String("files")
            ? std::vector<std::string>{"a.jpg", "c.jpg"}
            : std::vector<std::string>{};
        QCOMPARE(selectedNames(), expected);
        QCOMPARE(m_form->l_sel->text(), QString::number(expected.size()));
    }

    void aDriveRootOpensWithNothingSelected()
    {
        m_form->openAt({m_folder});
        const std::string root = m_form->dir->RootDirectory();
        m_form->openAt({root});
        QCOMPARE(m_form->dir->RootDirectory(), root);
        QCOMPARE(m_form->files->ListFolder(), root);
        QVERIFY(m_form->dir->selectionModel()->selectedIndexes().isEmpty());
    }

#ifndef Q_OS_WIN
    // A folder whose name begins with "." is hidden, and so is what lies in it.
    void aFolderTheTreeHidesSaysSoAndChangesNothing()
    {
        m_dir->createDir(".hidden");
        m_dir->createDir(".hidden/Scans");
        const std::string hidden = *m_dir / ".hidden/Scans";
        const std::string rootBefore = m_form->dir->RootDirectory();
        const auto [title, text] =
            tallywise::test::ErrorBoxAfter([&] { m_form->openAt({hidden}); });
        QCOMPARE(text, QString::fromStdString("The folder tree does not show " + hidden + "."));
        QCOMPARE(m_form->dir->RootDirectory(), rootBefore);
        QCOMPARE(m_form->files->ListFolder(), rootBefore);
    }
#endif

    void aNameThatIsNotUtf8KeepsItsBytes()
    {
#ifdef Q_OS_WIN
        QSKIP("names are bytes of the program's code page, UTF-8, which every name is");
#endif
        m_dir->createDir("caf\xe9");
        m_form->openAt({*m_dir / "caf\xe9"});
        QCOMPARE(m_form->files->ListFolder(), *m_dir / "caf\xe9");
        QCOMPARE(tallywise::EncodedBytes(m_form->basename->text()), std::string("caf\xe9"));
    }

    void aPathThatLeadsNowhereSaysSoAndChangesNothing()
    {
        const std::string missing = *m_dir / "gone";
        const std::string rootBefore = m_form->dir->RootDirectory();
        const auto [title, text] =
            tallywise::test::ErrorBoxAfter([&] { m_form->openAt({missing}); });
        QCOMPARE(
            text,
            QString::fromStdString(tallywise::test::MissingFolderWords() + ": " + missing + "."));
        QCOMPARE(m_form->dir->RootDirectory(), rootBefore);
        QVERIFY(!m_form->dir->currentIndex().isValid());
    }

    // A path longer than the screen is wide wraps in the error box, which stays within the
    // screen, and Ctrl+C copies the path as it is. Its levels are joined by "\\", after
    // which Unicode's line breaking finds no chance (on Linux they are one name's characters).
    void aLongPathInTheErrorBoxWrapsAndCopiesWhole()
    {
        std::string missing = *m_dir / "gone";
        for (char letter = 'a'; letter < 'i'; ++letter)
            missing += '\\' + std::string(40, letter);
        QRect boxFrame;
        int widestLine = 0;  // how far the text's widest line reaches past its label
        QString copied;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            boxFrame = box->frameGeometry();
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    widestLine = label->fontMetrics()
                                     .boundingRect(label->rect(), Qt::TextWordWrap, label->text())
                                     .width() -
                        label->width();
            QTest::keySequence(box, QKeySequence::Copy);
            copied = QApplication::clipboard()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_form->openAt({missing});
        QVERIFY(!boxFrame.isEmpty());
        QVERIFY2(m_form->screen()->availableGeometry().contains(boxFrame),
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                .arg(boxFrame.x())
                                .arg(boxFrame.y())
                                .arg(boxFrame.width())
                                .arg(boxFrame.height())));
        QCOMPARE_LE(widestLine, 0);
        QVERIFY2(copied.contains(QString::fromStdString(missing + ".")), qPrintable(copied));
    }

#ifdef Q_OS_WIN
    // Under Wine, Z: is the Linux root: a folder there is on another drive than the tests'.
    void aFolderOnAnotherDriveTurnsTheDriveSelector()
    {
        const std::string folder =
            "Z:\\tmp\\" + m_dir->path().substr(m_dir->path().rfind('\\') + 1);
        if (!CreateDirectoryA(folder.c_str(), nullptr))
            QSKIP("no drive Z: here, as Wine gives");
        const auto removed = qScopeGuard([&] { RemoveDirectoryA(folder.c_str()); });
        m_form->openAt({folder});
        QCOMPARE(m_form->drive->selectedRoot(), std::optional<std::string>("Z:\\"));
        QCOMPARE(m_form->dir->RootDirectory(), std::string("Z:\\"));
        QCOMPARE(m_form->files->ListFolder(), folder);
    }
#endif

    void aDroppedFolderOrFileOpensTheSameWay()
    {
        QMimeData data;
        data.setUrls({tallywise::LocalFileUrl(m_folder + "/b.jpg")});
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(m_form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QApplication::sendEvent(m_form.get(), &drop);
        expectOpenOn(m_folder, QStringLiteral("Photos"));
        QCOMPARE(selectedNames(), std::vector<std::string>{"b.jpg"});
    }
};

QTEST_MAIN(OpenAtTest)
#include "open_at_test.moc"
