#include "ui/commands/run_progress.h"

#include "ui/controls/progress_dialog.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace tallywise {

namespace {

constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kEventsEveryMs = 50;

int ClampedCount(std::size_t count)
{
    return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
}

}  // namespace

RunProgress::RunProgress(QWidget* window, QString label)
    : m_window(window), m_label(std::move(label))
{
    m_clock.start();
    m_waitCursor.emplace();
}

RunProgress::~RunProgress() = default;

bool RunProgress::Continue(std::size_t done, std::size_t total)
{
    const qint64 now = m_clock.elapsed();
    if (!m_dialog) {
        if (now < kShowAfterMs)
            return true;
        // The program's name as the user knows it; the error box's title, made from the
        // program file's name, is lower case.
        m_dialog = std::make_unique<ProgressDialog>(QCoreApplication::applicationName(), m_label,
                                                    QStringLiteral("%v of %m files"), m_window);
        // The dialog's Cancel takes the ordinary pointer; the blocked window needs no other.
        m_waitCursor.reset();
        m_dialog->show();
    } else if (now - m_lastEvents < kEventsEveryMs) {
        return true;
    }
    m_dialog->setProgress(ClampedCount(done), ClampedCount(total));
    QCoreApplication::processEvents();
    m_lastEvents = m_clock.elapsed();
    return !m_dialog->canceled();
}

void RunProgress::showRereading()
{
    if (!m_dialog)
        return;
    m_dialog->setBusy(QStringLiteral("Reading the folder again..."));
    QCoreApplication::processEvents();
}

}  // namespace tallywise
