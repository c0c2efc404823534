#include "ui/listing/file_list_model.h"

#include "tests/test_dir.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using tallywise::FileListModel;
using tallywise::test::TestDir;

class FileListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rereadsOnlyWhenFolderOrMaskTextDiffers();
    void unreadableFolderEmptiesAndKeepsTheNewFolder();
    void aRowFarDownShowsItsNameAtOnceAndItsMarkOnceForecast();
};

void FileListModelTest::rereadsOnlyWhenFolderOrMaskTextDiffers()
{
    TestDir dir;
    dir.createFile("a.jpg");
    dir.createFile("b.txt");
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setListFolder(dir.path());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(resets.count(), 1);

    // A file that appears later shows only after a re-read, which the same texts do not cause.
    dir.createFile("c.jpg");
    model.setListFolder(dir.path());
    model.setMask(QStringLiteral("*.*"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(resets.count(), 1);

    model.setMask(QStringLiteral("*.jpg"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, FileListModel::NameColumn), Qt::DisplayRole).toString(),
             QStringLiteral("c.jpg"));
    QCOMPARE(resets.count(), 2);

    // Another text for the same files is still another text.
    model.setMask(QStringLiteral("*.JPG"));
    QCOMPARE(resets.count(), 3);
}

void FileListModelTest::unreadableFolderEmptiesAndKeepsTheNewFolder()
{
    TestDir dir;
    dir.createFile("a.jpg");
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setListFolder(dir.path());
    QCOMPARE(model.rowCount(), 1);

    const std::string gone = dir / "gone";
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, model.setListFolder(gone));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.listFolder(), gone);
}

// The rows above a row far down a long selection are forecast in slices after the change:
// the row's new name shows at once, and its mark when the column tells of a change.
void FileListModelTest::aRowFarDownShowsItsNameAtOnceAndItsMarkOnceForecast()
{
    TestDir dir;
    constexpr int kFiles = 5000;
    for (int i = 0; i < kFiles; ++i)
        dir.createFile(QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0')).toStdString());
    FileListModel model;
    model.setListFolder(dir.path());
    tallywise::RenameOptions options;
    options.BaseName = "n";
    options.NumberOfDigits = 4;
    model.setNewNameOptions(options);
    model.setRowsSelected(0, kFiles - 1, true);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(changes.wait());  // the change of the options and the selection, told once

    const QModelIndex last = model.index(kFiles - 1, FileListModel::NewNameColumn);
    const QString name = last.data().toString();
    QVERIFY2(name.startsWith(QLatin1Char('n')) && name.endsWith(QStringLiteral("4999.txt")),
             qPrintable(name));
    // Taken after the list was read, before the forecast reads the folder's names.
    dir.createFile(name.toStdString());
    QCOMPARE(last.data(FileListModel::kOutcomeRole).toInt(),
             static_cast<int>(tallywise::FileRename::Outcome::Renamed));
    changes.clear();
    QVERIFY(changes.wait());
    QCOMPARE(last.data(FileListModel::kOutcomeRole).toInt(),
             static_cast<int>(tallywise::FileRename::Outcome::Refused));
    QVERIFY2(last.data().toString().startsWith(name + QStringLiteral("  (not renamed: ")),
             qPrintable(last.data().toString()));
    QCOMPARE(model.index(0, FileListModel::NewNameColumn).data(FileListModel::kOutcomeRole).toInt(),
             static_cast<int>(tallywise::FileRename::Outcome::Renamed));
}

QTEST_GUILESS_MAIN(FileListModelTest)
#include "file_list_model_test.moc"
