#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDir>
#include <QMetaEnum>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using tallywise::test::TestDir;

namespace {

// The window as assistive technology reads it: each row is a control's path of object
// names (an unnamed control by its parent and class), its role and name, then its value
// and range, its description (the tip), and the labels it is tied to both ways.
// Rows follow the accessible tree, the panels' and spin edits' children under them.
const char* const kExpectedTree[] = {
    "TForm1 Window \"Tallywise v." TALLYWISE_VERSION
    " - Tallywise Team - https://tallywise.example.org\"",
    "Panel2 Pane \"Folder region\"",
    "Panel2/SpeedButton1 Button \"Refresh tree\" description=\"Refresh tree (F5)\"",
    "Panel2/dir Tree \"Folder tree\" description=\"The base name follows the selected folder.\"",
    "Panel2/driveLabel StaticText \"Drive: File System\" labels=Panel2/drive",
    "Panel2/drive ComboBox \"File System\" labelledBy=Panel2/driveLabel",
    "vg2Splitter2 Splitter \"Folder region divider\" "
    "description=\"Fold or unfold the folder region (F9)\"",
    "GripSplitterDragLine Client \"\" invisible",
    "files Tree \"File list\"",
    "Panel1 Pane \"Naming options\"",
    "Panel1/Label1 StaticText \"Start from number:\" labels=Panel1/e_start",
    "Panel1/Label2 StaticText \"Step:\" labels=Panel1/e_step",
    "Panel1/Label3 StaticText \"Preview:\" labels=Panel1/Memo1",
    "Panel1/Label4 StaticText \"Number of digits:\" labels=Panel1/numdigs",
    "Panel1/l_sel StaticText \"0 file(s) selected\" labelledBy=Panel1/Label5",
    "Panel1/Label5 StaticText \"file(s) selected\" labels=Panel1/l_sel",
    "Panel1/btn_about Button \"About the program\" description=\"About the program (F1)\"",
    "Panel1/e_filter EditableText \"Files filter:\" labelledBy=Panel1/[QLabel]",
    "Panel1/[QLabel] StaticText \"Files filter:\" labels=Panel1/e_filter",
    "Panel1/basename EditableText \"Base name:\" labelledBy=Panel1/[QLabel]",
    "Panel1/[QLabel] StaticText \"Base name:\" labels=Panel1/basename",
    "Panel1/e_ext EditableText \"Extension:\" labelledBy=Panel1/[QLabel]",
    "Panel1/[QLabel] StaticText \"Extension:\" labels=Panel1/e_ext",
    "Panel1/btn_prev Button \"Preview\"",
    "Panel1/cb_ext CheckBox \"Change extensions\"",
    "Panel1/e_start SpinBox \"Start from number:\" value=0 range=-1.79769e+308..1.79769e+308 "
    "labelledBy=Panel1/Label1",
    "Panel1/e_start/upButton Button \"Increase\"",
    "Panel1/e_start/downButton Button \"Decrease\"",
    "Panel1/e_step SpinBox \"Step:\" value=1 range=1..1e+06 labelledBy=Panel1/Label2",
    "Panel1/e_step/upButton Button \"Increase\"",
    "Panel1/e_step/downButton Button \"Decrease\"",
    "Panel1/Memo1 EditableText \"Preview:\" labelledBy=Panel1/Label3",
    "Panel1/btn_selall Button \"Select All\"",
    "Panel1/numdigs SpinBox \"Number of digits:\" value=1 range=1..15 labelledBy=Panel1/Label4",
    "Panel1/numdigs/upButton Button \"Increase\"",
    "Panel1/numdigs/downButton Button \"Decrease\"",
    "Panel1/btn_apply Button \"Apply\" description=\"Rename the selected files (Ctrl+Z undoes "
    "the last Apply)\"",
    "Panel1/btn_close Button \"Close\"",
    "Panel1/e_appstr EditableText \"Append string:\" labelledBy=Panel1/[QLabel]",
    "Panel1/[QLabel] StaticText \"Append string:\" labels=Panel1/e_appstr",
    "Panel1/orderLabel StaticText \"Order:\" labels=Panel1/orderBox",
    "Panel1/orderBox ComboBox \"Name\" labelledBy=Panel1/orderLabel",
    "Panel1/companionsBox CheckBox \"Companions together\" description=\"The selected "
    "files of one shot take one number: IMG_0035.CR2, IMG_0035.JPG and their .xmp sidecars\"",
    "Panel1/btn_undo Button \"Undo Apply\" description=\"Give back the names the last Apply "
    "changed (Ctrl+Z)\"",
    "announcer Notification \"\" invisible",
};

QString PathOf(const QObject* object, const QObject* window)
{
    QStringList parts;
    for (; object && object != window; object = object->parent())
        parts.prepend(object->objectName().isEmpty()
                          ? QStringLiteral("[%1]").arg(object->metaObject()->className())
                          : object->objectName());
    return parts.isEmpty() ? window->objectName() : parts.join(QLatin1Char('/'));
}

QString RelationsText(QAccessibleInterface* control, QAccessible::Relation relation,
                      const QString& key, const QObject* window)
{
    QString text;
    for (const auto& [other, how] : control->relations(relation))
        text += QStringLiteral(" %1=%2").arg(key, PathOf(other->object(), window));
    return text;
}

QString RowText(QAccessibleInterface* control, const QObject* window)
{
    QString row =
        QStringLiteral("%1 %2 \"%3\"")
            .arg(
                PathOf(control->object(), window),
                QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(control->role())),
                control->text(QAccessible::Name));
    if (QAccessibleValueInterface* value = control->valueInterface())
        row += QStringLiteral(" value=%1 range=%2..%3")
                   .arg(value->currentValue().toDouble())
                   .arg(value->minimumValue().toDouble())
                   .arg(value->maximumValue().toDouble());
    if (const QString tip = control->text(QAccessible::Description); !tip.isEmpty())
        row += QStringLiteral(" description=\"%1\"").arg(tip);
    if (control->state().invisible)
        row += QStringLiteral(" invisible");
    row += RelationsText(control, QAccessible::Label, QStringLiteral("labelledBy"), window);
    row += RelationsText(control, QAccessible::Labelled, QStringLiteral("labels"), window);
    return row;
}

// The window's controls, and the children of the panels and spin edits: what a reader
// meets moving through the window. Lists, trees and text keep their items to themselves.
void ReadTree(QAccessibleInterface* control, const QObject* window, QStringList& rows)
{
    rows << RowText(control, window);
    const QAccessible::Role role = control->role();
    if (role != QAccessible::Window && role != QAccessible::Pane && role != QAccessible::SpinBox)
        return;
    for (int i = 0; i < control->childCount(); ++i)
        ReadTree(control->child(i), window, rows);
}

// The announcements a reader hears from the pane, the count and the announcer: name
// changes, text edits and the announcer showing, with the text they carry.
QStringList g_announcements;

void RecordAnnouncement(QAccessibleEvent* event)
{
    const QString who = event->object() ? event->object()->objectName() : QString();
    if (who == QLatin1String("announcer") && event->type() == QAccessible::ObjectShow) {
        g_announcements << QStringLiteral("announcer says \"%1\"")
                               .arg(event->accessibleInterface()->text(QAccessible::Name));
        return;
    }
    if (who != QLatin1String("Memo1") && who != QLatin1String("l_sel"))
        return;
    switch (event->type()) {
    case QAccessible::NameChanged:
        g_announcements << QStringLiteral("%1 NameChanged \"%2\"")
                               .arg(who, event->accessibleInterface()->text(QAccessible::Name));
        break;
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        g_announcements << QStringLiteral("%1 TextInserted at %2 \"%3\"")
                               .arg(who)
                               .arg(inserted->changePosition())
                               .arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved:
        g_announcements
            << QStringLiteral("%1 TextRemoved %2 characters")
                   .arg(who)
                   .arg(static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved().size());
        break;
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        g_announcements << QStringLiteral("%1 TextUpdated at %2 %3 characters by \"%4\"")
                               .arg(who)
                               .arg(updated->changePosition())
                               .arg(updated->textRemoved().size())
                               .arg(updated->textInserted());
        break;
    }
    default:
        break;
    }
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

}  // namespace

// The real window read through Qt's accessibility interfaces, as the platform's bridge
// hands it to a screen reader.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform has no reader to say that one listens; without one Qt
        // sends no accessibility events, so the test says it.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(&RecordAnnouncement);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init()
    {
        m_form = tallywise::test::ShowWindow();
        // The count takes its spoken name at the first tick of the window's timer.
        QTRY_VERIFY(!m_form->l_sel->accessibleName().isEmpty());
        g_announcements.clear();
    }

    void cleanup() { m_form.reset(); }

    void everyControlHasARoleANameAndItsLabel()
    {
        QStringList rows;
        ReadTree(QAccessible::queryAccessibleInterface(m_form.get()), m_form.get(), rows);
        QStringList expected;
        for (const char* row : kExpectedTree)
            expected << QString::fromUtf8(row);
        // The label names the entry shown, which on Windows is the system's drive.
        expected.replaceInStrings(QStringLiteral("Drive: File System"),
                                  QStringLiteral("Drive: ") + m_form->drive->currentText());
#ifdef Q_OS_WIN
        // Qt on Windows names a combo box by its accessible name and gives the entry shown
        // as its value; elsewhere the entry shown is its name.
        expected.replaceInStrings(QStringLiteral("ComboBox \"File System\""),
                                  QStringLiteral("ComboBox \"Drive\""));
        expected.replaceInStrings(QStringLiteral("ComboBox \"Name\""),
                                  QStringLiteral("ComboBox \"Order:\""));
#endif
        if (rows != expected) {
            for (qsizetype i = 0; i < std::max(rows.size(), expected.size()); ++i)
                if (rows.value(i) != expected.value(i))
                    qWarning().noquote() << "row" << i << "\n  seen:   " << rows.value(i)
                                         << "\n  wanted: " << expected.value(i);
        }
        QCOMPARE(rows, expected);
    }

    void selectionPreviewAndApplyAreAnnounced()
    {
        TestDir dir;
        dir.createFile("b.txt");
        dir.createFile("a.txt");
        m_form->files->setListFolder(dir.path());
        m_form->basename->setText(QStringLiteral("Note"));

        // The count is told once the selecting has paused.
        m_form->btn_selall->click();
        QCOMPARE(g_announcements,
                 QStringList{QStringLiteral("l_sel NameChanged \"2 file(s) selected\"")});
        QTRY_COMPARE(g_announcements,
                     (QStringList{QStringLiteral("l_sel NameChanged \"2 file(s) selected\""),
                                  QStringLiteral("announcer says \"2 file(s) selected\"")}));

        g_announcements.clear();
        m_form->btn_prev->click();
        const QString preview = QStringLiteral(
            "Note 0.txt <- a.txt\nNote 1.txt <- b.txt\n\n0 file(s) renamed.\n2 next new value.");
        QCOMPARE(m_form->Memo1->toPlainText(), preview);
        QCOMPARE(g_announcements,
                 (QStringList{QStringLiteral("Memo1 TextInserted at 0 \"%1\"").arg(preview),
                              QStringLiteral("announcer says \"Note 0.txt <- a.txt\"")}));

        // Apply empties the pane, announces its report, and the count falls back to 0.
        g_announcements.clear();
        m_form->btn_apply->click();
        const QString applied = QStringLiteral(
            "Note 0.txt <- a.txt\nNote 1.txt <- b.txt\n\n2 file(s) renamed.\n2 next new value.");
        QCOMPARE(m_form->Memo1->toPlainText(), applied);
        QTRY_COMPARE(
            g_announcements,
            (QStringList{QStringLiteral("Memo1 TextRemoved %1 characters").arg(preview.size()),
                         QStringLiteral("Memo1 TextInserted at 0 \"%1\"").arg(applied),
                         QStringLiteral("announcer says \"2 file(s) renamed.\""),
                         QStringLiteral("l_sel NameChanged \"0 file(s) selected\"")}));

        // Apply with nothing selected puts its one line in place of the report.
        g_announcements.clear();
        m_form->btn_apply->click();
        QCOMPARE(g_announcements,
                 (QStringList{QStringLiteral("Memo1 TextUpdated at 0 %1 characters by \" Select "
                                             "files first!\"")
                                  .arg(applied.size()),
                              QStringLiteral("announcer says \" Select files first!\"")}));
    }

    // The tree offers itself as a table, which tells no level: each folder's name carries
    // it. A folder is expanded only while it shows sub-folders.
    void theTreeTellsEachFoldersLevelAndTrueState()
    {
        TestDir dir;
        dir.createDir("Trips/Rome");
        m_form->dir->setRootDirectory(dir.path());
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(m_form->dir);
        const auto folder = [&](const QString& name) -> QAccessibleInterface* {
            for (int i = 0; i < tree->childCount(); ++i)
                if (tree->child(i)->text(QAccessible::Name).startsWith(name))
                    return tree->child(i);
            return nullptr;
        };
        QVERIFY(m_form->dir->selectFolder(
            QDir::toNativeSeparators(QString::fromStdString(dir / "Trips/Rome")).toStdString()));
        QCOMPARE(folder(QStringLiteral("Trips"))->text(QAccessible::Name),
                 QStringLiteral("Trips, level 1"));
        QVERIFY(folder(QStringLiteral("Trips"))->state().expanded);
        QAccessibleInterface* leaf = folder(QStringLiteral("Rome"));
        QCOMPARE(leaf->text(QAccessible::Name), QStringLiteral("Rome, level 2"));
        QVERIFY(!leaf->state().expanded);
        QVERIFY(!leaf->state().expandable);
    }

    // Each entry's name says whether it is selected and, when it is, what it becomes, as a
    // screen reader hears it on moving.
    void theListTellsEachEntrysSelectionAndNewName()
    {
        TestDir dir;
        dir.createFile("IMG_0007.JPG");
        dir.createFile("IMG_0009.txt");
        m_form->files->setListFolder(dir.path());
        m_form->basename->setText(QStringLiteral("Holiday"));
        m_form->e_start->setPosition(1);
        m_form->numdigs->setPosition(3);
        m_form->files->setFocus();
        QTest::keyClick(m_form->files, Qt::Key_Home);
        QAccessibleTableInterface* list =
            QAccessible::queryAccessibleInterface(m_form->files)->tableInterface();
        QTRY_COMPARE(list->cellAt(0, 0)->text(QAccessible::Name),
                     QStringLiteral("IMG_0007.JPG, selected, becomes Holiday 001.JPG"));
        QCOMPARE(list->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Holiday 001.JPG"));
        QCOMPARE(list->cellAt(1, 0)->text(QAccessible::Name),
                 QStringLiteral("IMG_0009.txt, not selected"));
        QTest::keyClick(m_form->files, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(list->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("IMG_0007.JPG, not selected"));
    }

    // Read-only, the pane still has a caret that the keys move a line at a time.
    void thePaneHasAKeyboardCaret()
    {
        m_form->Memo1->setPlainText(QStringLiteral("one\ntwo\nthree"));
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_Down);
        QCOMPARE(m_form->Memo1->textCursor().blockNumber(), 1);
        QTest::keyClick(m_form->Memo1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m_form->Memo1->textCursor().blockNumber(), 2);
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    }

    // F9 takes the focus out of the region it folds, to the list, and back when it unfolds.
    void foldingTheFolderRegionMovesTheFocusAndSaysSo()
    {
        m_form->dir->setFocus();
        QTRY_VERIFY(m_form->dir->hasFocus());
        g_announcements.clear();
        QTest::keyClick(m_form->dir, Qt::Key_F9);
        QTRY_VERIFY(m_form->files->hasFocus());
        QVERIFY(!m_form->dir->isEnabled());
        QTest::keyClick(m_form->files, Qt::Key_F9);
        QTRY_VERIFY(m_form->dir->hasFocus());
        QCOMPARE(g_announcements,
                 (QStringList{QStringLiteral("announcer says \"Folder region folded.\""),
                              QStringLiteral("announcer says \"Folder region unfolded.\"")}));
    }

    // The pane shows a focus mark as the other controls do: read-only, it has no caret.
    void focusOnThePaneShows()
    {
        m_form->files->setFocus();
        QTRY_VERIFY(m_form->files->hasFocus());
        const QImage unfocused = m_form->Memo1->grab().toImage();
        m_form->Memo1->setFocus();
        QTRY_VERIFY(m_form->Memo1->hasFocus());
        const QImage focused = m_form->Memo1->grab().toImage();
        QVERIFY(DifferingPixels(unfocused, focused) > 0);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
