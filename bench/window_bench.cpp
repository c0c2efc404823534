// Measures what the real window adds on top of the work it hands to the rules and the
// engine, on one folder of N empty files:
//  - listing: the file list's re-read of the folder, the view's layout and paint, Select All
//    and one more count, against ReadFolderFiles alone;
//  - apply: Apply with every file selected until the window is idle again with the re-read
//    list shown, against DoRename alone on an identical folder with the same options;
//  - memory (--memory N): the resident memory that a listed file costs above the idle window;
//  - cancel (--cancel N): Apply with every file selected and previewed, from the click to
//    the progress window painted, then from its Cancel button to the window idle again with
//    the re-read list shown;
//  - undo (--undo N): Apply with every file selected, then the undo of that Apply, each
//    until the window is idle again with the re-read list shown; then another Apply whose
//    undo Esc stops once its progress window is painted, and the undo of what is left;
//  - new names (--new-names N): with every file selected, a change of the base name until
//    the list shows the new names of the rows in sight, painted: from the end of the pause
//    that the options wait for, and in all; with the list at its top and at its end (where
//    every file above the rows in sight is forecast first), against a Preview from the window
//    until idle.
// Each timing is the best of a few rounds, each round on a fresh window and fresh folders;
// the cancel timings are the worst of their rounds.
//
// Usage: window_bench [N]            listing and apply (default N 100000)
//        window_bench --memory N     memory
//        window_bench --cancel N     cancel
//        window_bench --undo N       undo
//        window_bench --new-names N  new names
// Folders are made under $TMPDIR or /tmp and removed at the end.

#include "bench/naming_options.h"
#include "bench/process_memory.h"
#include "bench/scratch_folder.h"
#include "engine/rename_engine.h"
#include "platform/rename_on_disk.h"
#include "ui/Unit1.h"
#include "ui/browsing/file_list_box.h"
#include "ui/commands/rename_commands.h"
#include "ui/controls/labeled_edit.h"
#include "ui/controls/progress_dialog.h"
#include "ui/controls/spin_edit.h"
#include "ui/listing/folder_reads.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 4;
constexpr double kListingGoal = 1.5;
constexpr double kApplyGoal = 1.2;
constexpr double kBytesPerFileGoal = 300;
constexpr double kShowGoal = 1.0;
constexpr double kCancelGoal = 1.0;

using Clock = std::chrono::steady_clock;
using tallywise::CandidateFile;
using tallywise::bench::HolidayOptions;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using tallywise::bench::ResetPeak;
using tallywise::bench::StatusBytes;

// $TMPDIR, or /tmp when it is not set.
std::string TemporaryParent()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// Every folder made here, removed when the run ends, also after an error.
class Scratch : public tallywise::bench::ScratchFolder {
public:
    Scratch() : ScratchFolder(TemporaryParent(), "window-bench") { }

    // A new empty folder under the root.
    std::string folder(const std::string& name) const
    {
        const std::string path = root() + "/" + name;
        std::filesystem::create_directory(path);
        return path;
    }

    // A new folder holding IMG_000001.JPG ... as empty files.
    std::string filledFolder(const std::string& name, std::size_t count) const
    {
        const std::string path = folder(name);
        char file[32];
        for (std::size_t i = 1; i <= count; ++i) {
            std::snprintf(file, sizeof file, "/IMG_%06zu.JPG", i);
            const int fd = open((path + file).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            if (fd < 0)
                throw std::runtime_error(path + file + ": " + std::strerror(errno));
            close(fd);
        }
        return path;
    }
};

// The number of entries of folder whose names begin with prefix.
std::size_t CountNamed(const std::string& folder, const char* prefix)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        throw std::runtime_error(folder + ": " + std::strerror(errno));
    const std::size_t length = std::strlen(prefix);
    std::size_t found = 0;
    while (const dirent* entry = readdir(dir.get()))
        found += std::strncmp(entry->d_name, prefix, length) == 0;
    return found;
}

// Runs the event loop until a pass finds nothing to do. The window's 100 ms timer does not
// keep it going: a pass between two ticks finds nothing due.
void ProcessUntilIdle()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 10000 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) { }
}

// Idle, with the list laid out and painted: the model reset's deferred layout runs from
// the loop, then the viewport paints what the user would see.
void SettleList(TForm1& form)
{
    ProcessUntilIdle();
    form.files->viewport()->update();
    ProcessUntilIdle();
    const int count = form.files->count();
    const int range = form.files->verticalScrollBar()->maximum();
    if (count > 1000 && range == 0)
        throw std::runtime_error("the list was not laid out");
}

// A new window, shown and idle, its list pointed at a folder with nothing in it.
std::unique_ptr<TForm1> FreshWindow(const std::string& emptyFolder)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    const Clock::time_point start = Clock::now();
    while (!(form->windowHandle() && form->windowHandle()->isExposed()) && SecondsSince(start) < 10)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    form->files->setListFolder(emptyFolder);
    SettleList(*form);
    return form;
}

void PrintRow(const char* what, double seconds, double base)
{
    std::printf("  %-46s %10.4f %8.2f\n", what, seconds, seconds / base);
}

const char* Verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

// Each part returns false when a check of its work fails; goals are only reported.
bool BenchListing(const Scratch& scratch, std::size_t count)
{
    const std::string empty = scratch.folder("empty");
    const std::string folder = scratch.filledFolder("listing", count);
    const QString mask = QStringLiteral("*.*");

    double listing = 1e9;
    double fill = 1e9, reread = 0, layout = 0, selectAll = 0, showCount = 0;
    bool listedAll = true;
    QString label;
    for (int round = 0; round < kRounds; ++round) {
        // The entries outlive the clock, as the list keeps them too.
        Clock::time_point start = Clock::now();
        std::vector<tallywise::FileEntry> entries = tallywise::ReadFolderFiles(folder, mask);
        listing = std::min(listing, SecondsSince(start));
        listedAll = listedAll && entries.size() == count;
        entries = {};

        const std::unique_ptr<TForm1> form = FreshWindow(empty);
        start = Clock::now();
        form->files->setListFolder(folder);
        const double t1 = SecondsSince(start);
        SettleList(*form);
        const double t2 = SecondsSince(start);
        form->btn_selallClick();
        const double t3 = SecondsSince(start);
        form->ShowSelCount();
        ProcessUntilIdle();
        const double t4 = SecondsSince(start);
        listedAll = listedAll && form->files->count() == static_cast<int>(count) &&
            form->files->selectedCount() == static_cast<int>(count);
        label = form->l_sel->text();
        if (t4 < fill) {
            fill = t4;
            reread = t1;
            layout = t2 - t1;
            selectAll = t3 - t2;
            showCount = t4 - t3;
        }
    }

    const double extra = (fill - listing) / listing;
    std::printf("\nlisting %zu files, best of %d (seconds, ratio to (a))\n", count, kRounds);
    PrintRow("(a) ReadFolderFiles(folder, \"*.*\")", listing, listing);
    PrintRow("(b) list filled, laid out, Select All, count", fill, listing);
    PrintRow("    setListFolder (re-read, model reset)", reread, listing);
    PrintRow("    layout and paint until idle", layout, listing);
    PrintRow("    btn_selallClick (select all, ShowSelCount)", selectAll, listing);
    PrintRow("    ShowSelCount again, until idle", showCount, listing);
    std::printf("  (b)/(a) = %.2f\n", fill / listing);
    std::printf("  list's extra cost / listing = ((b)-(a))/(a) = %.2f  goal <= %.1f: %s\n", extra,
                kListingGoal, Verdict(extra <= kListingGoal));
    std::printf("  every file listed and selected: %s (l_sel \"%s\")\n", listedAll ? "yes" : "NO",
                label.toUtf8().constData());
    return listedAll;
}

// Where the time of one Apply from the window goes, each phase ending where the next begins.
struct ApplySplit {
    double toLastRename = 0;  // the candidates, DoRename and its progress, to the last rename
    double paneFill = 0;  // the report's tail and its lines into the pane
    double beforeReread = 0;  // the report and candidates freed, the progress's last words
    double emptyMask = 0;  // RefreshFiles emptying the mask
    double reread = 0;  // the folder read again into the list's model
    double restOfClick = 0;  // the number boxes, the progress closing, pending events
    double layout = 0;  // the list laid out and painted until idle
};

// Times an Apply of form's selection until idle, split into phases: a rename operation
// notes the last rename, the pane's textChanged when it gets its report, the list model's
// resets the two re-reads of RefreshFiles.
ApplySplit TimedApply(TForm1& form)
{
    Clock::time_point lastRename, paneFilled;
    std::vector<Clock::time_point> resets;  // about to reset, reset, for each re-read
    tallywise::DiskOperations disk = tallywise::SystemDisk();
    disk.Rename = [&lastRename](const std::string& from, const std::string& to) {
        const tallywise::RenameResult result = tallywise::RenameOnDisk(from, to);
        lastRename = Clock::now();
        return result;
    };
    form.commands()->setDisk(disk);
    QAbstractItemModel* model = form.files->model();
    const QMetaObject::Connection connections[] = {
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset,
                         [&resets] { resets.push_back(Clock::now()); }),
        QObject::connect(model, &QAbstractItemModel::modelReset,
                         [&resets] { resets.push_back(Clock::now()); }),
        QObject::connect(form.Memo1, &QPlainTextEdit::textChanged, [&] {
            if (resets.empty())
                paneFilled = Clock::now();
        })};

    const Clock::time_point start = Clock::now();
    form.btn_applyClick();
    const Clock::time_point clickReturned = Clock::now();
    SettleList(form);
    const Clock::time_point idle = Clock::now();
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    if (resets.size() != 4)
        throw std::runtime_error("Apply did not re-read the list twice");

    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    return {seconds(start, lastRename),     seconds(lastRename, paneFilled),
            seconds(paneFilled, resets[0]), seconds(resets[0], resets[2]),
            seconds(resets[2], resets[3]),  seconds(resets[3], clickReturned),
            seconds(clickReturned, idle)};
}

double Total(const ApplySplit& split)
{
    return split.toLastRename + split.paneFill + split.beforeReread + split.emptyMask +
        split.reread + split.restOfClick + split.layout;
}

bool BenchApply(const Scratch& scratch, std::size_t count)
{
    const std::string empty = scratch.folder("empty-apply");
    double window = 1e9, engine = 1e9;
    ApplySplit split;
    bool renamedAll = true;
    int paneLines = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The folder made first may get a better place on disk: take turns at that too.
        const std::string suffix = std::to_string(round);
        std::string windowFolder, engineFolder;
        if (round % 2 == 0) {
            windowFolder = scratch.filledFolder("apply-window-" + suffix, count);
            engineFolder = scratch.filledFolder("apply-engine-" + suffix, count);
        } else {
            engineFolder = scratch.filledFolder("apply-engine-" + suffix, count);
            windowFolder = scratch.filledFolder("apply-window-" + suffix, count);
        }
        sync();

        const auto runWindow = [&] {
            const std::unique_ptr<TForm1> form = FreshWindow(empty);
            form->basename->setText(QStringLiteral("Holiday"));
            form->e_appstr->setText(QStringLiteral(" "));
            form->e_start->setPosition(1);
            form->e_step->setPosition(1);
            form->numdigs->setPosition(7);
            form->files->setListFolder(windowFolder);
            SettleList(*form);
            form->btn_selallClick();
            ProcessUntilIdle();
            if (form->files->selectedCount() != static_cast<int>(count))
                throw std::runtime_error("the window did not select every file");

            const ApplySplit timed = TimedApply(*form);
            if (Total(timed) < window) {
                window = Total(timed);
                split = timed;
            }
            paneLines = form->Memo1->blockCount();
            renamedAll = renamedAll && form->files->count() == static_cast<int>(count) &&
                form->files->selectedCount() == 0;
        };
        const auto runEngine = [&] {
            std::vector<CandidateFile> candidates;
            candidates.reserve(count);
            for (tallywise::FileEntry& entry :
                 tallywise::ReadFolderFiles(engineFolder, QStringLiteral("*.*")))
                candidates.push_back({std::move(entry.FullPath), true});
            const Clock::time_point start = Clock::now();
            const tallywise::RenameReport report =
                tallywise::DoRename(HolidayOptions(), candidates, true);
            engine = std::min(engine, SecondsSince(start));
            renamedAll = renamedAll && report.Lines.size() == count + 3;
        };
        // Alternate which goes first, so neither always meets the warmer caches.
        if (round % 2 == 0) {
            runWindow();
            runEngine();
        } else {
            runEngine();
            runWindow();
        }
        renamedAll = renamedAll && CountNamed(windowFolder, "Holiday ") == count &&
            CountNamed(engineFolder, "Holiday ") == count;
        std::filesystem::remove_all(windowFolder);
        std::filesystem::remove_all(engineFolder);
    }

    const double ratio = window / engine;
    std::printf("\napply on %zu selected files, best of %d (seconds, ratio to DoRename)\n", count,
                kRounds);
    PrintRow("DoRename alone", engine, engine);
    PrintRow("btn_applyClick until idle, list re-read", window, engine);
    PrintRow("    to the last rename (candidates, DoRename)", split.toLastRename, engine);
    PrintRow("    report into the pane", split.paneFill, engine);
    PrintRow("    report freed, progress reads again", split.beforeReread, engine);
    PrintRow("    RefreshFiles: empty mask", split.emptyMask, engine);
    PrintRow("    RefreshFiles: folder re-read into the list", split.reread, engine);
    PrintRow("    rest of the click (boxes, progress closed)", split.restOfClick, engine);
    PrintRow("    list layout and paint until idle", split.layout, engine);
    PrintRow("    after the last rename, all of the above", window - split.toLastRename, engine);
    std::printf("  window / DoRename = %.2f  goal <= %.1f: %s\n", ratio, kApplyGoal,
                Verdict(ratio <= kApplyGoal));
    std::printf("  every file renamed on disk by both, list re-read with nothing selected: %s "
                "(pane %d lines)\n",
                renamedAll ? "yes" : "NO", paneLines);
    return renamedAll;
}

bool BenchMemory(const Scratch& scratch, std::size_t count)
{
    const std::string empty = scratch.folder("empty");
    const std::string folder = scratch.filledFolder("memory", count);
    const std::unique_ptr<TForm1> form = FreshWindow(empty);
    ProcessUntilIdle();
    const bool peakReset = ResetPeak();
    const long long idle = StatusBytes("VmRSS:");

    bool listed = false;
    std::string failure;
    try {
        form->files->setListFolder(folder);
        SettleList(*form);
        listed = form->files->count() == static_cast<int>(count);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const long long filled = StatusBytes("VmRSS:");
    const long long peak = StatusBytes("VmHWM:");
    const double perFile = double(filled - idle) / double(count);

    std::printf("\nmemory, %zu files listed in the shown window\n", count);
    std::printf("  resident, idle window:        %12lld bytes\n", idle);
    std::printf("  resident, list filled:        %12lld bytes\n", filled);
    std::printf("  peak while filling (VmHWM):   %12lld bytes%s, %.0f bytes a file above idle\n",
                peak, peakReset ? "" : " (peak not reset)", double(peak - idle) / double(count));
    std::printf("  held above the idle window:   %12.0f bytes a file  goal < %.0f: %s\n", perFile,
                kBytesPerFileGoal, Verdict(perFile < kBytesPerFileGoal));
    std::printf("  listed without failing (count == %zu): %s%s%s\n", count, listed ? "yes" : "NO",
                failure.empty() ? "" : ", ", failure.c_str());
    return listed;
}

// Notes the first paint of a progress window: from then on the user sees it.
class FirstProgressPaint : public QObject {
public:
    FirstProgressPaint() { qApp->installEventFilter(this); }
    ~FirstProgressPaint() override { qApp->removeEventFilter(this); }

    bool painted() const { return m_painted; }
    Clock::time_point at() const { return m_at; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<tallywise::ProgressDialog*>(static_cast<QWidget*>(watched)->window())) {
            m_painted = true;
            m_at = Clock::now();
        }
        return false;
    }

private:
    bool m_painted = false;
    Clock::time_point m_at;
};

// Acts on the progress window once it has been painted, as a user would: events pass only
// while it is up, so each pass of the event loop looks again until it has, or until stop.
class ActOncePainted : public QObject {
public:
    explicit ActOncePainted(std::function<void(tallywise::ProgressDialog*)> act)
        : m_act(std::move(act))
    {
        QTimer::singleShot(0, this, [this] { look(); });
    }

    const FirstProgressPaint& paint() const { return m_paint; }
    bool acted() const { return m_acted; }
    void stop() { m_running = false; }

private:
    void look()
    {
        if (!m_running)
            return;
        auto* dialog = qobject_cast<tallywise::ProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || !m_paint.painted()) {
            QTimer::singleShot(0, this, [this] { look(); });
            return;
        }
        m_acted = true;
        m_act(dialog);
    }

    std::function<void(tallywise::ProgressDialog*)> m_act;
    FirstProgressPaint m_paint;
    bool m_running = true;
    bool m_acted = false;
};

bool BenchCancel(const Scratch& scratch, std::size_t count)
{
    const std::string empty = scratch.folder("empty-cancel");
    double worstShow = 0, worstCancel = 0;
    bool sound = true;
    std::size_t stoppedAfter = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = scratch.filledFolder("cancel-" + std::to_string(round), count);
        sync();
        const std::unique_ptr<TForm1> form = FreshWindow(empty);
        form->basename->setText(QStringLiteral("Holiday"));
        form->numdigs->setPosition(7);
        form->e_start->setPosition(1);
        form->files->setListFolder(folder);
        SettleList(*form);
        form->btn_selallClick();
        // As a user would: look at the preview first, which Apply then clears from the pane.
        form->btn_prevClick();
        ProcessUntilIdle();

        // Its Cancel button, pressed once the progress window has been painted.
        Clock::time_point canceledAt;
        ActOncePainted cancel([&canceledAt](tallywise::ProgressDialog* dialog) {
            canceledAt = Clock::now();
            dialog->findChild<QPushButton*>()->click();
        });
        const FirstProgressPaint& paint = cancel.paint();
        const Clock::time_point start = Clock::now();
        form->btn_applyClick();
        cancel.stop();
        SettleList(*form);
        const Clock::time_point idle = Clock::now();

        const std::size_t renamed = CountNamed(folder, "Holiday ");
        const bool stopped = paint.painted() && renamed > 0 && renamed < count &&
            renamed + CountNamed(folder, "IMG_") == count &&
            form->files->count() == static_cast<int>(count) &&
            form->Memo1->blockCount() == static_cast<int>(renamed + 3);
        sound = sound && stopped;
        if (stopped) {
            worstShow =
                std::max(worstShow, std::chrono::duration<double>(paint.at() - start).count());
            worstCancel =
                std::max(worstCancel, std::chrono::duration<double>(idle - canceledAt).count());
            stoppedAfter = renamed;
        }
        std::filesystem::remove_all(folder);
    }

    std::printf("\ncancel an Apply of %zu selected files, worst of %d (seconds)\n", count, kRounds);
    std::printf("  %-46s %10.4f  goal < %.1f: %s\n",
                "btn_applyClick to the progress window painted", worstShow, kShowGoal,
                Verdict(worstShow < kShowGoal));
    std::printf("  %-46s %10.4f  goal < %.1f: %s\n", "Cancel to idle, list re-read and laid out",
                worstCancel, kCancelGoal, Verdict(worstCancel < kCancelGoal));
    std::printf("  stopped part-way every round, each file once under its old or new name, pane "
                "and list as the report says: %s (last stop after %zu files)\n",
                sound ? "yes" : "NO", stoppedAfter);
    return sound;
}

bool BenchUndo(const Scratch& scratch, std::size_t count)
{
    const std::string empty = scratch.folder("empty-undo");
    double bestApply = 1e9, bestUndo = 1e9;
    bool whole = true, stoppedSound = true;
    std::size_t stoppedAfter = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = scratch.filledFolder("undo-" + std::to_string(round), count);
        sync();
        const std::unique_ptr<TForm1> form = FreshWindow(empty);
        form->basename->setText(QStringLiteral("Holiday"));
        form->numdigs->setPosition(7);
        form->files->setListFolder(folder);
        SettleList(*form);
        const auto lastLine = [&form] { return form->Memo1->document()->lastBlock().text(); };
        const auto backCount = [&] { return CountNamed(folder, "IMG_"); };

        form->btn_selallClick();
        Clock::time_point start = Clock::now();
        form->btn_applyClick();
        SettleList(*form);
        bestApply = std::min(bestApply, SecondsSince(start));
        whole = whole && CountNamed(folder, "Holiday ") == count;
        start = Clock::now();
        form->commands()->undo();
        SettleList(*form);
        bestUndo = std::min(bestUndo, SecondsSince(start));
        whole = whole && backCount() == count &&
            lastLine() == QStringLiteral("%1 file(s) renamed back.").arg(count) &&
            form->files->count() == static_cast<int>(count) && form->files->selectedCount() == 0;

        // Esc part way: each file once under one of its names, the pane telling those
        // renamed back, and the rest still undoable.
        form->btn_selallClick();
        form->btn_applyClick();
        SettleList(*form);
        std::size_t back = 0;
        {
            ActOncePainted esc([](tallywise::ProgressDialog* dialog) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(dialog, &press);
            });
            form->commands()->undo();
            esc.stop();
            SettleList(*form);
            back = backCount();
            stoppedSound = stoppedSound && esc.acted() && back > 0 && back < count &&
                back + CountNamed(folder, "Holiday ") == count &&
                form->Memo1->blockCount() == static_cast<int>(back + 2) &&
                lastLine() == QStringLiteral("%1 file(s) renamed back.").arg(back);
        }
        form->commands()->undo();
        SettleList(*form);
        stoppedSound = stoppedSound && backCount() == count &&
            lastLine() == QStringLiteral("%1 file(s) renamed back.").arg(count - back);
        stoppedAfter = back;
        std::filesystem::remove_all(folder);
    }

    std::printf("\nundo an Apply of %zu selected files, best of %d (seconds, ratio to the Apply)\n",
                count, kRounds);
    PrintRow("Apply, click to idle with the list re-read", bestApply, bestApply);
    PrintRow("undo (Ctrl+Z), to idle with the list re-read", bestUndo, bestApply);
    std::printf("  every file back under its old name, pane and list as the report says: %s\n",
                whole ? "yes" : "NO");
    std::printf("  Esc part way every round, each file once under one of its names, the rest "
                "undone by the next Ctrl+Z: %s (last stop after %zu files)\n",
                stoppedSound ? "yes" : "NO", stoppedAfter);
    return whole && stoppedSound;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool BenchNewNames(const Scratch& scratch, std::size_t count)
{
    constexpr int kChanges = 21;
    const std::string empty = scratch.folder("empty");
    const std::string folder = scratch.filledFolder("new-names", count);
    const std::unique_ptr<TForm1> form = FreshWindow(empty);
    form->files->setListFolder(folder);
    SettleList(*form);
    form->btn_selallClick();
    SettleList(*form);
    const QAbstractItemModel* model = form->files->model();
    // The pause ends where the list takes the options, which it tells by a change of the
    // column; the rows in sight are then made as the list paints them, at once here. Later
    // changes of the column are the marks forecast.
    bool changed = false;
    Clock::time_point paused;
    Clock::time_point named;
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&] {
        if (changed)
            return;
        changed = true;
        paused = Clock::now();
        form->files->viewport()->repaint();
        named = Clock::now();
    });

    std::vector<double> previews;
    for (int round = 0; round < 5; ++round) {
        const Clock::time_point start = Clock::now();
        form->btn_prevClick();
        ProcessUntilIdle();
        previews.push_back(SecondsSince(start));
    }

    bool shown = true;
    std::printf("\nnew names of %zu selected files after a change of the base name, %d changes "
                "(seconds)\n",
                count, kChanges);
    std::printf("  Preview from the window until idle, median of 5  %10.4f\n", Median(previews));
    for (const bool atEnd : {false, true}) {
        if (atEnd)
            form->files->scrollToBottom();
        else
            form->files->scrollToTop();
        SettleList(*form);
        std::vector<double> afterPause;
        std::vector<double> names;
        std::vector<double> marks;
        double longestPass = 0;
        for (int change = 0; change < kChanges; ++change) {
            const QString base = QStringLiteral("Holiday%1").arg(change);
            changed = false;
            const Clock::time_point start = Clock::now();
            form->basename->setText(base);
            while (!changed)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            afterPause.push_back(std::chrono::duration<double>(named - paused).count());
            names.push_back(std::chrono::duration<double>(named - start).count());
            const QModelIndex row = form->files->indexAt(QPoint(1, 1));
            shown = shown &&
                model->index(row.row(), 1).data().toString().startsWith(base + QLatin1Char(' '));
            // The forecast of the rows above those in sight runs in slices while the window
            // is idle; their marks show when it is done. The longest pass of the loop is the
            // longest that a key pressed meanwhile waits.
            QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
            for (bool busy = true; busy;) {
                const Clock::time_point pass = Clock::now();
                busy = dispatcher->processEvents(QEventLoop::AllEvents);
                longestPass = std::max(longestPass, SecondsSince(pass));
            }
            form->files->viewport()->repaint();
            marks.push_back(SecondsSince(start));
        }
        const double preview = Median(previews);
        const auto worst = [](const std::vector<double>& values) {
            return *std::max_element(values.begin(), values.end());
        };
        std::printf("  list at its %s: names after the pause median %.4f, worst %.4f; names in "
                    "all median %.4f, worst %.4f; marks in all median %.4f, worst %.4f; worst "
                    "marks / Preview %.2f; longest the window is busy meanwhile %.4f\n",
                    atEnd ? "end" : "top", Median(afterPause), worst(afterPause), Median(names),
                    worst(names), Median(marks), worst(marks), worst(marks) / preview, longestPass);
    }
    std::printf("  the rows in sight show the new names: %s\n", shown ? "yes" : "NO");
    return shown;
}

int Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [N]\n       %s --memory N\n       %s --cancel N\n       %s --undo N\n"
                 "       %s --new-names N\n",
                 program, program, program, program, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        QApplication application(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        const bool memory = arguments.size() > 1 && arguments[1] == QLatin1String("--memory");
        const bool cancel = arguments.size() > 1 && arguments[1] == QLatin1String("--cancel");
        const bool undo = arguments.size() > 1 && arguments[1] == QLatin1String("--undo");
        const bool newNames = arguments.size() > 1 && arguments[1] == QLatin1String("--new-names");
        const int countAt = memory || cancel || undo || newNames ? 2 : 1;
        std::size_t count = memory || cancel || undo || newNames ? 0 : 100000;
        if (arguments.size() > countAt + 1)
            return Usage(argv[0]);
        if (arguments.size() > countAt) {
            bool ok = false;
            count = arguments[countAt].toULongLong(&ok);
            if (!ok)
                count = 0;
        }
        if (count == 0 || count > 2000000000)
            return Usage(argv[0]);

        const Scratch scratch;
        std::printf("window_bench: %zu files under %s, platform %s\n", count,
                    scratch.root().c_str(), QGuiApplication::platformName().toUtf8().constData());
        std::fflush(stdout);
        bool checked = true;
        if (memory) {
            checked = BenchMemory(scratch, count);
        } else if (cancel) {
            checked = BenchCancel(scratch, count);
        } else if (undo) {
            checked = BenchUndo(scratch, count);
        } else if (newNames) {
            checked = BenchNewNames(scratch, count);
        } else {
            checked = BenchListing(scratch, count);
            checked = BenchApply(scratch, count) && checked;
        }
        return checked ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_bench: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "window_bench: unknown error\n");
    }
    return 3;
}
