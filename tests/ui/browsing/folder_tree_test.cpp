#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "ui/browsing/file_list_box.h"
#include "ui/browsing/folder_tree.h"
#include "ui/controls/labeled_edit.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QThread>

#include <string>

using tallywise::FolderTree;
using tallywise::test::TestDir;

// The folder tree's keys and mouse on the real window over a real three-level folder: every
// way in opens one level, and the selected folder is always the one the list shows.
class FolderTreeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    FolderTree* tree() const { return m_form->dir; }

    // The node at the "/"-separated path of shown names below the root; none when a folder
    // on the way has not been read.
    QModelIndex node(const QString& path) const
    {
        QModelIndex at;
        for (const QString& name : path.split(QLatin1Char('/'))) {
            const QAbstractItemModel* model = tree()->model();
            QModelIndex found;
            for (int row = 0; row < model->rowCount(at) && !found.isValid(); ++row) {
                if (model->index(row, 0, at).data().toString() == name)
                    found = model->index(row, 0, at);
            }
            if (!found.isValid())
                return {};
            at = found;
        }
        return at;
    }

    QString selectedName() const
    {
        const QModelIndexList selected = tree()->selectionModel()->selectedIndexes();
        return selected.size() == 1 ? selected.front().data().toString() : QStringLiteral("none");
    }

    // The list shows the folder at path and the base name is its shown name.
    void verifyListShows(const QString& path) const
    {
        QCOMPARE(QString::fromStdString(m_form->files->ListFolder()),
                 QString::fromStdString(*m_dir / QDir::toNativeSeparators(path).toStdString()));
        QCOMPARE(m_form->basename->text(), path.section(QLatin1Char('/'), -1));
    }

    void click(const QModelIndex& index) { tallywise::test::ClickItem(tree(), index); }

    // Clicks the expand button in front of index.
    void clickButton(const QModelIndex& index)
    {
        const QRect rect = tree()->visualRect(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() - tree()->indentation() / 2, rect.center().y()));
    }

    void sendMouse(QEvent::Type type, const QModelIndex& index, Qt::MouseButton button,
                   Qt::MouseButtons held)
    {
        const QPoint at = tree()->visualRect(index).center();
        QMouseEvent event(type, at, tree()->viewport()->mapToGlobal(at), button, held, {});
        QApplication::sendEvent(tree()->viewport(), &event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A slow machine must not split one typed name into two searches.
        QApplication::setKeyboardInputInterval(5000);
    }

    void init()
    {
        m_dir = std::make_unique<TestDir>();
        m_dir->createDir("Trips/2026-06-Home");
        m_dir->createDir("Trips/2026-07-Trip/Day-1/Raw");
        m_dir->createDir("Trips/C++ Notes/Old");
#ifndef Q_OS_WIN
        m_dir->createDir("Trips/*Stars/Night");
#endif
        m_dir->createDir("Scans");
        m_form = tallywise::test::ShowWindow();
        tree()->setRootDirectory(m_dir->path());
        tree()->setFocus();
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void typedCharactersSearchWhateverTheNameHolds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("minus") << QStringLiteral("2026-07-Trip");
        QTest::newRow("plus") << QStringLiteral("C++ Notes");
        QTest::newRow("asterisk") << QStringLiteral("*Stars");
    }

    void typedCharactersSearchWhateverTheNameHolds()
    {
        QFETCH(QString, name);
#ifdef Q_OS_WIN
        if (name.contains(QLatin1Char('*')))
            QSKIP("Windows names cannot hold \"*\"");
#endif
        click(node(QStringLiteral("Trips")));
        QTest::keyClicks(tree(), name);

        QCOMPARE(selectedName(), name);
        verifyListShows(QStringLiteral("Trips/") + name);
        // The found folder is open one level, as selecting opens it, and no deeper.
        const QModelIndex found = node(QStringLiteral("Trips/") + name);
        QVERIFY(tree()->isExpanded(found));
        QVERIFY(!tree()->isExpanded(tree()->model()->index(0, 0, found)));
        QVERIFY(!tree()->isExpanded(node(QStringLiteral("Trips/2026-07-Trip/Day-1"))));
    }

    void aNameTypedReachesItsFolderHoweverLongEachReadTakes()
    {
        m_dir->createDir("big");
        m_dir->createDir("bigx");
        tree()->setRootDirectory(*m_dir / "");
        click(node(QStringLiteral("Scans")));
        QApplication::setKeyboardInputInterval(400);
        const auto restore = qScopeGuard([] { QApplication::setKeyboardInputInterval(5000); });
        // The folder "big" takes a second to read; the keys came 50 ms apart all the same.
        const QMetaObject::Connection slowRead = connect(tree(), &FolderTree::Change, [this] {
            if (selectedName() == QLatin1String("big"))
                QThread::msleep(1000);
        });
        const auto typeAt = [this](QChar character, ulong timestamp) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            press.setTimestamp(timestamp);
            QApplication::sendEvent(tree(), &press);
        };
        ulong timestamp = 100000;
        for (const QChar character : QStringLiteral("bigx"))
            typeAt(character, timestamp += 50);
        disconnect(slowRead);
        QCOMPARE(selectedName(), QStringLiteral("bigx"));
        verifyListShows(QStringLiteral("bigx"));

        // A pause longer than the interval, by the keys' times, starts a new search.
        typeAt(QLatin1Char('s'), timestamp += 500);
        QCOMPARE(selectedName(), QStringLiteral("Scans"));
    }

    void keypadAndArrowKeysOpenAndCloseOneLevel()
    {
        const QModelIndex trips = node(QStringLiteral("Trips"));
        click(trips);
        const auto deeperOpen = [&] {
            return tree()->isExpanded(node(QStringLiteral("Trips/2026-07-Trip"))) ||
                tree()->isExpanded(node(QStringLiteral("Trips/*Stars")));
        };

        QTest::keyClick(tree(), Qt::Key_Minus, Qt::KeypadModifier);
        QVERIFY(!tree()->isExpanded(trips));
        QTest::keyClick(tree(), Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(tree()->isExpanded(trips));
        QVERIFY(!deeperOpen());

        QTest::keyClick(tree(), Qt::Key_Left);
        QVERIFY(!tree()->isExpanded(trips));
        QTest::keyClick(tree(), Qt::Key_Asterisk, Qt::KeypadModifier);
        QVERIFY(tree()->isExpanded(trips));
        QVERIFY(!deeperOpen());

        QTest::keyClick(tree(), Qt::Key_Left);
        QTest::keyClick(tree(), Qt::Key_Right);
        QVERIFY(tree()->isExpanded(trips));
        QVERIFY(!deeperOpen());
        QCOMPARE(selectedName(), QStringLiteral("Trips"));
        verifyListShows(QStringLiteral("Trips"));
    }

    void collapsingTheSelectedFoldersAncestorSelectsIt()
    {
        click(node(QStringLiteral("Trips")));
        click(node(QStringLiteral("Trips/2026-07-Trip")));
        click(node(QStringLiteral("Trips/2026-07-Trip/Day-1")));
        verifyListShows(QStringLiteral("Trips/2026-07-Trip/Day-1"));

        const QModelIndex trips = node(QStringLiteral("Trips"));
        clickButton(trips);
        QVERIFY(!tree()->isExpanded(trips));
        QCOMPARE(selectedName(), QStringLiteral("Trips"));
        verifyListShows(QStringLiteral("Trips"));

        // Opening it again and a child of it leaves the list where the selection is.
        clickButton(trips);
        QVERIFY(tree()->isExpanded(trips));
        clickButton(node(QStringLiteral("Trips/2026-07-Trip")));
        QCOMPARE(selectedName(), QStringLiteral("Trips"));
        verifyListShows(QStringLiteral("Trips"));
    }

    void ctrlClickAndCtrlSpaceKeepTheSelectedFolder()
    {
        const QModelIndex scans = node(QStringLiteral("Scans"));
        click(scans);
        tallywise::test::ClickItem(tree(), scans, Qt::ControlModifier);
        QCOMPARE(selectedName(), QStringLiteral("Scans"));
        QTest::keyClick(tree(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(selectedName(), QStringLiteral("Scans"));
        verifyListShows(QStringLiteral("Scans"));
    }

    void onlyALeftPressOnARowSelects()
    {
        const QModelIndex scans = node(QStringLiteral("Scans"));
        const QModelIndex trips = node(QStringLiteral("Trips"));
        click(scans);

        // Pressed on one row and dragged to another, the button held.
        sendMouse(QEvent::MouseButtonPress, scans, Qt::LeftButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, trips, Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, trips, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(selectedName(), QStringLiteral("Scans"));

        QTest::mouseClick(tree()->viewport(), Qt::RightButton, {},
                          tree()->visualRect(trips).center());
        QTest::mouseClick(tree()->viewport(), Qt::MiddleButton, {},
                          tree()->visualRect(trips).center());
        QCOMPARE(selectedName(), QStringLiteral("Scans"));
        QCOMPARE(tree()->currentIndex(), scans);
        verifyListShows(QStringLiteral("Scans"));
    }

    void doubleClickOpensOneLevel()
    {
        const QModelIndex trips = node(QStringLiteral("Trips"));
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {},
                           tree()->visualRect(trips).center());
        QCOMPARE(selectedName(), QStringLiteral("Trips"));
        QVERIFY(tree()->isExpanded(trips));
        QVERIFY(!tree()->isExpanded(node(QStringLiteral("Trips/2026-07-Trip"))));

        // A double click on the open, selected folder leaves it open.
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {},
                           tree()->visualRect(trips).center());
        QVERIFY(tree()->isExpanded(trips));
    }

    void deepAndLongNamesScrollSideways()
    {
        const std::string longName(120, 'x');
        m_dir->createDir("Trips/2026-07-Trip/Day-1/Raw/" + longName);
        click(node(QStringLiteral("Trips")));
        click(node(QStringLiteral("Trips/2026-07-Trip")));
        click(node(QStringLiteral("Trips/2026-07-Trip/Day-1")));
        click(node(QStringLiteral("Trips/2026-07-Trip/Day-1/Raw")));

        const QModelIndex deep = node(QStringLiteral("Trips/2026-07-Trip/Day-1/Raw/") +
                                      QString::fromStdString(longName));
        // The whole name fits in its row, and the view scrolls to reach it.
        const int nameWidth =
            tree()->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
        QTRY_VERIFY(tree()->visualRect(deep).width() > nameWidth);
        QVERIFY(tree()->horizontalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(FolderTreeTest)
#include "folder_tree_test.moc"
