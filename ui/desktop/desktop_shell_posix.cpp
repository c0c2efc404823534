#include "ui/desktop/desktop_shell.h"

#include "ui/desktop/error_guard.h"
#include "ui/rules/local_file_url.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <stdexcept>

namespace tallywise {

// No registry names a browser here (the registry answers that every key is missing), so
// the about command asks for none; a program named all the same is passed over for the
// desktop's own opener, which is what the user has chosen for pages.
void DesktopShell::startProgram(const std::string&, const std::string& document, const std::string&)
{
    openDocument(document);
}

// Qt hands the page to xdg-open without waiting for it, so a desktop where xdg-open finds
// no browser showed nothing at all. xdg-open is run here instead, and watched: it ends
// with a failure when it finds no program for the page, at once, or when the browser it
// started in the foreground fails.
void DesktopShell::openDocument(const std::string& document)
{
    const QUrl url = LocalFileUrl(document);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            throw std::runtime_error(NoProgramForPage(document));
        return;
    }

    // The browser may outlive the window and the program: it gets no pipes of ours to
    // write into, and the watcher belongs to no window, whose end would kill xdg-open and
    // report that as a failure over a window being taken down. A failure that comes after
    // the window has gone has nowhere to be shown.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const QPointer<QWidget> window = m_window;
    const auto reportFailure = [window, document] {
        if (window.isNull())
            return;
        RunGuarded(window, [&document] { throw std::runtime_error(NoProgramForPage(document)); });
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, reportFailure](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             reportFailure();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, reportFailure](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         reportFailure();
                     });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tallywise
