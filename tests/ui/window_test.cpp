#include "ui/Unit1.h"

#include "ui/browsing/file_list_box.h"
#include "ui/controls/anchored_panel.h"
#include "ui/controls/bit_btn.h"
#include "ui/controls/grip_splitter.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>
#include <memory>

// The window as the program shows it, checked through its controls and real input. The
// place, caption and state of each control at the start, the Tab order and what each
// access key focuses and clicks are form_test's tables; these tests check the rest.
class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;

    template <typename T> T* control(const char* name) const
    {
        T* found = m_form->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    static QToolButton* arrow(QWidget* spin, const char* name)
    {
        return spin->findChild<QToolButton*>(QLatin1String(name));
    }

private Q_SLOTS:
    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    // What the start state holds beyond the controls' table.
    void startState()
    {
        QCOMPARE(Form1, m_form.get());
        QVERIFY(!m_form->cb_ext->isChecked());
        QCOMPARE(m_form->e_start->Position(), 0.0);
        QCOMPARE(m_form->numdigs->Position(), 1.0);
        QVERIFY(!arrow(m_form->numdigs, "downButton")->isEnabled());
        QVERIFY(!arrow(m_form->e_step, "downButton")->isEnabled());
        QVERIFY(arrow(m_form->e_start, "downButton")->isEnabled());
        QVERIFY(m_form->Memo1->isReadOnly());
        QVERIFY(m_form->l_sel->font().bold());
        QVERIFY(m_form->Timer1->isActive());
        QCOMPARE(m_form->Timer1->interval(), 100);
        QCOMPARE(m_form->size(), QSize(769, 484));
        QCOMPARE(m_form->files->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(m_form->windowTitle().startsWith(
            QStringLiteral("Tallywise v." TALLYWISE_VERSION " - ")));
    }

    // Once enabled, the extension field takes its place between the check box and the start.
    void enabledExtensionFieldJoinsTheTabOrder()
    {
        m_form->cb_ext->click();
        m_form->cb_ext->setFocus();
        QTest::keyClick(m_form->cb_ext, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form->e_ext);
    }

    // What the controls clicked by access keys then do.
    void accessKeysActOnTheirControls()
    {
        // Alt+C toggles the check box, which enables the extension field.
        QTest::keyClick(m_form.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(m_form->cb_ext->isChecked());
        QTRY_VERIFY(m_form->e_ext->isEnabled());

        // Alt+Y applies, and with no file selected says so.
        QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(m_form->Memo1->toPlainText(), QStringLiteral(" Select files first!"));
    }

    void enterPressesOnlyTheFocusedButton()
    {
        QSignalSpy apply(m_form->btn_apply, &QPushButton::clicked);
        m_form->basename->setFocus();
        QTest::keyClick(m_form->basename, Qt::Key_Return);
        QCOMPARE(apply.count(), 0);
        m_form->btn_apply->setFocus();
        QTest::keyClick(m_form->btn_apply, Qt::Key_Return);
        QCOMPARE(apply.count(), 1);
    }

    void escapeClosesNothing()
    {
        const QList<QWidget*> fields = {m_form->files, m_form->basename, m_form->e_start,
                                        m_form->btn_apply};
        for (QWidget* field : fields) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Escape);
            QVERIFY(m_form->isVisible());
        }
    }

    void closeButtonClosesAtOnce()
    {
        m_form->basename->setFocus();
        QTest::keyClicks(m_form->basename, QStringLiteral("typed"));
        QTest::mouseClick(m_form->btn_close, Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
    }

    void resizingFollowsTheAnchors()
    {
        const QSize window = m_form->size();
        const QRect memo = m_form->Memo1->geometry();
        const QRect list = m_form->files->geometry();
        const QRect tree = control<QWidget>("dir")->geometry();
        const QRect apply = m_form->btn_apply->geometry();
        const int folderWidth = m_form->Panel2->width();

        m_form->resize(window + QSize(0, 100));
        QTRY_COMPARE(m_form->Memo1->geometry(), memo.adjusted(0, 0, 0, 100));
        QCOMPARE(m_form->files->width(), list.width());
        QCOMPARE(control<QWidget>("dir")->geometry(), tree.adjusted(0, 0, 0, 100));
        QCOMPARE(m_form->btn_apply->geometry(), apply);

        // Wider, the list and the options region share the width beyond the laid-out size,
        // the pane growing with it.
        m_form->resize(window + QSize(100, 100));
        QTRY_COMPARE(m_form->files->width(), list.width() + 50);
        QCOMPARE(m_form->Panel1->width(), 260 + 50);
        QCOMPARE(m_form->Memo1->geometry(),
                 memo.adjusted(0, 0, m_form->Panel1->width() - 260, 100));
        QCOMPARE(m_form->btn_apply->geometry(), apply);
        QCOMPARE(m_form->Panel2->width(), folderWidth);
        QCOMPARE(m_form->Panel1->geometry().right(), window.width() + 100 - 1);
    }

    void gripCollapsesAndRestoresTheFolderRegion_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("grip") << false;
        QTest::newRow("F9") << true;
    }

    // The bar never takes the focus; F9 folds and unfolds as a click on its grip does,
    // wherever the focus is, and the grip's tip names the key.
    void gripCollapsesAndRestoresTheFolderRegion()
    {
        QFETCH(bool, byKey);
        const QPoint grip(4, m_form->vg2Splitter2->height() / 2);
        const int folderWidth = m_form->Panel2->width();
        const auto toggle = [&] {
            if (byKey)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            else
                QTest::mouseClick(m_form->vg2Splitter2, Qt::LeftButton, {}, grip);
        };
        const QRect options = m_form->Panel1->geometry();
        toggle();
        QTRY_COMPARE(m_form->Panel2->width(), 1);
        // The list takes the room: the options region keeps its place.
        QCOMPARE(m_form->Panel1->geometry(), options);
        toggle();
        QTRY_COMPARE(m_form->Panel2->width(), folderWidth);
        QCOMPARE(m_form->vg2Splitter2->accessibleDescription(),
                 QStringLiteral("Fold or unfold the folder region (F9)"));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
