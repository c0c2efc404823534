#include "ui/desktop_shell.h"

#include "tests/test_dir.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QtTest>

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

    void documentReachesXdgOpenAsItsBytes()
    {
        m_bin->createFile("xdg-open",
                          "#!/bin/sh\nprintf '%s' \"$1\" >'" + *m_bin / "asked" + "'\n");
        QFile::setPermissions(QString::fromStdString(*m_bin / "xdg-open"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QWidget window;
        tallywise::DesktopShell(&window).openDocument(m_document);

        QTRY_VERIFY(m_bin->exists("asked"));
        const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(m_bin->content("asked")));
        QVERIFY(url.isLocalFile());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                 QByteArray::fromStdString(m_document));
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
