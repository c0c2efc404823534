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

QTEST_GUILESS_MAIN(FileListModelTest)
#include "file_list_model_test.moc"
