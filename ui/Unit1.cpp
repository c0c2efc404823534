#include "ui/Unit1.h"

#include "platform/own_executable.h"
#include "platform/registry.h"
#include "ui/about/about_command.h"
#include "ui/browsing/one_line_delegate.h"
#include "ui/browsing/open_given_paths.h"
#include "ui/browsing/selection_count_teller.h"
#include "ui/commands/rename_commands.h"
#include "ui/controls/accessibility/accessible_controls.h"
#include "ui/controls/accessibility/announcer.h"
#include "ui/controls/action_button.h"
#include "ui/controls/focus_frame.h"
#include "ui/controls/screen_fit.h"
#include "ui/controls/width_giver.h"
#include "ui/desktop/desktop_shell.h"
#include "ui/desktop/error_guard.h"
#include "ui/form_font.h"
#include "ui/pane/result_pane.h"
#include "ui/paths/folder_paths.h"
#include "ui/rules/local_file_url.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/wildcard_mask.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <iterator>

TForm1* Form1 = nullptr;

using namespace tallywise;

namespace {

constexpr int kSelCountRight = 84;
// How long the options stay unchanged before the list's new names follow them: a word typed
// at speed makes them anew once, and they follow well within a tenth of a second.
constexpr int kOptionsSettleMs = 40;
// The list's width at the laid-out size, and the narrowest the folder region gives up to
// for it: its drive selector and refresh button still shown.
constexpr int kListLaidOutWidth = 244;
// The window's and the options region's widths at the laid-out size: the region takes half of
// what the window has beyond it, the list the rest, whatever the folder region leaves.
constexpr int kFormLaidOutWidth = 769;
constexpr int kOptionsLaidOutWidth = 260;
constexpr int kFolderRegionNarrowest = 100;

// The orders of orderBox's entries, top to bottom.
constexpr ListOrder kOrders[] = {ListOrder::Name, ListOrder::NumbersByValue, ListOrder::DateTaken,
                                 ListOrder::DateModified};

int OrderEntry(ListOrder order)
{
    return static_cast<int>(std::find(std::begin(kOrders), std::end(kOrders), order) -
                            std::begin(kOrders));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Tallywise v." TALLYWISE_VERSION
                                  " - Tallywise Team - https://tallywise.example.org"));
    // The form cannot name the system's face, so the font is set here, before the form
    // makes the controls that inherit it.
    setFont(FormFont(font()));

    InstallAccessibleControls();
    setupUi(this);
    // A label sizes itself to its caption in the face it was given, as the design's do.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, orderLabel})
        label->adjustSize();
    // So do the check boxes, which are drawn with a wider box and gap than the design's.
    for (QCheckBox* check : std::initializer_list<QCheckBox*>{cb_ext, companionsBox})
        check->resize(std::max(check->width(), check->sizeHint().width()), check->height());
    dir->setItemDelegate(new OneLineDelegate(dir));  // each folder's name on one line
    new FocusFrame(Memo1);
    m_announcer = new Announcer(this);
    m_pane = new ResultPane(Memo1, m_announcer);
    m_countTeller = new SelectionCountTeller(l_sel, m_announcer);
    vg2Splitter2->setGripToolTip(QStringLiteral("Fold or unfold the folder region (F9)"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    m_commands = new RenameCommands(this, m_pane, m_announcer, Timer1, [this] { RefreshFiles(); });
    m_pane->addMenuAction(m_commands->undoAction());
    // The undo in sight, under Apply, for whoever does not know the key.
    auto* undoButton =
        new ActionButton(QStringLiteral("&Undo Apply"), m_commands->undoAction(), Panel1);
    undoButton->setObjectName(QStringLiteral("btn_undo"));
    undoButton->setGeometry(168, 287, 81, 20);

    bindEvents();
    bindNewNames();
    files->setFocus();
    setAcceptDrops(true);  // a folder or files dropped from a file manager open there
    move(208, 231);
    new ScreenFit(this);  // moved in where the laid-out place reaches past the screen
    // Narrower than laid out (at a large scale), the folder region gives the list the width
    // it has at the laid-out size, keeping room for its drive selector and refresh button.
    new WidthGiver(Panel2, files, kListLaidOutWidth, kFolderRegionNarrowest);
    installEventFilter(this);

    RunGuarded(this, [this] { dir->setRootDirectory(StartRoot(drive->selectedRoot())); });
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
    connect(cb_ext, &CheckBox::KeyPress, this,
            [this](QChar key) { RunGuarded(this, [this, key] { cb_extKeyPress(key); }); });
    connect(btn_prev, &QPushButton::clicked, this, guarded(&TForm1::btn_prevClick));
    connect(btn_selall, &QPushButton::clicked, this, guarded(&TForm1::btn_selallClick));
    connect(drive, &DriveComboBox::Change, this, guarded(&TForm1::driveChange));
    connect(drive, &QComboBox::currentTextChanged, this, &TForm1::nameDriveEntry);
    nameDriveEntry();
    connect(dir, &FolderTree::Change, this, guarded(&TForm1::dirChange));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&TForm1::SpeedButton1Click));
    connect(btn_apply, &QPushButton::clicked, this, guarded(&TForm1::btn_applyClick));
    connect(e_filter, &LabeledEdit::Exit, this, guarded(&TForm1::e_filterExit));
    connect(e_filter, &LabeledEdit::KeyPress, this,
            [this](QChar key) { RunGuarded(this, [this, key] { e_filterKeyPress(key); }); });
    connect(Timer1, &QTimer::timeout, this, guarded(&TForm1::Timer1Timer));
    connect(files, &FileListBox::Click, this, guarded(&TForm1::filesClick));
    connect(btn_about, &QToolButton::clicked, this, guarded(&TForm1::btn_aboutClick));
    // Activated, not a change of index: the box's own return to the list's order is no choice.
    connect(orderBox, &QComboBox::activated, this, guarded(&TForm1::orderChange));
    connect(files, &FileListBox::orderChanged, this,
            [this](ListOrder order) { orderBox->setCurrentIndex(OrderEntry(order)); });
    connect(companionsBox, &QCheckBox::toggled, this, [this](bool together) {
        RunGuarded(this, [this, together] { files->setCompanionsTogether(together); });
    });
    // The buttons and the bar that never take the focus answer the desktop's usual keys:
    // F1 for help, F5 to read again, F9 to show or hide the side region.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            guarded(&TForm1::btn_aboutClick));
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this,
            guarded(&TForm1::SpeedButton1Click));
    connect(new QShortcut(Qt::Key_F9, this), &QShortcut::activated, this,
            guarded(&TForm1::toggleFolderRegion));
    btn_prev->installEventFilter(this);
    btn_apply->installEventFilter(this);
}

void TForm1::bindNewNames()
{
    m_optionsSettle = new QTimer(this);
    m_optionsSettle->setSingleShot(true);
    m_optionsSettle->setInterval(kOptionsSettleMs);
    connect(m_optionsSettle, &QTimer::timeout, this,
            [this] { files->setNewNameOptions(readOptions()); });
    const auto settle = [this] { m_optionsSettle->start(); };
    for (QLineEdit* edit : {static_cast<QLineEdit*>(basename), static_cast<QLineEdit*>(e_appstr),
                            static_cast<QLineEdit*>(e_ext)})
        connect(edit, &QLineEdit::textChanged, this, settle);
    for (SpinEdit* number : {e_start, e_step, numdigs})
        connect(number, &SpinEdit::positionChanged, this, settle);
    for (QCheckBox* check : {static_cast<QCheckBox*>(cb_ext), companionsBox})
        connect(check, &QCheckBox::toggled, this, settle);
    files->setNewNameOptions(readOptions());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Before the layout places the regions for the new size.
    if (watched == this && event->type() == QEvent::Resize) {
        const int beyond = static_cast<QResizeEvent*>(event)->size().width() - kFormLaidOutWidth;
        Panel1->setFixedWidth(kOptionsLaidOutWidth + std::max(0, beyond) / 2);
    }
    // The second click of a double click on Preview or Apply is no second command.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == btn_prev || watched == btn_apply))
        return true;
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

RenameOptions TForm1::readOptions() const
{
    RenameOptions options;
    options.BaseName = EncodedBytes(basename->text());
    options.AppendString = EncodedBytes(e_appstr->text());
    options.StartNumber = e_start->Position();
    options.Step = e_step->Position();
    options.NumberOfDigits = numdigs->Position();
    options.ChangeExtensions = cb_ext->isChecked();
    if (options.ChangeExtensions)
        options.Extension = EncodedBytes(e_ext->text());
    options.NumberCompanions = companionsBox->isChecked();
    return options;
}

void TForm1::btn_prevClick()
{
    m_commands->preview(readOptions(), files->candidates(), files->heldFolder());
}

void TForm1::btn_applyClick()
{
    m_commands->apply(readOptions(), files->candidates(), files->heldFolder(), [this] {
        e_start->setPosition(0);
        e_step->setPosition(1);
    });
}

void TForm1::openAt(const std::vector<std::string>& paths)
{
    RunGuarded(this, [this, &paths] {
        if (OpenGivenPaths(*drive, *dir, *files, paths))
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
    m_countTeller->userSelected();
}

void TForm1::btn_selallClick()
{
    files->selectAll();
    ShowSelCount();
    m_countTeller->selectAllPressed();
}

void TForm1::toggleFolderRegion()
{
    vg2Splitter2->toggleCollapseKeepingFocus();
    m_announcer->announce(vg2Splitter2->isCollapsed() ? QStringLiteral("Folder region folded.")
                                                      : QStringLiteral("Folder region unfolded."));
}

void TForm1::orderChange()
{
    const int entry = orderBox->currentIndex();
    if (entry < 0 || !files->setOrder(kOrders[entry]))
        orderBox->setCurrentIndex(OrderEntry(files->order()));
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
