#include "tests/ui/window_helpers.h"

#include "ui/browsing/file_list_box.h"
#include "ui/controls/anchored_panel.h"
#include "ui/controls/glyph.h"
#include "ui/controls/labeled_edit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The window's controls with their place, caption and state, its Tab order and the control
// that answers each access key, as the running window shows them at its design size.
// Rows: parent/name class place enabled|disabled focus policy, then caption, hint and
// picture where the control has them; the place is x,y wxh, or for a label as
// LabelPlaceText gives it. Unnamed rows are the captions of labelled edits.
// The regions are listed left to right; a panel's children in the order they were made,
// which decides the control that answers an access key two captions share.
const char* const kExpectedControls[] = {
    "Panel2 tallywise::AnchoredPanel 0,0 257x484 enabled NoFocus",
    "Panel2/SpeedButton1 tallywise::SpeedButton 228,4 23x22 enabled NoFocus tip=\"Refresh tree\" "
    "glyph=refresh-tree",
    "Panel2/dir tallywise::FolderTree 1,28 252x454 enabled StrongFocus",
    // Shows nothing: it names the selector's entry to a screen reader.
    "Panel2/driveLabel QLabel 4,4 0x0 enabled NoFocus text=\"Drive: File System\"",
    "Panel2/drive tallywise::DriveComboBox 4,4 217x22 enabled WheelFocus",
    "vg2Splitter2 tallywise::GripSplitter 257,0 8x484 enabled NoFocus",
    "files tallywise::FileListBox 265,0 244x484 enabled StrongFocus",
    "Panel1 tallywise::AnchoredPanel 509,0 260x484 enabled NoFocus",
    "Panel1/Label1 QLabel 8,164 fits enabled NoFocus text=\"Start from &number:\"",
    "Panel1/Label2 QLabel 8,212 fits enabled NoFocus text=\"S&tep:\"",
    "Panel1/Label3 QLabel 8,292 fits enabled NoFocus text=\"Preview:\"",
    "Panel1/Label4 QLabel 136,164 fits enabled NoFocus text=\"Number of digits:\"",
    "Panel1/l_sel QLabel right=84 top=52 fits enabled NoFocus text=\"0\"",
    "Panel1/Label5 QLabel 88,52 fits enabled NoFocus text=\"file(s) selected\"",
    "Panel1/btn_about tallywise::SpeedButton 236,0 25x22 enabled NoFocus tip=\"About the program\" "
    "glyph=about",
    "Panel1/e_filter tallywise::LabeledEdit 8,24 77x21 enabled StrongFocus text=\"*.*\"",
    "Panel1/ QLabel left=8 bottom=21 fits enabled NoFocus text=\"&Files filter:\"",
    "Panel1/basename tallywise::LabeledEdit 8,92 121x21 enabled StrongFocus",
    "Panel1/ QLabel left=8 bottom=89 fits enabled NoFocus text=\"Base name:\"",
    "Panel1/e_ext tallywise::LabeledEdit 8,136 121x21 disabled StrongFocus",
    "Panel1/ QLabel left=8 bottom=133 fits disabled NoFocus text=\"E&xtension:\"",
    "Panel1/btn_prev tallywise::BitBtn 8,260 75x25 enabled StrongFocus text=\"&Preview\" "
    "glyph=preview",
    "Panel1/cb_ext tallywise::CheckBox 136,136 fits enabled StrongFocus text=\"&Change "
    "extensions\"",
    "Panel1/e_start tallywise::SpinEdit 8,180 121x21 enabled TabFocus text=\"0\"",
    "Panel1/e_step tallywise::SpinEdit 8,228 80x21 enabled TabFocus text=\"1\"",
    "Panel1/Memo1 QPlainTextEdit 16,308 233x166 enabled StrongFocus",
    "Panel1/btn_selall tallywise::BitBtn 88,20 81x29 enabled StrongFocus text=\"Select &All\" "
    "glyph=selall",
    "Panel1/numdigs tallywise::SpinEdit 136,180 49x21 enabled TabFocus text=\"1\"",
    "Panel1/btn_apply tallywise::BitBtn 92,260 75x25 enabled StrongFocus text=\"Appl&y\" "
    "tip=\"Rename the selected files (Ctrl+Z undoes the last Apply)\" glyph=apply",
    "Panel1/btn_close tallywise::BitBtn 176,260 75x25 enabled StrongFocus text=\"Close\" "
    "glyph=close",
    "Panel1/e_appstr tallywise::LabeledEdit 136,92 101x21 enabled StrongFocus text=\" \"",
    "Panel1/ QLabel left=136 bottom=89 fits enabled NoFocus text=\"Append string:\"",
    // Beyond the design: the list's order and the numbering of a shot's files together.
    "Panel1/orderLabel QLabel 96,214 fits enabled NoFocus text=\"&Order:\"",
    "Panel1/orderBox QComboBox 132,210 117x21 enabled WheelFocus",
    "Panel1/companionsBox QCheckBox 96,234 fits enabled StrongFocus text=\"Co&mpanions "
    "together\" "
    "tip=\"The selected files of one shot take one number: IMG_0035.CR2, IMG_0035.JPG "
    "and their .xmp sidecars\"",
    // The undo of the last Apply in sight, for whoever does not know Ctrl+Z.
    "Panel1/btn_undo tallywise::ActionButton 168,287 81x20 disabled NoFocus text=\"&Undo Apply\" "
    "tip=\"Give back the names the last Apply changed (Ctrl+Z)\"",
};

const char* const kExpectedTabOrder =
    "files e_filter btn_selall basename e_appstr cb_ext e_start numdigs e_step orderBox "
    "companionsBox btn_prev btn_apply btn_close Memo1 dir drive files";
const char* const kExpectedBacktabOrder =
    "files drive dir Memo1 btn_close btn_apply btn_prev companionsBox orderBox e_step numdigs "
    "e_start cb_ext e_appstr basename btn_selall e_filter files";

// Each access key pressed in turn on one window, with the control that took the focus and
// the buttons it clicked.
const char* const kExpectedAccessKeys[] = {
    "Alt+X focus=files clicked=-",
    "Alt+F focus=e_filter clicked=-",
    "Alt+A focus=e_filter clicked=btn_selall",
    "Alt+N focus=e_start clicked=-",
    "Alt+T focus=e_step clicked=-",
    "Alt+Y focus=e_step clicked=btn_apply",
    "Alt+P focus=e_step clicked=btn_prev",
    "Alt+C focus=cb_ext clicked=cb_ext",
    "Alt+X focus=e_ext clicked=-",
    "Alt+B focus=e_ext clicked=-",
    "Alt+O focus=orderBox clicked=-",
    "Alt+M focus=companionsBox clicked=companionsBox",
};

QString GeometryText(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString FocusPolicyText(Qt::FocusPolicy policy)
{
    switch (policy) {
    case Qt::NoFocus:
        return QStringLiteral("NoFocus");
    case Qt::TabFocus:
        return QStringLiteral("TabFocus");
    case Qt::ClickFocus:
        return QStringLiteral("ClickFocus");
    case Qt::StrongFocus:
        return QStringLiteral("StrongFocus");
    case Qt::WheelFocus:
        return QStringLiteral("WheelFocus");
    }
    return QStringLiteral("?");
}

// A short fingerprint of a picture's pixels, shown and disabled.
QString Fingerprint(const QIcon& icon)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QImage image = icon.pixmap(16, mode).toImage();
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    return QString::fromLatin1(hash.result().toHex().left(8));
}

// The name of the button picture that icon shows, by its pixels.
QString PictureText(const QIcon& icon)
{
    const QString seen = Fingerprint(icon);
    for (const char* name : {"about", "apply", "close", "preview", "refresh-tree", "selall"}) {
        if (Fingerprint(tallywise::Glyph(QLatin1String(name))) == seen)
            return QLatin1String(name);
    }
    return seen;
}

QString CaptionText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

// A label's size follows the face the system has for it, so its row says that it fits its
// caption and places it by the edges that stay put whatever the face: an edit's caption by
// its bottom, a right-aligned label by its right edge, any other by its top-left corner.
QString LabelPlaceText(const QLabel* label)
{
    const QRect r = label->geometry();
    const QSize hint = label->sizeHint();
    const bool fits = r.width() >= hint.width() && r.height() == hint.height();
    const QString size =
        fits ? QStringLiteral("fits") : QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
    const auto* edit = qobject_cast<const tallywise::LabeledEdit*>(label->buddy());
    if (edit && edit->EditLabel() == label)
        return QStringLiteral("left=%1 bottom=%2 %3").arg(r.left()).arg(r.bottom() + 1).arg(size);
    if (label->alignment() & Qt::AlignRight)
        return QStringLiteral("right=%1 top=%2 %3").arg(r.right() + 1).arg(r.top()).arg(size);
    return QStringLiteral("%1,%2 %3").arg(r.left()).arg(r.top()).arg(size);
}

// A check box widens to its caption in the face the system has, as a label does: its row
// says that it fits, at its design height, and places it by its top-left corner.
QString CheckBoxPlaceText(const QCheckBox* check)
{
    const QRect r = check->geometry();
    const bool fits = r.width() >= std::max(113, check->sizeHint().width()) && r.height() == 17;
    const QString size =
        fits ? QStringLiteral("fits") : QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
    return QStringLiteral("%1,%2 %3").arg(r.left()).arg(r.top()).arg(size);
}

// A tip as the row records it: a key named at its end, " (F1)", is checked with the keys
// themselves by the window tests.
QString TipText(QString tip)
{
    static const QRegularExpression keyHint(QStringLiteral(" \\(F\\d+\\)$"));
    return tip.remove(keyHint);
}

QString RowText(const QString& path, const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    QString row =
        QStringLiteral("%1 %2 %3 %4 %5")
            .arg(path, QLatin1String(widget->metaObject()->className()),
                 label ? LabelPlaceText(label)
                     : qobject_cast<const QCheckBox*>(widget) != nullptr
                     ? CheckBoxPlaceText(qobject_cast<const QCheckBox*>(widget))
                     : GeometryText(widget),
                 widget->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 FocusPolicyText(widget->focusPolicy()));
    const QString caption = CaptionText(widget);
    if (!caption.isEmpty())
        row += QStringLiteral(" text=\"%1\"").arg(caption);
    if (!widget->toolTip().isEmpty())
        row += QStringLiteral(" tip=\"%1\"").arg(TipText(widget->toolTip()));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !button->icon().isNull())
        row += QStringLiteral(" glyph=%1").arg(PictureText(button->icon()));
    return row;
}

QList<QWidget*> ShownChildren(const QWidget* parent)
{
    QList<QWidget*> shown = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    shown.removeIf([parent](const QWidget* child) { return !child->isVisibleTo(parent); });
    return shown;
}

void CompareRows(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString seen = actual.value(i, QStringLiteral("(none)"));
        const QString wanted = expected.value(i, QStringLiteral("(none)"));
        if (seen != wanted)
            qWarning("row %lld:\n  seen:   %s\n  wanted: %s", static_cast<long long>(i),
                     qPrintable(seen), qPrintable(wanted));
    }
    QCOMPARE(actual, expected);
}

template <std::size_t N> QStringList Rows(const char* const (&table)[N])
{
    QStringList list;
    for (const char* row : table)
        list << QString::fromUtf8(row);
    return list;
}

}  // namespace

// Records the whole window as a table and compares it with the one it was made to show.
class FormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

    QString focusName() const
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }

    QString tabWalk(Qt::Key key)
    {
        QStringList order{focusName()};
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            order << focusName();
            if (QApplication::focusWidget() == m_form->files)
                break;
        }
        return order.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init() { m_form = tallywise::test::ShowWindow(); }
    void cleanup() { m_form.reset(); }

    void controls()
    {
        // The count of selected files has taken its own size once.
        QTRY_COMPARE(m_form->l_sel->size(), m_form->l_sel->sizeHint());
        QStringList table;
        QList<QWidget*> regions = ShownChildren(m_form.get());
        std::sort(regions.begin(), regions.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        for (const QWidget* region : regions) {
            table << RowText(region->objectName(), region);
            if (qobject_cast<const tallywise::AnchoredPanel*>(region)) {
                for (const QWidget* child : ShownChildren(region))
                    table << RowText(region->objectName() + QLatin1Char('/') + child->objectName(),
                                     child);
            }
        }
        QStringList expected = Rows(kExpectedControls);
        // The label names the entry shown, which on Windows is the system's drive.
        expected.replaceInStrings(QStringLiteral("Drive: File System"),
                                  QStringLiteral("Drive: ") + m_form->drive->currentText());
        CompareRows(table, expected);
    }

    // Every caption is whole in the face the system gives the window, the fallback face
    // too: a button's or a check box's within its control, a label (which sizes itself)
    // clear of every other control of the options region and within it.
    void captionsFitTheirControls()
    {
        if (QFontInfo(m_form->font()).family().isEmpty())
            QSKIP("the platform has no faces to measure (Qt's offscreen platform on Windows)");
        QStringList clipped;
        const QList<QWidget*> controls = ShownChildren(m_form->Panel1);
        for (const QWidget* control : controls) {
            const QString caption = CaptionText(control).remove(QLatin1Char('&'));
            if (caption.isEmpty())
                continue;
            const int text = control->fontMetrics().horizontalAdvance(caption);
            int room = control->width();
            if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
                QStyleOptionButton option;
                option.initFrom(check);
                room = control->style()
                           ->subElementRect(QStyle::SE_CheckBoxContents, &option, check)
                           .width();
            } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
                QStyleOptionButton option;
                option.initFrom(button);
                room = control->style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .width() -
                    (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            } else if (qobject_cast<const QToolButton*>(control)) {
                room = control->width() - 6;
            } else if (qobject_cast<const QLabel*>(control)) {
                for (const QWidget* other : controls) {
                    if (other != control && other->geometry().intersects(control->geometry()))
                        clipped << QStringLiteral("%1 over %2").arg(caption, other->objectName());
                }
                room = m_form->Panel1->width() - control->x();
            } else {
                continue;
            }
            if (text > room)
                clipped << QStringLiteral("%1 (%2 of %3)").arg(caption).arg(text).arg(room);
        }
        QVERIFY2(clipped.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(QFontInfo(m_form->font()).family(),
                                                         clipped.join(QStringLiteral(", ")))));
    }

    void tabOrder()
    {
        QCOMPARE(tabWalk(Qt::Key_Tab), QString::fromUtf8(kExpectedTabOrder));
        QCOMPARE(tabWalk(Qt::Key_Backtab), QString::fromUtf8(kExpectedBacktabOrder));
    }

    void accessKeys()
    {
        const QList<QAbstractButton*> buttons = m_form->findChildren<QAbstractButton*>();
        QStringList clicked;
        for (QAbstractButton* button : buttons) {
            connect(button, &QAbstractButton::clicked, this,
                    [&clicked, button] { clicked << button->objectName(); });
        }
        const auto noneDown = [&buttons] {
            return std::none_of(buttons.begin(), buttons.end(),
                                [](const QAbstractButton* b) { return b->isDown(); });
        };
        // X twice: once while its field is disabled, once after C has enabled it.
        const Qt::Key keys[] = {Qt::Key_X, Qt::Key_F, Qt::Key_A, Qt::Key_N, Qt::Key_T, Qt::Key_Y,
                                Qt::Key_P, Qt::Key_C, Qt::Key_X, Qt::Key_B, Qt::Key_O, Qt::Key_M};
        QStringList table;
        for (Qt::Key key : keys) {
            clicked.clear();
            QTest::keyClick(m_form.get(), key, Qt::AltModifier);
            QTRY_VERIFY(noneDown());
            table << QStringLiteral("Alt+%1 focus=%2 clicked=%3")
                         .arg(QKeySequence(key).toString(), focusName(),
                              clicked.isEmpty() ? QStringLiteral("-")
                                                : clicked.join(QLatin1Char(',')));
        }
        CompareRows(table, Rows(kExpectedAccessKeys));
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
