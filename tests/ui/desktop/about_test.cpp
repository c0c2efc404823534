#include "tests/test_dir.h"
#include "tests/ui/finished_processes.h"
#include "tests/ui/window_helpers.h"

#include "engine/path_parts.h"
#include "platform/own_executable.h"
#include "ui/controls/speed_button.h"

#include <QFile>

#include <string>

using tallywise::test::TestDir;

// The about button on the real window, with stand-ins for xdg-open on the PATH. Here there
// is no registry, so the page always goes to the desktop's opener.
class AboutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TestDir> m_bin;
    QByteArray m_path;
    QString m_boxText;
    int m_boxes = 0;

    static QString page()
    {
        const std::string program = tallywise::OwnExecutablePath();
        return QString::fromStdString(
            std::string(tallywise::FolderPart(program, tallywise::HostPathStyle())) + "about.html");
    }

    // An xdg-open that writes down what it was asked and ends with status.
    void installOpener(int status)
    {
        m_bin->createFile("xdg-open",
                          "#!/bin/sh\nprintf '%s' \"$1\" >'" + *m_bin / "asked" + "'\nexit " +
                              std::to_string(status) + "\n");
        QFile::setPermissions(QString::fromStdString(*m_bin / "xdg-open"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString asked() const { return QString::fromStdString(m_bin->content("asked")); }

    // Clicks the about button, or presses F1 where the focus is, and answers each error box
    // that comes, now or later, with OK.
    void clickAbout(bool byKey = false)
    {
        auto* watch = new QTimer(m_form.get());
        connect(watch, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_boxText = tallywise::WithoutBreakChances(box->text());
                ++m_boxes;
                box->button(QMessageBox::Ok)->click();
            }
        });
        watch->start(10);
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        else
            QTest::mouseClick(m_form->btn_about, Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        m_bin = std::make_unique<TestDir>();
        m_path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(m_bin->path()));
        m_boxText.clear();
        m_boxes = 0;
        m_form = tallywise::test::ShowWindow();
    }

    void cleanup()
    {
        m_form.reset();
        qputenv("PATH", m_path);
        m_bin.reset();
    }

    void pageGoesToXdgOpen_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("F1") << true;
    }

    // Once xdg-open has ended and the window has taken in its end, no box has come.
    void pageGoesToXdgOpen()
    {
        QFETCH(bool, byKey);
        installOpener(0);
        const tallywise::test::FinishedProcesses finished(
            QString::fromStdString(*m_bin / "xdg-open"));
        clickAbout(byKey);
        QTRY_COMPARE(asked(), QUrl::fromLocalFile(page()).toString());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(m_boxes, 0);
    }

    void xdgOpenThatFailsBringsTheErrorBoxNamingThePage()
    {
        installOpener(3);  // xdg-open's status for "no method available"
        clickAbout();
        QTRY_COMPARE(m_boxes, 1);
        QCOMPARE(m_boxText, "No program could open the about page " + page() + ".");
    }

    // F1 runs the same guarded handler: the failure comes as the error box.
    void noOpenerAtAllBringsTheErrorBoxNamingThePage_data() { pageGoesToXdgOpen_data(); }

    void noOpenerAtAllBringsTheErrorBoxNamingThePage()
    {
        QFETCH(bool, byKey);
        clickAbout(byKey);
        QTRY_COMPARE(m_boxes, 1);
        QCOMPARE(m_boxText, "No program could open the about page " + page() + ".");
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
