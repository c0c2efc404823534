#include "ui/desktop/desktop_shell.h"

#include "tests/test_dir.h"
#include "tests/ui/finished_processes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

using tallywise::test::TestDir;

// Catches the URLs the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

// The page's bytes reach the opener exactly, whichever opener there is. The PATH holds
// only a folder of the test's own, with or without a stand-in xdg-open.
class DesktopShellTest : public QObject {
    Q_OBJECT

private:
    const std::string m_document = "/opt/caf\xe9 tallywise/about.html";  // not UTF-8
    std::unique_ptr<TestDir> m_bin;
    QByteArray m_path;

private Q_SLOTS:
    void init()
    {
        m_bin = std::make_unique<TestDir>();
        m_path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(m_bin->path()));
    }

    void cleanup()
    {
        qputenv("PATH", m_path);
        m_bin.reset();
    }

    // A stand-in xdg-open that runs script after writing what it was asked into "asked",
    // whole: the file appears only once its text is there.
    void installXdgOpen(const std::string& script) const
    {
        const std::string asked = *m_bin / "asked";
        m_bin->createFile("xdg-open",
                          "#!/bin/sh\nprintf '%s' \"$1\" >'" + asked + ".part'\n/bin/mv '" + asked +
                              ".part' '" + asked + "'\n" + script + "\n");
        QFile::setPermissions(QString::fromStdString(*m_bin / "xdg-open"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void documentReachesXdgOpenAsItsBytes()
    {
        installXdgOpen({});
        QWidget window;
        tallywise::DesktopShell(&window).openDocument(m_document);

        QTRY_VERIFY(m_bin->exists("asked"));
        const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(m_bin->content("asked")));
        QVERIFY(url.isLocalFile());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                 QByteArray::fromStdString(m_document));
    }

    // No registry names a browser here; a program asked for all the same is passed over for
    // the desktop's opener, and nothing is started under the program's name.
    void programAskedForOpensThePageWithTheDesktopsOpener()
    {
        installXdgOpen({});
        const std::string browser = *m_bin / "browser";
        m_bin->createFile("browser", "#!/bin/sh\n: >'" + *m_bin / "browser-ran" + "'\n");
        QFile::setPermissions(QString::fromStdString(browser),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QWidget window;
        tallywise::DesktopShell(&window).startProgram(browser, m_document, m_bin->path());

        QTRY_VERIFY(m_bin->exists("asked"));
        const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(m_bin->content("asked")));
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                 QByteArray::fromStdString(m_document));
        QVERIFY(!m_bin->exists("browser-ran"));
    }

    // Closing the window while xdg-open still runs neither kills it nor raises an error
    // box over the window being taken down, even when xdg-open then fails.
    void xdgOpenOutlivesTheWindowAndItsFailureIsNotShown()
    {
        // The stand-in fails once told that the window has gone, or after ten seconds, so
        // that it never outlives a test that broke off.
        const std::string closed = *m_bin / "closed";
        const std::string ended = *m_bin / "ended";
        installXdgOpen("i=0\n"
                       "while [ ! -e '" +
                       closed +
                       "' ] && [ $i -lt 1000 ]; do /bin/sleep 0.01; i=$((i + 1)); done\n"
                       ": >'" +
                       ended + "'\nexit 1");
        const tallywise::test::FinishedProcesses finished(
            QString::fromStdString(*m_bin / "xdg-open"));
        auto window = std::make_unique<QWidget>();
        tallywise::DesktopShell(window.get()).openDocument(m_document);
        QTRY_VERIFY(m_bin->exists("asked"));
        bool boxShown = false;
        QTimer boxCloser;
        QObject::connect(&boxCloser, &QTimer::timeout, [&boxShown] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                boxShown = true;
                box->close();
            }
        });
        boxCloser.start(20);
        window.reset();
        m_bin->createFile("closed");

        // xdg-open was not killed: it ran on to its end, which the watcher has taken in.
        QTRY_VERIFY(m_bin->exists("ended"));
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!boxShown);
    }

    void withoutXdgOpenDocumentReachesQtsHandlerAsItsBytes()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        tallywise::DesktopShell(nullptr).openDocument(m_document);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.front();
        QVERIFY(url.isLocalFile());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                 QByteArray::fromStdString(m_document));
    }
};

QTEST_MAIN(DesktopShellTest)
#include "desktop_shell_test.moc"
