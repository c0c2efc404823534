#include "tests/test_dir.h"
#include "tests/ui/window_helpers.h"

#include "engine/file_rename.h"
#include "ui/browsing/file_list_box.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/spin_edit.h"
#include "ui/listing/file_list_model.h"
#include "ui/pane/line_marks.h"

#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

using tallywise::FileListModel;
using tallywise::FileRename;
using tallywise::test::TestDir;

namespace {

// The relative luminance of a colour, and the contrast of two (WCAG 2).
double Luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
        0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double first = Luminance(a) + 0.05;
    const double second = Luminance(b) + 0.05;
    return std::max(first, second) / std::min(first, second);
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

}  // namespace

// The list's new-name column on the real window over real folders: what a Preview would
// show, as the options, the selection and the folder change.
class NewNameColumnTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_dir;

    const QAbstractItemModel* list() const { return m_form->files->model(); }
    QString newName(int row) const
    {
        return list()->index(row, FileListModel::NewNameColumn).data().toString();
    }
    QStringList newNames() const
    {
        QStringList names;
        for (int row = 0; row < list()->rowCount(); ++row)
            names << newName(row);
        return names;
    }
    void clickFile(int row, Qt::KeyboardModifiers modifiers = {})
    {
        tallywise::test::ClickItem(m_form->files, list()->index(row, 0), modifiers);
    }
    // Saves the window's picture in the build's screenshots folder.
    void saveScreenshot(const QString& name)
    {
        const QString folder = QStringLiteral(TALLYWISE_SCREENSHOTS);
        QDir().mkpath(folder);
        QVERIFY(m_form->grab().save(folder + QLatin1Char('/') + name));
    }
    // Every control within its region, and every caption within its control: nothing of the
    // window is cut off. Captions, and the controls that size themselves to them, are measured
    // where the platform has faces to measure them in (Qt's offscreen platform on Windows has
    // none).
    void checkNothingClipped()
    {
        const bool measurable = !QFontInfo(m_form->font()).family().isEmpty();
        for (QWidget* child : m_form->findChildren<QWidget*>()) {
            if (!child->isVisible() || child->isWindow() || !child->parentWidget() ||
                child->parentWidget() == m_form->files || child->width() == 0)
                continue;
            // A label and a check box size themselves to their captions, which measure nothing
            // without faces.
            if (!measurable && (qobject_cast<QLabel*>(child) || qobject_cast<QCheckBox*>(child)))
                continue;
            // The design sets the about button one pixel past its region's edge.
            const QRect within = child->parentWidget()->rect().adjusted(0, 0, 1, 0);
            QVERIFY2(within.contains(child->geometry()), qPrintable(child->objectName()));
            if (!measurable)
                continue;
            if (const auto* label = qobject_cast<QLabel*>(child))
                QVERIFY2(label->sizeHint().width() <= label->width() + 1,
                         qPrintable(label->objectName()));
            if (const auto* button = qobject_cast<QAbstractButton*>(child)) {
                const int caption = button->fontMetrics().horizontalAdvance(
                    QString(button->text()).remove(QLatin1Char('&')));
                const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                QVERIFY2(caption + icon <= button->width(), qPrintable(button->objectName()));
            }
        }
        const QHeaderView* header = m_form->files->header();
        for (int column = 0; measurable && column < header->count(); ++column)
            QVERIFY(header->isSectionHidden(column) ||
                    header->sectionSize(column) >= header->sectionSizeHint(column));
        // Each name and new name whole in its cell, with the cell's margins.
        const QFontMetrics metrics = m_form->files->fontMetrics();
        for (int row = 0; measurable && row < list()->rowCount(); ++row) {
            for (const int column :
                 {int(FileListModel::NameColumn), int(FileListModel::NewNameColumn)}) {
                const QString text = list()->index(row, column).data().toString();
                QVERIFY2(metrics.horizontalAdvance(text) + 8 <= header->sectionSize(column),
                         qPrintable(text));
            }
        }
    }

private Q_SLOTS:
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

    // For random folders, options, orders and selections, with companions and without, each
    // selected row shows its line of the Preview that follows, without the old name, and
    // stands out exactly where that line does; the others show none.
    void theColumnShowsPreviewsLines()
    {
        std::mt19937 random(7);
        const auto pick = [&random](const QStringList& values) {
            return values[static_cast<int>(random() % static_cast<unsigned>(values.size()))];
        };
        for (int round = 0; round < 40; ++round) {
            TestDir dir;
            const QStringList names = {
                "a.jpg",       "b.JPG",     "c.txt",     "Trip 1.jpg",    "Trip 2.jpg",
                "Trip 01.txt", "Trip3",     "x 2.jpg",   "Trip_1.jpg",    "d",
                "IMG_1.JPG",   "IMG_1.CR2", "IMG_1.xmp", "IMG_1.JPG.xmp", "img10.jpg",
                "img2.jpg"};
            const auto now = std::filesystem::file_time_type::clock::now();
            for (const QString& name : names) {
                if (random() % 2 != 0)
                    continue;
                dir.createFile(name.toStdString());
                std::filesystem::last_write_time(dir / name.toStdString(),
                                                 now - std::chrono::minutes(random() % 4));
            }
            m_form->files->setListFolder(dir.path());
            const tallywise::ListOrder orders[] = {tallywise::ListOrder::Name,
                                                   tallywise::ListOrder::NumbersByValue,
                                                   tallywise::ListOrder::DateModified};
            QVERIFY(m_form->files->setOrder(orders[random() % 3]));
            m_form->companionsBox->setChecked(random() % 2 == 0);
            m_form->basename->setText(pick({"Trip", "", "x", "sub/Trip", "../Trip"}));
            m_form->e_appstr->setText(pick({" ", "", "_"}));
            m_form->e_start->setPosition(static_cast<double>(random() % 5) - 1);
            m_form->e_step->setPosition(1 + random() % 2);
            m_form->numdigs->setPosition(1 + random() % 2);
            m_form->cb_ext->setChecked(random() % 3 == 0);
            m_form->e_ext->setText(pick({"jpg", "txt", ""}));
            for (int row = 0; row < list()->rowCount(); ++row) {
                if (random() % 4 != 0)
                    m_form->files->selectionModel()->select(list()->index(row, 0),
                                                            QItemSelectionModel::Select |
                                                                QItemSelectionModel::Rows);
            }
            QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
            QStringList expected;
            QList<bool> marked;
            const QTextDocument* pane = m_form->Memo1->document();
            int line = 0;
            for (int row = 0; row < list()->rowCount(); ++row) {
                if (!m_form->files->selectionModel()->isRowSelected(row)) {
                    expected << QString();
                    continue;
                }
                const QTextBlock block = pane->findBlockByNumber(line++);
                const QString old =
                    QStringLiteral(" <- ") + list()->index(row, 0).data().toString();
                QString text = block.text();
                const int at = text.indexOf(old);
                QVERIFY2(at >= 0, qPrintable(text));
                expected << text.remove(at, old.size());
                marked << (block.blockFormat().background().style() == Qt::SolidPattern);
            }
            QTRY_COMPARE(newNames(), expected);
            int rank = 0;
            for (int row = 0; row < list()->rowCount(); ++row) {
                const QVariant outcome = list()
                                             ->index(row, FileListModel::NewNameColumn)
                                             .data(FileListModel::kOutcomeRole);
                if (!m_form->files->selectionModel()->isRowSelected(row)) {
                    QVERIFY(!outcome.isValid());
                    continue;
                }
                QCOMPARE(outcome.toInt() != static_cast<int>(FileRename::Outcome::Renamed),
                         marked[rank++]);
            }
        }
    }

    // The names follow a change of the options, of the selection and of the folder's listing,
    // and after an Apply show the re-read folder with nothing selected.
    void theColumnFollowsEveryChange()
    {
        clickFile(0);
        clickFile(2, Qt::ControlModifier);
        QTRY_COMPARE(newNames(), (QStringList{"Holiday 001.JPG", "", "Holiday 002.jpeg"}));

        m_form->basename->setFocus();
        QTest::keyClicks(m_form->basename, QStringLiteral("s"));
        QTRY_COMPARE(newNames(), (QStringList{"Holidays 001.JPG", "", "Holidays 002.jpeg"}));
        m_form->numdigs->setPosition(1);
        m_form->cb_ext->click();
        m_form->e_ext->setText(QStringLiteral("png"));
        QTRY_COMPARE(newNames(), (QStringList{"Holidays 1.png", "", "Holidays 2.png"}));
        m_form->cb_ext->click();

        // Selecting a row above renumbers those below it; a name taken is marked.
        m_dir->createFile("Holidays 3.jpeg");
        m_form->RefreshFiles();
        QTRY_COMPARE(newNames(), (QStringList{"", "", "", ""}));
        QCOMPARE(list()->index(0, 0).data().toString(), QStringLiteral("Holidays 3.jpeg"));
        clickFile(1);
        clickFile(3, Qt::ShiftModifier);
        QTRY_COMPARE(newName(3).left(33), QStringLiteral("Holidays 3.jpeg  (not renamed: Fi"));
        QCOMPARE(list()->index(3, FileListModel::NewNameColumn).data(FileListModel::kOutcomeRole),
                 QVariant(static_cast<int>(FileRename::Outcome::Refused)));
        clickFile(2, Qt::ControlModifier);
        QTRY_COMPARE(newNames(), (QStringList{"", "Holidays 1.JPG", "", "Holidays 2.jpeg"}));

        // A filter lists other files, none selected.
        m_form->e_filter->setText(QStringLiteral("*.JPG"));
        m_form->e_filterExit();
        QCOMPARE(list()->rowCount(), 1);
        QTRY_COMPARE(newNames(), (QStringList{""}));
        clickFile(0);
        QTRY_COMPARE(newNames(), (QStringList{"Holidays 1.JPG"}));

        m_form->e_filter->setText(QStringLiteral("*.*"));
        m_form->e_filterExit();
        m_form->btn_selall->click();
        QTRY_COMPARE(newName(0), QStringLiteral("Holidays 1.jpeg"));
        QTest::mouseClick(m_form->btn_apply, Qt::LeftButton);
        QCOMPARE(m_form->files->selectedCount(), 0);
        QTRY_COMPARE(newNames(), (QStringList{"", "", "", ""}));
        QCOMPARE(list()->index(0, 0).data().toString(), QStringLiteral("Holidays 1.jpeg"));
    }

    // The places as laid out at the laid-out size; maximised, the list and the options region
    // share the width and the pane grows with it; nothing is cut off, at any scale the test
    // runs with (QT_SCALE_FACTOR).
    void theWindowLaysOutTheColumn()
    {
        m_form->btn_selall->click();
        QTRY_COMPARE(newName(0), QStringLiteral("Holiday 001.JPG"));
        const bool laidOutSize = m_form->size() == QSize(769, 484);
        if (laidOutSize) {
            QCOMPARE(m_form->files->geometry(), QRect(265, 0, 244, 484));
            QCOMPARE(m_form->Panel1->geometry(), QRect(509, 0, 260, 484));
        } else if (m_form->width() < 769) {
            // A screen too narrow for the laid-out size: the folder region gives the list
            // its width.
            QTRY_COMPARE(m_form->files->width(), 244);
            QVERIFY(m_form->Panel2->width() < 257);
        }
        checkNothingClipped();
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        saveScreenshot(QStringLiteral("new-names-scale-%1.png").arg(scale));

        m_form->showMaximized();
        // At twice the scale the screen holds no more than the window's laid-out size.
        if (m_form->screen()->availableGeometry().width() < 1000)
            return checkNothingClipped();
        QTRY_VERIFY(m_form->width() > 769 && m_form->files->width() > 244);
        // Each has half the width beyond the laid-out size.
        const int beyond = m_form->width() - 769;
        QTRY_COMPARE(m_form->Panel1->width(), 260 + beyond / 2);
        QTRY_COMPARE(m_form->files->width(), 244 + beyond - beyond / 2);
        QCOMPARE(m_form->Memo1->width(), m_form->Panel1->width() - 27);
        checkNothingClipped();
        saveScreenshot(QStringLiteral("new-names-maximised-scale-%1.png").arg(scale));
    }

    // Under a dark colour scheme the refused line reads, in the column as in the pane, and in
    // a light one too.
    void aRefusedLineReadsInADarkScheme()
    {
        m_dir->createFile("Holiday 002.txt");
        m_form->RefreshFiles();
        clickFile(1);
        clickFile(3, Qt::ShiftModifier);
        for (const QPalette& palette : {QPalette(Qt::white), DarkPalette()}) {
            for (const auto& mark :
                 {tallywise::RefusedMark(palette), tallywise::UncertainMark(palette)})
                QVERIFY2(Contrast(mark.text, mark.background) >= 4.5,
                         qPrintable(mark.text.name() + QLatin1Char(' ') + mark.background.name()));
        }
        const QPalette before = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        QTest::mouseClick(m_form->btn_prev, Qt::LeftButton);
        QTRY_VERIFY(newName(2).contains(QStringLiteral("not renamed")));
        saveScreenshot(QStringLiteral("new-names-dark.png"));
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(NewNameColumnTest)
#include "new_name_column_test.moc"
