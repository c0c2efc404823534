#include "ui/controls/progress_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallywise {

namespace {
constexpr int kBarWidth = 280;
}  // namespace

ProgressDialog::ProgressDialog(const QString& title, const QString& label, const QString& barFormat,
                               QWidget* parent)
    : QDialog(parent), m_label(new QLabel(label, this)), m_bar(new QProgressBar(this))
{
    setWindowTitle(title);
    // A title and a close button, which cancels as Cancel does (closing rejects); a window
    // that stays up only while work runs has nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    m_bar->setFormat(barFormat);
    m_bar->setMinimumWidth(kBarWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &ProgressDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressDialog::setProgress(int done, int total)
{
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

void ProgressDialog::setBusy(const QString& label)
{
    m_label->setText(label);
    m_bar->setRange(0, 0);
    m_cancel->hide();
}

// The work stops at its next check, and its owner then removes the window: hiding it
// here would let the main window take input while the work still runs.
void ProgressDialog::reject()
{
    m_canceled = true;
    m_cancel->setEnabled(false);
}

}  // namespace tallywise
