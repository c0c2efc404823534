#pragma once

#include "engine/rename_progress.h"
#include "ui/controls/wait_cursor.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tallywise {

class ProgressDialog;

// The progress of one Preview or Apply in the window. For its first half second a run
// shows the wait cursor and lets no event through, as a short run always did. After that
// a modal ProgressDialog shows files done of files selected, and events are let through
// about every 50 ms, so the dialog paints and hears Cancel and Esc, which stop the run
// before its next file. The dialog goes with this object. The caller holds back its own
// timers meanwhile: only the dialog's input reaches anything.
class RunProgress : public RenameProgress {
public:
    RunProgress(QWidget* window, QString label);
    ~RunProgress() override;
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    bool Continue(std::size_t done, std::size_t total) override;

    // When the dialog is up, it turns to saying that the folder is read again, and is
    // painted before that read, which holds the event loop until it ends.
    void showRereading();

private:
    QWidget* m_window;
    QString m_label;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = 0;
    std::optional<WaitCursor> m_waitCursor;
    std::unique_ptr<ProgressDialog> m_dialog;
};

}  // namespace tallywise
