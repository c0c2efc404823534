#include "ui/controls/spin_edit.h"

#include "ui/Unit1.h"
#include "ui/controls/spin_text.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <optional>

using tallywise::RegionalDecimalSeparator;
using tallywise::SpinEdit;
using tallywise::SpinText;

namespace {

// Sets a field up as the window's form sets up the field of that name: the field's own
// properties, in the order they are declared, limits before the value they force.
void Configure(SpinEdit* spin, const QString& field)
{
    QWidget window;
    Ui::TForm1 form;
    form.setupUi(&window);
    const auto* source = window.findChild<SpinEdit*>(field);
    QVERIFY2(source, qPrintable(field));
    const QMetaObject& meta = SpinEdit::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        meta.property(i).write(spin, meta.property(i).read(source));
}

// Rows write "." for the decimal separator; this puts in the user's own.
QString Local(QString text)
{
    return text.replace(QLatin1Char('.'), RegionalDecimalSeparator());
}

enum class Action {
    Up,
    Down,
    PageUp,
    PageDown,
    CtrlUp,
    Wheel,
    CtrlWheel,
    WheelDown,
    TwoHalfNotches
};

}  // namespace

Q_DECLARE_METATYPE(Action)

class SpinEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startState_data();
    void startState();
    void typing_data();
    void typing();
    void typedCharacterFilter_data();
    void typedCharacterFilter();
    void pasteIsNotFiltered();
    void stepping_data();
    void stepping();
    void rewriteKeepsCaretAndSelection_data();
    void rewriteKeepsCaretAndSelection();
    void wheelWithoutFocusDoesNothing();
    void arrowClick_data();
    void arrowClick();
    void arrowRepeatsWhileHeld();
    void clickOnTextAndTabTakeFocus();
    void escRestoresTextAndIsConsumed();
    void enterLeavesTheTextAsTyped();
    void windowLosingActivationLeavesTheFieldAlone();
    void programWrites();
    void limitSetters();

private:
    void focusSpin();
    void leaveSpin();
    void replaceText(const QString& typed);
    QToolButton* arrow(const char* name) const;
    QPoint inWindow(QWidget* widget) const;

    QDialog* m_window = nullptr;
    SpinEdit* m_spin = nullptr;
    QLineEdit* m_other = nullptr;
};

void SpinEditTest::init()
{
    // A dialog, so an Esc that escaped the field would reject it.
    m_window = new QDialog;
    m_window->resize(270, 40);
    m_spin = new SpinEdit(m_window);
    m_spin->setGeometry(8, 8, 121, 21);
    m_other = new QLineEdit(m_window);
    m_other->setGeometry(136, 8, 121, 21);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void SpinEditTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void SpinEditTest::focusSpin()
{
    m_spin->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_spin->hasFocus());
}

void SpinEditTest::leaveSpin()
{
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_other->hasFocus());
}

void SpinEditTest::replaceText(const QString& typed)
{
    m_spin->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(m_spin, Qt::Key_Backspace);
    else
        QTest::keyClicks(m_spin, typed);
}

QToolButton* SpinEditTest::arrow(const char* name) const
{
    return m_spin->findChild<QToolButton*>(QLatin1String(name));
}

QPoint SpinEditTest::inWindow(QWidget* widget) const
{
    return widget->mapTo(m_window, widget->rect().center());
}

void SpinEditTest::startState_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");

    QTest::newRow("e_start") << "e_start"
                             << "0" << 0.0 << true << true;
    QTest::newRow("e_step") << "e_step"
                            << "1" << 1.0 << true << false;
    QTest::newRow("numdigs") << "numdigs"
                             << "1" << 1.0 << true << false;
}

void SpinEditTest::startState()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, position);
    QFETCH(bool, upEnabled);
    QFETCH(bool, downEnabled);

    Configure(m_spin, field);
    QCOMPARE(m_spin->text(), text);
    QCOMPARE(m_spin->Position(), position);
    QCOMPARE(arrow("upButton")->isEnabled(), upEnabled);
    QCOMPARE(arrow("downButton")->isEnabled(), downEnabled);

    // Up over down, 17 pixels wide, inside the right end, text ending left of them.
    const QRect up = arrow("upButton")->geometry();
    const QRect down = arrow("downButton")->geometry();
    QCOMPARE(up.width(), 17);
    QCOMPARE(down.left(), up.left());
    QCOMPARE(down.top(), up.bottom() + 1);
    QVERIFY(qAbs(up.height() - down.height()) <= 1);
    QVERIFY(m_spin->rect().contains(up.united(down)));
    QVERIFY(up.right() >= m_spin->width() - 4);
    QVERIFY(m_spin->textMargins().right() >= 17);
}

void SpinEditTest::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("whileFocused");
    QTest::addColumn<double>("afterLeaving");
    QTest::addColumn<QString>("textAfterLeaving");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");

    QTest::newRow("numdigs: 20 is 15 at once") << "numdigs"
                                               << "20" << 15.0 << 15.0 << "15" << false << true;
    QTest::newRow("numdigs: -3 is 1") << "numdigs"
                                      << "-3" << 1.0 << 1.0 << "1" << true << false;
    QTest::newRow("e_step: 0 is 1") << "e_step"
                                    << "0" << 1.0 << 1.0 << "1" << true << false;
    QTest::newRow("e_step: -3 is 1") << "e_step"
                                     << "-3" << 1.0 << 1.0 << "1" << true << false;
    QTest::newRow("e_step: emptied") << "e_step"
                                     << "" << 1.0 << 1.0 << "1" << true << false;
    QTest::newRow("e_start: emptied") << "e_start"
                                      << "" << 0.0 << 0.0 << "0" << true << true;
    QTest::newRow("e_start: fraction read, rounded on leaving")
        << "e_start"
        << "2.7" << 2.7 << 3.0 << "3" << true << true;
    QTest::newRow("e_start: negative half") << "e_start"
                                            << "-2.5" << -2.5 << -3.0 << "-3" << true << true;
    QTest::newRow("e_start: negative accepted") << "e_start"
                                                << "-4" << -4.0 << -4.0 << "-4" << true << true;
    QTest::newRow("e_start: exponent") << "e_start"
                                       << "1e2" << 100.0 << 100.0 << "100" << true << true;
    QTest::newRow("e_start: dangling exponent gives MinValue")
        << "e_start"
        << "1e" << 1.0 << 0.0 << "0" << true << true;
    QTest::newRow("e_start: no grouping")
        << "e_start"
        << "1234567" << 1234567.0 << 1234567.0 << "1234567" << true << true;
}

void SpinEditTest::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, whileFocused);
    QFETCH(double, afterLeaving);
    QFETCH(QString, textAfterLeaving);
    QFETCH(bool, upEnabled);
    QFETCH(bool, downEnabled);

    Configure(m_spin, field);
    focusSpin();
    replaceText(Local(typed));
    QCOMPARE(m_spin->text(), Local(typed));
    QCOMPARE(m_spin->Position(), whileFocused);

    leaveSpin();
    QCOMPARE(m_spin->text(), textAfterLeaving);
    QCOMPARE(m_spin->Position(), afterLeaving);
    QCOMPARE(arrow("upButton")->isEnabled(), upEnabled);
    QCOMPARE(arrow("downButton")->isEnabled(), downEnabled);
}

void SpinEditTest::typedCharacterFilter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    QTest::newRow("letter refused") << "12" << 2 << 0 << "a"
                                    << "12";
    QTest::newRow("blank refused") << "12" << 2 << 0 << " "
                                   << "12";
    QTest::newRow("second separator refused") << "1.5" << 3 << 0 << "."
                                              << "1.5";
    QTest::newRow("selected separator typed over") << "1.5" << 1 << 2 << "."
                                                   << "1.";
    QTest::newRow("second exponent refused") << "1e2" << 3 << 0 << "E"
                                             << "1e2";
    QTest::newRow("first separator accepted") << "1" << 1 << 0 << "."
                                              << "1.";
    QTest::newRow("exponent sign and digits accepted") << "1" << 1 << 0 << "E-5"
                                                       << "1E-5";
    QTest::newRow("plus accepted") << "" << 0 << 0 << "+7"
                                   << "+7";
}

void SpinEditTest::typedCharacterFilter()
{
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    focusSpin();
    replaceText(Local(before));
    if (selectionLength > 0)
        m_spin->setSelection(selectionStart, selectionLength);
    else
        m_spin->setCursorPosition(selectionStart);
    QTest::keyClicks(m_spin, Local(typed));
    QCOMPARE(m_spin->text(), Local(after));
}

void SpinEditTest::pasteIsNotFiltered()
{
    Configure(m_spin, QStringLiteral("e_step"));
    m_spin->setPosition(7);
    focusSpin();
    m_spin->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(m_spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_spin->text(), QStringLiteral("abc"));
    QCOMPARE(m_spin->Position(), 7.0);

    leaveSpin();
    QCOMPARE(m_spin->text(), QStringLiteral("1"));
    QCOMPARE(m_spin->Position(), 1.0);
}

void SpinEditTest::stepping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Action>("action");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");

    QTest::newRow("e_start: Down below -4") << "e_start"
                                            << "-4" << Action::Down << -5.0 << "-5" << true << true;
    QTest::newRow("e_start: Up first reads 1e as when leaving")
        << "e_start"
        << "1e" << Action::Up << 1.0 << "1" << true << true;
    QTest::newRow("e_start: Ctrl+Up steps by PageSize")
        << "e_start"
        << "0" << Action::CtrlUp << 10.0 << "10" << true << true;
    QTest::newRow("e_start: PageDown") << "e_start"
                                       << "0" << Action::PageDown << -10.0 << "-10" << true << true;
    QTest::newRow("e_step: PageUp 5 below max ends on max")
        << "e_step"
        << "999995" << Action::PageUp << 1000000.0 << "1000000" << false << true;
    QTest::newRow("e_step: PageUp at max stays")
        << "e_step"
        << "1000000" << Action::PageUp << 1000000.0 << "1000000" << false << true;
    QTest::newRow("e_step: Down at min stays")
        << "e_step"
        << "1" << Action::Down << 1.0 << "1" << true << false;
    QTest::newRow("numdigs: Up reaches max") << "numdigs"
                                             << "14" << Action::Up << 15.0 << "15" << false << true;
    QTest::newRow("e_step: wheel notch up") << "e_step"
                                            << "1" << Action::Wheel << 2.0 << "2" << true << true;
    QTest::newRow("e_step: wheel notch with Ctrl")
        << "e_step"
        << "1" << Action::CtrlWheel << 11.0 << "11" << true << true;
    QTest::newRow("e_step: wheel notch down at min")
        << "e_step"
        << "1" << Action::WheelDown << 1.0 << "1" << true << false;
    QTest::newRow("e_step: two half notches step once")
        << "e_step"
        << "1" << Action::TwoHalfNotches << 2.0 << "2" << true << true;
}

void SpinEditTest::stepping()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(Action, action);
    QFETCH(double, position);
    QFETCH(QString, text);
    QFETCH(bool, upEnabled);
    QFETCH(bool, downEnabled);

    Configure(m_spin, field);
    focusSpin();
    replaceText(typed);

    const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF pos = m_spin->rect().center();
        QWheelEvent event(pos, m_spin->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_spin, &event);
        QVERIFY(event.isAccepted());
    };
    switch (action) {
    case Action::Up:
        QTest::keyClick(m_spin, Qt::Key_Up);
        break;
    case Action::Down:
        QTest::keyClick(m_spin, Qt::Key_Down);
        break;
    case Action::PageUp:
        QTest::keyClick(m_spin, Qt::Key_PageUp);
        break;
    case Action::PageDown:
        QTest::keyClick(m_spin, Qt::Key_PageDown);
        break;
    case Action::CtrlUp:
        QTest::keyClick(m_spin, Qt::Key_Up, Qt::ControlModifier);
        break;
    case Action::Wheel:
        wheel(120, Qt::NoModifier);
        break;
    case Action::CtrlWheel:
        wheel(120, Qt::ControlModifier);
        break;
    case Action::WheelDown:
        wheel(-120, Qt::NoModifier);
        break;
    case Action::TwoHalfNotches:
        wheel(60, Qt::NoModifier);
        QCOMPARE(m_spin->Position(), 1.0);
        wheel(60, Qt::NoModifier);
        break;
    }
    QCOMPARE(m_spin->Position(), position);
    QCOMPARE(m_spin->text(), text);
    QCOMPARE(arrow("upButton")->isEnabled(), upEnabled);
    QCOMPARE(arrow("downButton")->isEnabled(), downEnabled);
    QVERIFY(m_spin->hasFocus());
}

void SpinEditTest::rewriteKeepsCaretAndSelection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("caret inside") << "12" << 1 << 1 << int(Qt::Key_Up) << "13"
                                  << "" << 1;
    QTest::newRow("caret inside longer text") << "-4" << 1 << 1 << int(Qt::Key_PageDown) << "-14"
                                              << "" << 1;
    QTest::newRow("caret past the end of shorter text")
        << "10" << 2 << 2 << int(Qt::Key_Down) << "9"
        << "" << 1;
    QTest::newRow("whole text selected") << "12" << 0 << 2 << int(Qt::Key_Up) << "13"
                                         << "13" << 2;
    QTest::newRow("selection made leftwards") << "12" << 2 << 0 << int(Qt::Key_Up) << "13"
                                              << "13" << 0;
}

void SpinEditTest::rewriteKeepsCaretAndSelection()
{
    QFETCH(QString, typed);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, cursorAfter);

    focusSpin();
    replaceText(typed);
    if (anchor == cursor)
        m_spin->setCursorPosition(cursor);
    else
        m_spin->setSelection(anchor, cursor - anchor);
    QTest::keyClick(m_spin, Qt::Key(key));
    QCOMPARE(m_spin->text(), text);
    QCOMPARE(m_spin->selectedText(), selected);
    QCOMPARE(m_spin->cursorPosition(), cursorAfter);
}

void SpinEditTest::wheelWithoutFocusDoesNothing()
{
    leaveSpin();
    const QPointF pos = m_spin->rect().center();
    QWheelEvent event(pos, m_spin->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_spin, &event);
    QCOMPARE(m_spin->Position(), 0.0);
    QCOMPARE(m_spin->text(), QStringLiteral("0"));
}

void SpinEditTest::arrowClick_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<bool>("downEnabled");

    QTest::newRow("e_step: up") << "e_step" << 1.0 << "upButton" << false << 2.0 << true << true;
    QTest::newRow("e_step: up with Ctrl")
        << "e_step" << 1.0 << "upButton" << true << 11.0 << true << true;
    QTest::newRow("e_step: disabled down at min")
        << "e_step" << 1.0 << "downButton" << false << 1.0 << true << false;
    QTest::newRow("e_start: down below 0")
        << "e_start" << 0.0 << "downButton" << false << -1.0 << true << true;
    QTest::newRow("numdigs: up onto max")
        << "numdigs" << 14.0 << "upButton" << false << 15.0 << false << true;
    QTest::newRow("numdigs: disabled up at max")
        << "numdigs" << 15.0 << "upButton" << false << 15.0 << false << true;
}

void SpinEditTest::arrowClick()
{
    QFETCH(QString, field);
    QFETCH(double, start);
    QFETCH(QString, button);
    QFETCH(bool, ctrl);
    QFETCH(double, position);
    QFETCH(bool, upEnabled);
    QFETCH(bool, downEnabled);

    Configure(m_spin, field);
    m_spin->setPosition(start);
    leaveSpin();
    const QString textBefore = m_spin->text();
    QSignalSpy focusSpy(qApp, &QApplication::focusChanged);

    // Through the window, as a real click arrives, with the focus rules of a press.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier,
                      inWindow(arrow(button.toLatin1().constData())));
    QCOMPARE(m_spin->Position(), position);
    QCOMPARE(m_spin->text(), SpinText(position));
    QCOMPARE(arrow("upButton")->isEnabled(), upEnabled);
    QCOMPARE(arrow("downButton")->isEnabled(), downEnabled);
    if (position == start)
        QCOMPARE(m_spin->text(), textBefore);

    // Other buttons neither step nor reach the text under the arrows.
    QTest::mouseClick(m_window->windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                      inWindow(arrow(button.toLatin1().constData())));
    QCOMPARE(m_spin->Position(), position);
    QVERIFY(m_other->hasFocus());
    QCOMPARE(focusSpy.count(), 0);
}

void SpinEditTest::arrowRepeatsWhileHeld()
{
    leaveSpin();
    QSignalSpy focusSpy(qApp, &QApplication::focusChanged);
    const QPoint up = inWindow(arrow("upButton"));
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, up);
    // The first step comes with the press, long before the first repeat.
    QCOMPARE(m_spin->Position(), 1.0);
    QTRY_VERIFY(m_spin->Position() >= 3.0);
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, up);
    QCOMPARE(m_spin->text(), SpinText(m_spin->Position()));
    QCOMPARE(focusSpy.count(), 0);
}

void SpinEditTest::clickOnTextAndTabTakeFocus()
{
    leaveSpin();
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      m_spin->mapTo(m_window, QPoint(10, m_spin->height() / 2)));
    QVERIFY(m_spin->hasFocus());

    leaveSpin();
    QTest::keyClick(m_other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(m_spin->hasFocus());
}

void SpinEditTest::escRestoresTextAndIsConsumed()
{
    QShortcut windowEsc(QKeySequence(Qt::Key_Escape), m_window);
    QSignalSpy shortcutSpy(&windowEsc, &QShortcut::activated);
    QSignalSpy rejectedSpy(m_window, &QDialog::rejected);

    focusSpin();
    replaceText(QStringLiteral("12"));
    QCOMPARE(m_spin->Position(), 12.0);
    QTest::keyClick(m_spin, Qt::Key_Escape);
    QCOMPARE(m_spin->text(), QStringLiteral("0"));
    QCOMPARE(m_spin->Position(), 0.0);

    // Text the field did not have on entry is read as on leaving: 2.7 becomes 3.
    m_spin->setPosition(5);
    leaveSpin();
    focusSpin();
    replaceText(Local(QStringLiteral("2.7")));
    QTest::keyClick(m_spin, Qt::Key_Escape);
    QCOMPARE(m_spin->text(), QStringLiteral("5"));
    QCOMPARE(m_spin->Position(), 5.0);

    QCOMPARE(shortcutSpy.count(), 0);
    QCOMPARE(rejectedSpy.count(), 0);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_spin->hasFocus());
}

void SpinEditTest::enterLeavesTheTextAsTyped()
{
    focusSpin();
    replaceText(Local(QStringLiteral("2.7")));
    m_spin->setCursorPosition(1);
    QTest::keyClick(m_spin, Qt::Key_Return);
    QCOMPARE(m_spin->text(), Local(QStringLiteral("2.7")));
    QCOMPARE(m_spin->selectedText(), QString());
    QCOMPARE(m_spin->cursorPosition(), 1);
    QCOMPARE(m_spin->Position(), 2.7);
}

void SpinEditTest::windowLosingActivationLeavesTheFieldAlone()
{
    m_spin->setPosition(5);
    leaveSpin();
    focusSpin();
    replaceText(Local(QStringLiteral("2.7")));

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!m_spin->hasFocus());
    QCOMPARE(m_spin->text(), Local(QStringLiteral("2.7")));
    QCOMPARE(m_spin->Position(), 2.7);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_VERIFY(m_spin->hasFocus());
    QCOMPARE(m_spin->text(), Local(QStringLiteral("2.7")));
    QCOMPARE(m_spin->Position(), 2.7);

    // Coming back is no new visit: Esc still brings back the text from before the typing.
    QTest::keyClick(m_spin, Qt::Key_Escape);
    QCOMPARE(m_spin->text(), QStringLiteral("5"));
    QCOMPARE(m_spin->Position(), 5.0);
}

void SpinEditTest::programWrites()
{
    m_spin->setPosition(2.7);
    QCOMPARE(m_spin->text(), QStringLiteral("3"));
    QCOMPARE(m_spin->Position(), 3.0);
    // The shown text stays "3", and the value is still read back from it.
    m_spin->setPosition(3.2);
    QCOMPARE(m_spin->Position(), 3.0);
    m_spin->setPosition(-2.5);
    QCOMPARE(m_spin->Position(), -3.0);

    // A write rewrites the text also while the field has the focus and holds typed text.
    focusSpin();
    replaceText(QStringLiteral("0012"));
    m_spin->setPosition(12);
    QCOMPARE(m_spin->text(), QStringLiteral("12"));

    Configure(m_spin, QStringLiteral("numdigs"));
    m_spin->setPosition(100);
    QCOMPARE(m_spin->Position(), 15.0);
    QCOMPARE(m_spin->text(), QStringLiteral("15"));
    QVERIFY(!arrow("upButton")->isEnabled());
    m_spin->setPosition(-1);
    QCOMPARE(m_spin->Position(), 1.0);
    QVERIFY(!arrow("downButton")->isEnabled());
}

void SpinEditTest::limitSetters()
{
    SpinEdit spin;
    QCOMPARE(spin.Increment(), 1.0);
    QCOMPARE(spin.PageSize(), 10.0);
    spin.setPosition(-5);
    QCOMPARE(spin.Position(), -5.0);

    spin.setMinValue(3);
    QCOMPARE(spin.MaxValue(), 3.0);
    QCOMPARE(spin.Position(), 3.0);
    QCOMPARE(spin.text(), QStringLiteral("3"));

    spin.setMaxValue(2);
    QCOMPARE(spin.MinValue(), 2.0);
    QCOMPARE(spin.Position(), 2.0);

    spin.setMaxValue(10);
    spin.setPosition(8);
    spin.setMaxValue(6);
    QCOMPARE(spin.MinValue(), 2.0);
    QCOMPARE(spin.Position(), 6.0);
    QCOMPARE(spin.text(), QStringLiteral("6"));

    // Both limits 0: no limits at all.
    spin.setMinValue(0);
    spin.setMaxValue(0);
    spin.setPosition(-1e9);
    QCOMPARE(spin.Position(), -1e9);
    spin.setPosition(0.4);
    QCOMPARE(spin.Position(), 0.0);
}

QTEST_MAIN(SpinEditTest)

#include "spin_edit_test.moc"
