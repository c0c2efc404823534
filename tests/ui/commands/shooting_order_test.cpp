// A photo set from two cameras, numbered in the order it was shot: the list ordered by
// date modified, the shots' companions under one number, Apply and its undo on a real
// folder.
#include "tests/test_dir.h"
#include "tests/ui/commands/list_order_helpers.h"
#include "tests/ui/window_helpers.h"

#include "ui/browsing/file_list_box.h"
#include "ui/listing/file_list_model.h"

#include <QComboBox>
#include <QtTest>

#include <chrono>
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
    int minute;  // when it was taken, so its modification time
};

// Two cameras whose names sort apart but whose shots interleave in time.
const Shot kShots[] = {
    {"DSC00001.JPG", 0}, {"IMG_0001.JPG", 1}, {"IMG_0002.JPG", 2}, {"DSC00002.JPG", 3},
    {"IMG_0003.JPG", 4}, {"DSC00003.JPG", 5}, {"img10.jpg", 6},    {"img2.jpg", 7},
};

void SetMinute(const std::string& path, int minute)
{
    // One base for all, so that the raw and its JPEG, of one minute, have one date.
    static const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(path, base + std::chrono::minutes(minute));
}

}  // namespace

class ShootingOrderTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    QStringList listed() const { return tallywise::test::ListedNames(*m_form); }

    // The new name the list shows beside the entry of that name.
    QString newNameOf(const QString& name) const
    {
        const QModelIndex row = m_form->files->model()->index(listed().indexOf(name), 0);
        return row.siblingAtColumn(tallywise::FileListModel::NewNameColumn).data().toString();
    }

    void chooseOrder(const QString& entry)
    {
        QVERIFY(tallywise::test::ChooseOrder(*m_form, entry));
    }

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tallywise")); }

    void init()
    {
        m_dir = std::make_unique<TestDir>();
        for (const Shot& shot : kShots) {
            m_dir->createFile(shot.name,
                              std::string("shot at minute ") + std::to_string(shot.minute));
            SetMinute(*m_dir / shot.name, shot.minute);
        }
        // The raw beside its JPEG, and sidecars of both conventions written long after.
        m_dir->createFile("IMG_0003.CR2", "raw of minute 4");
        SetMinute(*m_dir / "IMG_0003.CR2", 4);
        m_dir->createFile("IMG_0003.JPG.xmp", "sidecar of minute 4");
        SetMinute(*m_dir / "IMG_0003.JPG.xmp", 600);
        m_dir->createFile("DSC00002.xmp", "sidecar of minute 3");
        SetMinute(*m_dir / "DSC00002.xmp", 500);
        m_form = tallywise::test::ShowWindow();
        m_form->files->setListFolder(m_dir->path());
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    // Each order keeps the selection; the dates show beside the names and are heard
    // with them.
    void ordersKeepTheSelectionAndShowTheDates()
    {
        QCOMPARE(m_form->orderBox->currentText(), QStringLiteral("Name"));
        QCOMPARE(listed().mid(0, 4),
                 (QStringList{"DSC00001.JPG", "DSC00002.JPG", "DSC00002.xmp", "DSC00003.JPG"}));
        m_form->files->selectNames({"img2.jpg", "IMG_0001.JPG"});

        chooseOrder(QStringLiteral("Numbers by value"));
        QCOMPARE(listed().mid(listed().indexOf("img2.jpg"), 2),
                 (QStringList{"img2.jpg", "img10.jpg"}));
        chooseOrder(QStringLiteral("Date modified"));
        QCOMPARE(listed(),
                 (QStringList{"DSC00001.JPG", "IMG_0001.JPG", "IMG_0002.JPG", "DSC00002.JPG",
                              "IMG_0003.CR2", "IMG_0003.JPG", "DSC00003.JPG", "img10.jpg",
                              "img2.jpg", "DSC00002.xmp", "IMG_0003.JPG.xmp"}));
        QCOMPARE(m_form->files->selectedCount(), 2);
        const QModelIndex first = m_form->files->model()->index(1, 0);
        QVERIFY(!m_form->files->isColumnHidden(tallywise::FileListModel::DateColumn));
        const QString date =
            first.siblingAtColumn(tallywise::FileListModel::DateColumn).data().toString();
        QVERIFY2(date.endsWith(QStringLiteral(", modified")), qPrintable(date));
        QCOMPARE(first.data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("IMG_0001.JPG, %1, selected, becomes %2")
                     .arg(date, newNameOf(QStringLiteral("IMG_0001.JPG"))));

        chooseOrder(QStringLiteral("Name"));
        QVERIFY(m_form->files->isColumnHidden(tallywise::FileListModel::DateColumn));
        QCOMPARE(m_form->files->selectedCount(), 2);
        QVERIFY(m_form->files->model()->index(listed().indexOf("img2.jpg"), 0).isValid());
    }

    // The new names number the selected files in list order, whatever the order.
    void newNamesFollowTheOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("firstOfThem");
        QTest::addColumn<QString>("secondOfThem");
        QTest::newRow("by name img10 first") << "Name"
                                             << "img10.jpg"
                                             << "img2.jpg";
        QTest::newRow("numbers by value img2 first") << "Numbers by value"
                                                     << "img2.jpg"
                                                     << "img10.jpg";
        QTest::newRow("date modified img10 first") << "Date modified"
                                                   << "img10.jpg"
                                                   << "img2.jpg";
    }

    void newNamesFollowTheOrder()
    {
        QFETCH(QString, order);
        QFETCH(QString, firstOfThem);
        QFETCH(QString, secondOfThem);
        m_form->files->selectNames({"img2.jpg", "img10.jpg"});
        m_form->basename->setText(QStringLiteral("Trip"));
        m_form->numdigs->setPosition(1);
        m_form->e_start->setPosition(5);
        m_form->e_step->setPosition(2);
        chooseOrder(order);
        QCOMPARE(m_form->files->selectedCount(), 2);
        QTRY_COMPARE(newNameOf(firstOfThem), QStringLiteral("Trip 5.jpg"));
        QCOMPARE(newNameOf(secondOfThem), QStringLiteral("Trip 7.jpg"));
        QCOMPARE(newNameOf(QStringLiteral("IMG_0001.JPG")), QString());
    }

    // The photographer's job: the whole set numbered in shooting order, the raw and the
    // sidecars under their photo's number, each file's content under its new name; the
    // undo brings every name back.
    void applyNumbersTheShotsInShootingOrderAndUndoBringsThemBack()
    {
        const Files before = FolderFiles(m_dir->path());
        chooseOrder(QStringLiteral("Date modified"));
        m_form->btn_selall->click();
        m_form->basename->setText(QStringLiteral("Crete 2026"));
        m_form->numdigs->setPosition(3);
        m_form->e_start->setPosition(1);
        m_form->companionsBox->setChecked(true);
        m_form->cb_ext->click();
        m_form->e_ext->setText(QStringLiteral("jpg"));

        m_form->btn_prev->click();
        QVERIFY2(m_form->Memo1->toPlainText().contains(
                     QStringLiteral("Crete 2026 005.jpg.xmp <- IMG_0003.JPG.xmp")),
                 qPrintable(m_form->Memo1->toPlainText()));
        QCOMPARE(FolderFiles(m_dir->path()), before);
        // The list shows beside each file the new name of its line in the pane.
        for (const QString& name : listed()) {
            const QString line = m_form->Memo1->toPlainText()
                                     .split(QLatin1Char('\n'))
                                     .filter(QStringLiteral(" <- ") + name)
                                     .value(0);
            QTRY_COMPARE(newNameOf(name) + QStringLiteral(" <- ") + name, line);
        }

        m_form->btn_apply->click();
        const Files expected = {
            {"Crete 2026 001.jpg", "shot at minute 0"},
            {"Crete 2026 002.jpg", "shot at minute 1"},
            {"Crete 2026 003.jpg", "shot at minute 2"},
            {"Crete 2026 004.jpg", "shot at minute 3"},
            {"Crete 2026 004.xmp", "sidecar of minute 3"},
            {"Crete 2026 005.CR2", "raw of minute 4"},
            {"Crete 2026 005.jpg", "shot at minute 4"},
            {"Crete 2026 005.jpg.xmp", "sidecar of minute 4"},
            {"Crete 2026 006.jpg", "shot at minute 5"},
            {"Crete 2026 007.jpg", "shot at minute 6"},
            {"Crete 2026 008.jpg", "shot at minute 7"},
        };
        QCOMPARE(FolderFiles(m_dir->path()), expected);
        // The list read again stands in the date order chosen.
        QCOMPARE(m_form->orderBox->currentText(), QStringLiteral("Date modified"));
        QCOMPARE(listed().front(), QStringLiteral("Crete 2026 001.jpg"));

        m_form->files->setFocus();
        QTest::keyClick(m_form->files, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FolderFiles(m_dir->path()), before);
    }
};

QTEST_MAIN(ShootingOrderTest)
#include "shooting_order_test.moc"
