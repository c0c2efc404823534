#include "ui/desktop_shell.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtTest>

// Catches the URLs the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

class DesktopShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documentReachesTheHandlerAsItsBytes()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const std::string document = "/opt/caf\xe9 tallywise/about.html";  // not UTF-8
        tallywise::DesktopShell().openDocument(document);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.front();
        QVERIFY(url.isLocalFile());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                 QByteArray::fromStdString(document));
    }
};

QTEST_MAIN(DesktopShellTest)
#include "desktop_shell_test.moc"
