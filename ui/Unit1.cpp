#include "ui/Unit1.h"

#include "engine/rename_engine.h"
#include "platform/own_executable.h"
#include "platform/registry.h"
#include "platform/rename_on_disk.h"
#include "ui/controls/anchored_panel.h"
#include "ui/controls/bit_btn.h"
#include "ui/controls/check_box.h"
#include "ui/controls/grip_splitter.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/one_line_delegate.h"
#include "ui/controls/screen_fit.h"
#include "ui/controls/speed_button.h"
#include "ui/controls/spin_edit.h"
#include "ui/desktop_shell.h"
#include "ui/drive_combo_box.h"
#include "ui/error_guard.h"
#include "ui/file_list_box.h"
#include "ui/folder_tree.h"
#include "ui/report_pane.h"
#include "ui/rules/about_command.h"
#include "ui/rules/folder_reads.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/wildcard_mask.h"
#include "ui/run_progress.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>

TForm1* Form1 = nullptr;

using namespace tallywise;

namespace {

constexpr int kFolderRegionWidth = 257;
constexpr int kOptionsRegionWidth = 260;
constexpr int kRegionHeight = 484;
constexpr int kSelCountRight = 84;

// A label sizes itself to its caption, as the design's labels do.
QLabel* MakeLabel(const QString& caption, QPoint topLeft, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->move(topLeft);
    label->adjustSize();
    return label;
}

SpinEdit* MakeSpinEdit(double minValue, double maxValue, double position, QRect bounds,
                       QWidget* parent)
{
    auto* spin = new SpinEdit(parent);
    spin->setGeometry(bounds);
    spin->setMaxValue(maxValue);
    spin->setMinValue(minValue);
    spin->setPosition(position);
    return spin;
}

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
    // the system has it, else its own sans face.
    QFont font = this->font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica"), font.family()});
    font.setPixelSize(11);
    setFont(font);

    Panel2 = new AnchoredPanel({kFolderRegionWidth, kRegionHeight}, this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setFixedWidth(kFolderRegionWidth);

    files = new FileListBox(this);
    files->setMinimumWidth(1);  // the splitter, not the list's own size hint, limits it

    Panel1 = new AnchoredPanel({kOptionsRegionWidth, kRegionHeight}, this);
    Panel1->setFixedWidth(kOptionsRegionWidth);
    vg2Splitter2 = new GripSplitter(Panel2, files, this);

    auto* regions = new QHBoxLayout(this);
    regions->setContentsMargins(0, 0, 0, 0);
    regions->setSpacing(0);
    regions->addWidget(Panel2);
    regions->addWidget(vg2Splitter2);
    regions->addWidget(files, 1);
    regions->addWidget(Panel1);

    createFolderRegion();
    createOptionsRegion();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    const std::pair<QObject*, const char*> names[] = {
        {files, "files"},
        {Panel1, "Panel1"},
        {vg2Splitter2, "vg2Splitter2"},
        {e_filter, "e_filter"},
        {basename, "basename"},
        {e_ext, "e_ext"},
        {btn_prev, "btn_prev"},
        {cb_ext, "cb_ext"},
        {e_start, "e_start"},
        {e_step, "e_step"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {Memo1, "Memo1"},
        {Label3, "Label3"},
        {btn_selall, "btn_selall"},
        {dir, "dir"},
        {drive, "drive"},
        {numdigs, "numdigs"},
        {Label4, "Label4"},
        {btn_apply, "btn_apply"},
        {SpeedButton1, "SpeedButton1"},
        {btn_close, "btn_close"},
        {Timer1, "Timer1"},
        {l_sel, "l_sel"},
        {Label5, "Label5"},
        {e_appstr, "e_appstr"},
        {btn_about, "btn_about"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));

    setTabOrder();
    bindEvents();
    resize(769, kRegionHeight);
    move(208, 231);
    new ScreenFit(this);  // moved in where the laid-out place reaches past the screen

    RunGuarded(this, [this] { dir->setRootDirectory("/"); });
    Timer1->start();
}

TForm1::~TForm1()
{
    Form1 = nullptr;
}

void TForm1::createFolderRegion()
{
    SpeedButton1 =
        new SpeedButton(QStringLiteral("refresh-tree"), QStringLiteral("Refresh tree"), Panel2);
    SpeedButton1->setGeometry(228, 4, 23, 22);
    Panel2->anchor(SpeedButton1, Qt::TopEdge | Qt::RightEdge);

    dir = new FolderTree(files, Panel2);
    dir->setItemDelegate(new OneLineDelegate(dir));  // each folder's name on one line
    dir->setGeometry(1, 28, 252, 454);
    Panel2->anchor(dir, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    drive = new DriveComboBox(Panel2);
    drive->setGeometry(4, 4, 217, 22);
    Panel2->anchor(drive, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
}

void TForm1::createOptionsRegion()
{
    Label1 = MakeLabel(QStringLiteral("Start from &number:"), {8, 164}, Panel1);
    Label2 = MakeLabel(QStringLiteral("S&tep:"), {8, 212}, Panel1);
    Label3 = MakeLabel(QStringLiteral("Preview:"), {8, 292}, Panel1);
    Label4 = MakeLabel(QStringLiteral("Number of digits:"), {136, 164}, Panel1);
    l_sel = new QLabel(QStringLiteral("0"), Panel1);
    QFont bold = l_sel->font();
    bold.setBold(true);
    l_sel->setFont(bold);
    l_sel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l_sel->setGeometry(76, 52, 8, 13);
    Label5 = MakeLabel(QStringLiteral("file(s) selected"), {88, 52}, Panel1);

    btn_about =
        new SpeedButton(QStringLiteral("about"), QStringLiteral("About the program"), Panel1);
    btn_about->setGeometry(236, 0, 25, 22);

    e_filter = new LabeledEdit(QStringLiteral("&Files filter:"), Panel1);
    e_filter->place(8, 24, 77, 21);
    e_filter->setText(QStringLiteral("*.*"));
    basename = new LabeledEdit(QStringLiteral("Base name:"), Panel1);
    basename->place(8, 92, 121, 21);
    e_ext = new LabeledEdit(QStringLiteral("E&xtension:"), Panel1);
    e_ext->place(8, 136, 121, 21);
    e_ext->setEnabled(false);

    btn_prev = new BitBtn(QStringLiteral("&Preview"), QStringLiteral("preview"), Panel1);
    btn_prev->setGeometry(8, 260, 75, 25);
    cb_ext = new CheckBox(QStringLiteral("&Change extensions"), Panel1);
    cb_ext->setGeometry(136, 136, 113, 17);

    // MinValue and MaxValue both 0 mean "no limits": the start number takes any value,
    // negative and fractional ones included.
    e_start = MakeSpinEdit(0, 0, 0, {8, 180, 121, 21}, Panel1);
    e_step = MakeSpinEdit(1, 1000000, 1, {8, 228, 80, 21}, Panel1);
    Label1->setBuddy(e_start);
    Label2->setBuddy(e_step);

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setGeometry(16, 308, 233, 166);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Panel1->anchor(Memo1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    btn_selall = new BitBtn(QStringLiteral("Select &All"), QStringLiteral("selall"), Panel1);
    btn_selall->setGeometry(88, 20, 81, 29);
    numdigs = MakeSpinEdit(1, 15, 1, {136, 180, 49, 21}, Panel1);
    btn_apply = new BitBtn(QStringLiteral("Appl&y"), QStringLiteral("apply"), Panel1);
    btn_apply->setGeometry(92, 260, 75, 25);
    btn_close = new BitBtn(QStringLiteral("Close"), QStringLiteral("close"), Panel1);
    btn_close->setGeometry(176, 260, 75, 25);

    e_appstr = new LabeledEdit(QStringLiteral("Append string:"), Panel1);
    e_appstr->place(136, 92, 101, 21);
    // One blank, so that the number stands apart from the base name ("Holiday 001.jpg").
    e_appstr->setText(QStringLiteral(" "));
}

void TForm1::setTabOrder()
{
    QWidget* const order[] = {files,     e_filter, btn_selall, basename, e_appstr, cb_ext,
                              e_ext,     e_start,  numdigs,    e_step,   btn_prev, btn_apply,
                              btn_close, Memo1,    dir,        drive};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    files->setFocus();
}

template <typename Handler> auto TForm1::guarded(Handler handler)
{
    return [this, handler] { RunGuarded(this, [this, handler] { (this->*handler)(); }); };
}

void TForm1::bindEvents()
{
    connect(btn_close, &QPushButton::clicked, this, &QWidget::close);
    connect(cb_ext, &QCheckBox::clicked, this, guarded(&TForm1::cb_extClick));
    connect(btn_prev, &QPushButton::clicked, this, guarded(&TForm1::btn_prevClick));
    connect(btn_selall, &QPushButton::clicked, this, guarded(&TForm1::btn_selallClick));
    connect(drive, &DriveComboBox::Change, this, guarded(&TForm1::driveChange));
    connect(dir, &FolderTree::Change, this, guarded(&TForm1::dirChange));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&TForm1::SpeedButton1Click));
    connect(btn_apply, &QPushButton::clicked, this, guarded(&TForm1::btn_applyClick));
    connect(Timer1, &QTimer::timeout, this, guarded(&TForm1::Timer1Timer));
    connect(files, &FileListBox::Click, this, guarded(&TForm1::filesClick));
    connect(btn_about, &QToolButton::clicked, this, guarded(&TForm1::btn_aboutClick));
    e_filter->installEventFilter(this);
    cb_ext->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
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

void TForm1::runEngine(bool apply, RunProgress& progress)
{
    Memo1->clear();
    RenameOptions options;
    options.BaseName = EncodedBytes(basename->text());
    options.AppendString = EncodedBytes(e_appstr->text());
    options.StartNumber = e_start->Position();
    options.Step = e_step->Position();
    options.NumberOfDigits = numdigs->Position();
    options.ChangeExtensions = cb_ext->isChecked();
    if (options.ChangeExtensions)
        options.Extension = EncodedBytes(e_ext->text());
    ShowReport(Memo1,
               DoRename(options, files->candidates(), apply, m_renameOperation, HostPathStyle(),
                        &progress));
}

void TForm1::btn_prevClick()
{
    const auto held = HoldTimer(Timer1);
    RunProgress progress(this, QStringLiteral("Preparing the preview..."));
    runEngine(false, progress);
}

void TForm1::btn_applyClick()
{
    const auto held = HoldTimer(Timer1);
    RunProgress progress(this, QStringLiteral("Renaming files..."));
    if (files->selectedCount() >= 1)
        runEngine(true, progress);
    else
        ShowPaneText(Memo1, QStringLiteral(" Select files first!"));
    progress.showRereading();
    RefreshFiles();
    e_start->setPosition(0);
    e_step->setPosition(1);
}

void TForm1::applyRootRule()
{
    if (const auto root = drive->selectedRoot())
        dir->setRootDirectory(*root);
}

void TForm1::driveChange()
{
    applyRootRule();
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
}

void TForm1::btn_selallClick()
{
    files->selectAll();
    ShowSelCount();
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
    l_sel->setText(QString::number(files->selectedCount()));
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
