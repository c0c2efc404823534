#include "ui/controls/grip_splitter.h"
#include "ui/controls/width_giver.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

using tallywise::GripSplitter;

namespace {

// At the start width the list gets 769 - 257 - 8 - 260 = 244 pixels. The widest folder region is
// 769 - 8 - 260 - 30 = 471.
constexpr int kClientWidth = 769;
constexpr int kClientHeight = 484;
constexpr int kStartWidth = 257;
constexpr int kBarWidth = 8;
constexpr int kOptionsWidth = 260;
// The folder region's widest size: the list keeps 30 pixels.
constexpr int kWidestSize = kClientWidth - kBarWidth - kOptionsWidth - 30;

// The list's width once the layout has placed a folder region of the given width.
constexpr int ListWidthBeside(int folderWidth)
{
    // The list takes what the other three leave: 500 beside a region collapsed to 1 pixel, 501
    // beside one dragged shut.
    return kClientWidth - folderWidth - kBarWidth - kOptionsWidth;
}

}  // namespace

// The window's three regions in a small stand-in: a fixed folder region, the bar, a list
// that stretches and a fixed options region, all at the full client height.
class GripSplitterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void gripClickCollapsesAndRestores_data();
    void gripClickCollapsesAndRestores();
    void dragAppliesOnRelease_data();
    void dragAppliesOnRelease();
    void escapeCancelsDrag();
    void aNarrowWindowTakesTheListsWidthFromTheFolderRegion();

private:
    // Both points are in the bar's own coordinates: the grip sits at half height, 242 here, and y
    // = 20 lies on the bar well above it.
    QPoint gripPoint() const { return QPoint(kBarWidth / 2, m_splitter->height() / 2); }
    QPoint barPoint() const { return QPoint(kBarWidth / 2, 20); }
    QWidget* dragLine() const;
    void drag(QPoint from, int dx);
    void moveHeld(QPoint to);
    void clickGrip();

    // Owns the other widgets as their parent. The raw pointers below are valid from init() until
    // cleanup() resets it.
    std::unique_ptr<QWidget> m_window;
    QWidget* m_folders = nullptr;
    GripSplitter* m_splitter = nullptr;
    QListWidget* m_list = nullptr;
};

void GripSplitterTest::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_folders = new QWidget(m_window.get());
    m_folders->setFixedWidth(kStartWidth);
    m_list = new QListWidget(m_window.get());
    // The list may shrink to the splitter's limit rather than its own size hint.
    m_list->setMinimumWidth(1);
    m_splitter = new GripSplitter(m_folders, m_list, m_window.get());
    auto* options = new QWidget(m_window.get());
    options->setFixedWidth(kOptionsWidth);
    layout->addWidget(m_folders);
    layout->addWidget(m_splitter);
    layout->addWidget(m_list, 1);
    layout->addWidget(options);
    m_window->resize(kClientWidth, kClientHeight);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    // The focus and keyboard checks need an active window, so a test must not begin before it is.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(m_list->width(), ListWidthBeside(kStartWidth));
    QCOMPARE(m_splitter->height(), kClientHeight);
}

void GripSplitterTest::cleanup()
{
    m_window.reset();
}

QWidget* GripSplitterTest::dragLine() const
{
    // The line is found by its object name and is null if no child has it, which is why callers
    // verify it first.
    return m_window->findChild<QWidget*>(QStringLiteral("GripSplitterDragLine"));
}

// Qt's test mouse moves carry no buttons, so a move with the left button held is sent as
// a plain event to the bar, which holds the implicit mouse grab during a press.
void GripSplitterTest::moveHeld(QPoint to)
{
    // The target is relative to the bar and may lie far outside it, as during a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(m_splitter->mapTo(m_window.get(), to)),
                     QPointF(m_splitter->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_splitter, &move);
}

// Goes by way of a halfway point that is 3 pixels lower, so the vertical movement must not matter.
// The release is at the last move's position.
void GripSplitterTest::drag(QPoint from, int dx)
{
    QTest::mousePress(m_splitter, Qt::LeftButton, Qt::NoModifier, from);
    moveHeld(from + QPoint(dx / 2, 3));
    moveHeld(from + QPoint(dx, 0));
    QTest::mouseRelease(m_splitter, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
}

void GripSplitterTest::clickGrip()
{
    QTest::mouseClick(m_splitter, Qt::LeftButton, Qt::NoModifier, gripPoint());
}

void GripSplitterTest::gripClickCollapsesAndRestores_data()
{
    QTest::addColumn<int>("dragBefore");
    QTest::addColumn<int>("restored");
    QTest::newRow("start width") << 0 << kStartWidth;
    // 257 - 107 = 150: the second click must bring back the width the drag left, not the start
    // width.
    QTest::newRow("width left by a drag") << -107 << 150;
}

void GripSplitterTest::gripClickCollapsesAndRestores()
{
    QFETCH(int, dragBefore);
    QFETCH(int, restored);
    if (dragBefore != 0)
        drag(barPoint(), dragBefore);
    QTRY_COMPARE(m_list->width(), ListWidthBeside(restored));
    // Given to the list so that the later checks can prove that clicking the grip takes no focus.
    m_list->setFocus();

    clickGrip();
    // The grip leaves 1 pixel of the folder region, whereas a drag to the edge leaves 0.
    QTRY_COMPARE(m_list->width(), ListWidthBeside(1));
    QCOMPARE(m_folders->width(), 1);
    QCOMPARE(QApplication::focusWidget(), m_list);

    clickGrip();
    QTRY_COMPARE(m_list->width(), ListWidthBeside(restored));
    QCOMPARE(m_folders->width(), restored);
    QCOMPARE(QApplication::focusWidget(), m_list);

    // A third click collapses again: the grip toggles, it does not only restore.
    clickGrip();
    QTRY_COMPARE(m_list->width(), ListWidthBeside(1));
}

void GripSplitterTest::dragAppliesOnRelease_data()
{
    QTest::addColumn<bool>("onGrip");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expected");
    // The offset is worked out from the wanted width: 31 - 257 = -226. One pixel further, at 30,
    // the region snaps to 0.
    QTest::newRow("bar to 31 keeps 31") << false << 31 - kStartWidth << 31;
    QTest::newRow("bar to exactly 30 closes") << false << 30 - kStartWidth << 0;
    QTest::newRow("bar to 10 closes") << false << 10 - kStartWidth << 0;
    QTest::newRow("bar past the left edge closes") << false << -400 << 0;
    QTest::newRow("bar right by 50") << false << 50 << kStartWidth + 50;
    QTest::newRow("bar to the last 30 list pixels")
        << false << kWidestSize - kStartWidth << kWidestSize;
    // 257 + 1000 is limited to 471, which leaves the list its 30 pixels.
    QTest::newRow("bar far right stops at 30 list pixels") << false << 1000 << kWidestSize;
    QTest::newRow("bar pressed and released in place") << false << 0 << kStartWidth;
    QTest::newRow("drag from the grip moves the bar") << true << -100 << kStartWidth - 100;
    // 257 - 240 = 17 is under the limit of 30, so the region closes from the grip as well.
    QTest::newRow("drag from the grip snaps closed") << true << -240 << 0;
}

void GripSplitterTest::dragAppliesOnRelease()
{
    QFETCH(bool, onGrip);
    QFETCH(int, dx);
    QFETCH(int, expected);
    const QPoint from = onGrip ? gripPoint() : barPoint();
    QWidget* line = dragLine();
    QVERIFY(line);

    QTest::mousePress(m_splitter, Qt::LeftButton, Qt::NoModifier, from);
    moveHeld(from + QPoint(dx / 2, 5));
    moveHeld(from + QPoint(dx, 0));
    QCoreApplication::processEvents();
    // The button is still down here, so both widths must be unchanged; just the line has moved.
    QCOMPARE(m_folders->width(), kStartWidth);
    QCOMPARE(m_list->width(), ListWidthBeside(kStartWidth));
    QVERIFY(line->isVisible());
    // The line already stands where the release will put the bar, limits and snapping included: at
    // x = 0 for a drag that will close the region.
    QCOMPARE(line->geometry(), QRect(expected, 0, kBarWidth, kClientHeight));
    // The bar holds the keyboard during a drag, which lets Escape reach it while another widget
    // has the focus.
    QCOMPARE(QWidget::keyboardGrabber(), m_splitter);

    QTest::mouseRelease(m_splitter, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
    QTRY_COMPARE(m_list->width(), ListWidthBeside(expected));
    QCOMPARE(m_folders->width(), expected);
    QVERIFY(!line->isVisible());
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
}

void GripSplitterTest::escapeCancelsDrag()
{
    QWidget* line = dragLine();
    QVERIFY(line);
    QTest::mousePress(m_splitter, Qt::LeftButton, Qt::NoModifier, barPoint());
    moveHeld(barPoint() + QPoint(-100, 0));
    QVERIFY(line->isVisible());

    // Through the window, as a real key press arrives, so the keyboard grab decides.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
    QVERIFY(!line->isVisible());
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);

    // The button is still held after Escape. Neither further moves nor the release may revive the
    // cancelled drag.
    moveHeld(barPoint() + QPoint(-150, 0));
    QVERIFY(!line->isVisible());
    QTest::mouseRelease(m_splitter, Qt::LeftButton, Qt::NoModifier, barPoint() + QPoint(-150, 0));
    QCoreApplication::processEvents();
    QCOMPARE(m_folders->width(), kStartWidth);
    QCOMPARE(m_list->width(), ListWidthBeside(kStartWidth));

    // The next drag works as usual.
    drag(barPoint(), -57);
    // 257 - 57 = 200, counted from the unchanged start width.
    QTRY_COMPARE(m_list->width(), ListWidthBeside(200));
}

// Narrower than the three regions' widths, the window keeps the list at its laid-out width
// while the folder region has width to give; the width dragged last is the one it grows back
// to, and a folded region stays folded.
void GripSplitterTest::aNarrowWindowTakesTheListsWidthFromTheFolderRegion()
{
    constexpr int kListKeeps = ListWidthBeside(kStartWidth);
    constexpr int kNarrowest = 100;
    new tallywise::WidthGiver(m_folders, m_list, kListKeeps, kNarrowest);
    const auto widthsAt = [this](int windowWidth) {
        m_window->resize(windowWidth, kClientHeight);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return std::pair(m_folders->width(), m_list->width());
    };
    QTRY_COMPARE(widthsAt(640),
                 std::pair(640 - kBarWidth - kOptionsWidth - kListKeeps, kListKeeps));
    QTRY_COMPARE(widthsAt(500),
                 std::pair(kNarrowest, 500 - kNarrowest - kBarWidth - kOptionsWidth));
    QTRY_COMPARE(widthsAt(kClientWidth), std::pair(kStartWidth, kListKeeps));

    drag(barPoint(), 40);
    QTRY_COMPARE(m_folders->width(), kStartWidth + 40);
    QTRY_COMPARE(widthsAt(640).second, kListKeeps);
    QTRY_COMPARE(widthsAt(kClientWidth + 100).first, kStartWidth + 40);

    widthsAt(640);
    clickGrip();
    QTRY_COMPARE(widthsAt(600).second, 600 - m_folders->width() - kBarWidth - kOptionsWidth);
    QVERIFY(m_splitter->isCollapsed());
    QVERIFY(m_folders->width() <= 1);
    clickGrip();
    QTRY_COMPARE(widthsAt(kClientWidth + 100).first, kStartWidth + 40);
}

QTEST_MAIN(GripSplitterTest)
#include "grip_splitter_test.moc"
