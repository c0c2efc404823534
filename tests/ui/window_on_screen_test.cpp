#include "tests/ui/window_helpers.h"

#include <QScreen>
#include <QWindow>

// The window on a 1280 x 1024 screen at the scale factor the test runs with
// (QT_SCALE_FACTOR): at its laid-out place where it fits, else moved in, or made smaller
// where it is larger than the screen.
class WindowOnScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowIsFullyOnScreen()
    {
        const auto form = tallywise::test::ShowWindow();
        QWindow* window = form->windowHandle();
        const QRect available = window->screen()->availableGeometry();
        const QRect laidOut(QPoint(208, 231), window->frameGeometry().size());

        QTRY_VERIFY2(available.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())));
        const QRect frame = window->frameGeometry();
        if (available.contains(laidOut)) {
            QCOMPARE(frame, laidOut);
            return;
        }
        // Moved in no further than needed: it stands at an edge it would have crossed.
        QVERIFY(frame.right() >= available.right() - 1 || frame.bottom() >= available.bottom() - 1);
        if (laidOut.width() > available.width())
            QVERIFY(frame.width() >= available.width() - 1);
        else
            QCOMPARE(frame.size(), laidOut.size());
    }
};

QTEST_MAIN(WindowOnScreenTest)
#include "window_on_screen_test.moc"
