#include "ui/Unit1.h"

#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/folder_listing.h"
#include "platform/own_executable.h"
#include "platform/registry.h"
#include "platform/rename_forecast.h"
#include "platform/rename_on_disk.h"
#include "ui/controls/accessible_controls.h"
#include "ui/controls/announcer.h"
#include "ui/controls/focus_frame.h"
#include "ui/controls/screen_fit.h"
#include "ui/desktop_shell.h"
#include "ui/error_guard.h"
#include "ui/one_line_delegate.h"
#include "ui/plain_rules/about_command.h"
#include "ui/plain_rules/folder_paths.h"
#include "ui/plain_rules/given_paths.h"
#include "ui/report_pane.h"
#include "ui/rules/local_file_url.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/run_announcement.h"
#include "ui/rules/wildcard_mask.h"
#include "ui/run_progress.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

TForm1* Form1 = nullptr;

using namespace tallywise;

namespace {

constexpr int kSelCountRight = 84;

// Stops timer until the returned guard goes. A command's progress window lets events
// through, and no other handler may run inside the command's.
auto HoldTimer(QTimer* timer)
{
    timer->stop();
    return qScopeGuard([timer] { timer->start(); });
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), m_renameOperation(&RenameOnDisk)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Tallywise v." TALLYWISE_VERSION
                                  " - Tallywise Team - https://tallywise.example.org"));
    // The layout is measured for an 8-point face of Arial's widths; take one of those where
    // the system has it, else its own sans face. The form cannot name the system's face, so
    // the font is set here, before the form makes the controls that inherit it.
    QFont font = this->font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica"), font.family()});
    font.setPixelSize(11);
    setFont(font);

    InstallAccessibleControls();
    setupUi(this);
    // A label sizes itself to its caption in the face it was given, as the design's do.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5})
        label->adjustSize();
    dir->setItemDelegate(new OneLineDelegate(dir));  // each folder's name on one line
    new FocusFrame(Memo1);
    m_announcer = new Announcer(this);
    // Long enough for the keys of a Shift+Down run to come before it ends.
    m_countSettles = new QTimer(this);
    m_countSettles->setSingleShot(true);
    m_countSettles->setInterval(600);
    vg2Splitter2->setGripToolTip(QStringLiteral("Fold or unfold the folder region (F9)"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    bindEvents();
    files->setFocus();
    setAcceptDrops(true);  // a folder or files dropped from a file manager open there
    move(208, 231);
    new ScreenFit(this);  // moved in where the laid-out place reaches past the screen

    RunGuarded(this, [this] { dir->setRootDirectory(StartFolder()); });
    Timer1->start();
}

TForm1::~TForm1()
{
    Form1 = nullptr;
}

template <typename Handler> auto TForm1::guarded(Handler handler)
{
    return [this, handler] { RunGuarded(this, [this, handler] { (this->*handler)(); }); };
}

void TForm1::bindEvents()
{
    dir->setFileList(files);
    connect(btn_close, &QPushButton::clicked, this, &QWidget::close);
    connect(cb_ext, &QCheckBox::clicked, this, guarded(&TForm1::cb_extClick));
    connect(btn_prev, &QPushButton::clicked, this, guarded(&TForm1::btn_prevClick));
    connect(btn_selall, &QPushButton::clicked, this, guarded(&TForm1::btn_selallClick));
    connect(drive, &DriveComboBox::Change, this, guarded(&TForm1::driveChange));
    connect(drive, &QComboBox::currentTextChanged, this, &TForm1::nameDriveEntry);
    nameDriveEntry();
    connect(dir, &FolderTree::Change, this, guarded(&TForm1::dirChange));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&TForm1::SpeedButton1Click));
    connect(btn_apply, &QPushButton::clicked, this, guarded(&TForm1::btn_applyClick));
    connect(Timer1, &QTimer::timeout, this, guarded(&TForm1::Timer1Timer));
    connect(files, &FileListBox::Click, this, guarded(&TForm1::filesClick));
    connect(btn_about, &QToolButton::clicked, this, guarded(&TForm1::btn_aboutClick));
    // The buttons and the bar that never take the focus answer the desktop's usual keys:
    // F1 for help, F5 to read again, F9 to show or hide the side region.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            guarded(&TForm1::btn_aboutClick));
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this,
            guarded(&TForm1::SpeedButton1Click));
    connect(new QShortcut(Qt::Key_F9, this), &QShortcut::activated, this,
            guarded(&TForm1::toggleFolderRegion));
    // The count label is up to date: every selection by the user has shown its count.
    connect(m_countSettles, &QTimer::timeout, this, [this] {
        if (l_sel->accessibleName() != m_countTold || m_countToldAnyway) {
            m_countTold = l_sel->accessibleName();
            m_announcer->announce(m_countTold);
        }
        m_countToldAnyway = false;
    });
    // A text field takes Ctrl+Z for its own undo before the window's shortcut sees it.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            guarded(&TForm1::undoLastApply));
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { RunGuarded(this, [this, at] { showPaneMenu(at); }); });
    e_filter->installEventFilter(this);
    cb_ext->installEventFilter(this);
    btn_prev->installEventFilter(this);
    btn_apply->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The second click of a double click on Preview or Apply is no second command.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == btn_prev || watched == btn_apply))
        return true;
    if (watched == e_filter && event->type() == QEvent::FocusOut) {
        // Leaving the field for another control, not the window losing activation.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RunGuarded(this, [this] { e_filterExit(); });
    } else if (event->type() == QEvent::KeyPress && (watched == e_filter || watched == cb_ext)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QChar typed = key->text().isEmpty() ? QChar() : key->text().front();
        // The key-press handlers take characters as the platform's key-press event gives
        // them: Enter arrives as a carriage return (13), Ctrl+Enter as a line feed (10).
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            typed = QChar(key->modifiers() & Qt::ControlModifier ? 10 : 13);
        if (watched == e_filter)
            RunGuarded(this, [this, typed] { e_filterKeyPress(typed); });
        else
            RunGuarded(this, [this, typed] { cb_extKeyPress(typed); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::cb_extClick()
{
    UpdateExtEdit();
}

void TForm1::cb_extKeyPress(QChar key)
{
    if (key == QLatin1Char(' '))
        UpdateExtEdit();
}

void TForm1::UpdateExtEdit()
{
    e_ext->setEnabled(cb_ext->isChecked());
}

void TForm1::setRenameOperation(RenameOperation operation)
{
    m_renameOperation = std::move(operation);
}

std::exception_ptr TForm1::runEngine(bool apply, RunProgress& progress)
{
    ShowPaneText(Memo1, QString());
    RenameOptions options;
    options.BaseName = EncodedBytes(basename->text());
    options.AppendString = EncodedBytes(e_appstr->text());
    options.StartNumber = e_start->Position();
    options.Step = e_step->Position();
    options.NumberOfDigits = numdigs->Position();
    options.ChangeExtensions = cb_ext->isChecked();
    if (options.ChangeExtensions)
        options.Extension = EncodedBytes(e_ext->text());
    ReportPaneFill fill(Memo1, progress);
    // Read once from the list: a big folder's entries are many.
    const std::vector<CandidateFile> candidates = files->candidates();
    RenameReport report;
    std::exception_ptr failure;
    try {
        // A preview foresees what the apply would refuse, and changes nothing.
        DoRenameInto(report, options, candidates, apply,
                     apply ? m_renameOperation : RenameOperation(RenameForecast()), HostPathStyle(),
                     &fill);
    } catch (...) {
        if (report.Lines.empty())
            throw;
        failure = std::current_exception();
    }
    if (apply)
        m_lastApply = std::move(report.Done);
    fill.show(report);
    const auto selected = std::count_if(candidates.begin(), candidates.end(),
                                        [](const CandidateFile& file) { return file.Selected; });
    m_announcer->announce(RunAnnouncement(report, static_cast<std::size_t>(selected), apply));
    return failure;
}

void TForm1::runCommand(const std::function<void()>& command)
{
    if (m_commandRunning)
        return;
    m_commandRunning = true;
    const auto done = qScopeGuard([this] { m_commandRunning = false; });
    command();
    // The input that came while the command ran is handled now, so a click or key in that
    // time that asked for a Preview or Apply asks for nothing. After a failure the error
    // box takes that input instead.
    QCoreApplication::processEvents();
}

void TForm1::btn_prevClick()
{
    runCommand([this] {
        const auto held = HoldTimer(Timer1);
        RunProgress progress(this, QStringLiteral("Preparing the preview..."));
        if (const std::exception_ptr failure = runEngine(false, progress))
            std::rethrow_exception(failure);
    });
}

void TForm1::btn_applyClick()
{
    runCommand([this] {
        const auto held = HoldTimer(Timer1);
        RunProgress progress(this, QStringLiteral("Renaming files..."));
        // Files may have been renamed before a failure: the list then shows the folder as it
        // is now before the error box says what went wrong.
        std::exception_ptr failure;
        if (files->selectedCount() >= 1)
            failure = runEngine(true, progress);
        else
            showPaneMessage(QStringLiteral(" Select files first!"));
        progress.showRereading();
        RefreshFiles();
        e_start->setPosition(0);
        e_step->setPosition(1);
        if (failure)
            std::rethrow_exception(failure);
    });
}

void TForm1::undoLastApply()
{
    runCommand([this] {
        if (m_lastApply.empty()) {
            showPaneMessage(QStringLiteral(" Nothing to undo."));
            return;
        }
        const auto held = HoldTimer(Timer1);
        RunProgress progress(this, QStringLiteral("Renaming files back..."));
        ReportPaneFill fill(Memo1, progress);
        RenameReport report;
        std::exception_ptr failure;
        const std::size_t undoable = m_lastApply.size();
        try {
            UndoRenameInto(report, m_lastApply, &RenameOnDiskWithin, HostPathStyle(), &fill);
        } catch (...) {
            failure = std::current_exception();
        }
        fill.show(report);
        if (const QString said = UndoAnnouncement(report, undoable); !said.isEmpty())
            m_announcer->announce(said);
        progress.showRereading();
        RefreshFiles();
        if (failure)
            std::rethrow_exception(failure);
    });
}

void TForm1::showPaneMenu(const QPoint& at)
{
    const std::unique_ptr<QMenu> menu(Memo1->createStandardContextMenu(at));
    menu->addSeparator();
    QAction* undo = menu->addAction(QStringLiteral("&Undo the last Apply"));
    undo->setShortcut(QKeySequence::Undo);  // shown beside the entry; the window's key acts
    undo->setEnabled(!m_lastApply.empty());
    if (menu->exec(Memo1->viewport()->mapToGlobal(at)) == undo)
        undoLastApply();
}

void TForm1::openAt(const std::vector<std::string>& paths)
{
    if (paths.empty())  // the usual start
        return;
    RunGuarded(this, [this, &paths] {
        const std::string working = EncodedBytes(QDir::toNativeSeparators(QDir::currentPath()));
        const auto target = OpenTargetOf(paths, working, HostPathStyle(), &KindAt);
        if (!target)
            return;
        // A folder that cannot be read says why before anything changes.
        CheckFolder(target->folder);
        const int entry = drive->currentIndex();
        const std::string root = dir->RootDirectory();
        drive->selectEntryFor(target->folder);
        dir->setRootDirectory(drive->selectedRoot().value_or(StartFolder()));
        if (!dir->selectFolder(target->folder)) {
            drive->setCurrentIndex(entry);
            dir->setRootDirectory(root);
            throw std::runtime_error("The folder tree does not show " + target->folder);
        }
        files->selectNames(target->selectedNames);
        ShowSelCount();
    });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() &&
        std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths.push_back(LocalFilePath(url));
    event->acceptProposedAction();
    openAt(paths);
}

void TForm1::applyRootRule()
{
    if (const auto root = drive->selectedRoot())
        dir->setRootDirectory(*root);
}

void TForm1::nameDriveEntry()
{
    driveLabel->setText(QStringLiteral("Drive: %1").arg(drive->currentText()));
}

void TForm1::driveChange()
{
    applyRootRule();
    m_announcer->announce(QStringLiteral("%1: %2 file(s) in the list.")
                              .arg(drive->currentText())
                              .arg(files->count()));
}

void TForm1::SpeedButton1Click()
{
    applyRootRule();
    RefreshFiles();
}

void TForm1::dirChange()
{
    const QString caption = dir->selectedCaption();
    if (!caption.isEmpty())
        basename->setText(caption);
}

void TForm1::e_filterExit()
{
    const QString filter = NormaliseFilter(e_filter->text());
    files->setMask(filter);
    // Writing the same text would move the caret to the end and drop the undo history.
    if (e_filter->text() != filter)
        e_filter->setText(filter);
}

void TForm1::e_filterKeyPress(QChar key)
{
    // Enter (13) or Ctrl+Enter (10) applies the filter as leaving the field does.
    if (key.unicode() == 13 || key.unicode() == 10)
        e_filterExit();
}

void TForm1::Timer1Timer()
{
    ShowSelCount();
}

void TForm1::filesClick()
{
    ShowSelCount();
    m_countSettles->start();
}

void TForm1::btn_selallClick()
{
    files->selectAll();
    ShowSelCount();
    m_countToldAnyway = true;  // the answer to the button, whatever the count was
    m_countSettles->start();
}

void TForm1::showPaneMessage(const QString& text)
{
    ShowPaneText(Memo1, text);
    m_announcer->announce(text);
}

void TForm1::toggleFolderRegion()
{
    QWidget* focused = QApplication::focusWidget();
    const bool focusInRegion = focused && Panel2->isAncestorOf(focused);
    vg2Splitter2->toggleCollapse();
    if (vg2Splitter2->isCollapsed()) {
        if (focusInRegion) {
            m_focusBeforeFold = focused;
            files->setFocus(Qt::OtherFocusReason);
        }
        m_announcer->announce(QStringLiteral("Folder region folded."));
    } else {
        if (m_focusBeforeFold)
            m_focusBeforeFold->setFocus(Qt::OtherFocusReason);
        m_focusBeforeFold = nullptr;
        m_announcer->announce(QStringLiteral("Folder region unfolded."));
    }
}

void TForm1::RefreshFiles()
{
    // The list re-reads only when its mask text changes, so the mask is emptied and put
    // back: two changes, and the second reads the folder afresh.
    files->setMask(QString());
    files->setMask(e_filter->text());
}

void TForm1::ShowSelCount()
{
    const QString count = QString::number(files->selectedCount());
    l_sel->setText(count);
    // Read alone the number says nothing; with its caption it says what it counts. Each
    // new name is announced, so it is set only when the count changes, not on every tick.
    const QString name = QStringLiteral("%1 %2").arg(count, Label5->text());
    if (l_sel->accessibleName() != name)
        l_sel->setAccessibleName(name);
    // The label sizes itself to its text while its right edge stays put.
    const QSize size = l_sel->sizeHint();
    l_sel->setGeometry(kSelCountRight - size.width(), l_sel->y(), size.width(), size.height());
}

void TForm1::btn_aboutClick()
{
    SystemRegistry registry;
    DesktopShell shell(this);
    RunAboutCommand(registry, shell, OwnExecutablePath());
}
