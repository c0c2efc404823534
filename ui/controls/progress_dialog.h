#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tallywise {

// A small application-modal window that shows how far a piece of work has come, with a
// Cancel button. Cancel, Esc and the window's close button only ask the work to stop
// (canceled() turns true); the window stays up until its owner removes it.
class ProgressDialog : public QDialog {
    Q_OBJECT

public:
    // barFormat is the bar's text, "%v" standing for the value and "%m" for the maximum.
    ProgressDialog(const QString& title, const QString& label, const QString& barFormat,
                   QWidget* parent);

    void setProgress(int done, int total);
    // For a step that can neither be measured nor stopped: the label says what goes on,
    // the bar shows no count and Cancel goes.
    void setBusy(const QString& label);
    bool canceled() const { return m_canceled; }

    void reject() override;

private:
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_canceled = false;
};

}  // namespace tallywise
