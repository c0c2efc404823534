#include "ui/pane/pane_document_builder.h"

#include "ui/rules/report_text.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace tallywise {

namespace {

// Lines go in by the thousand: each insertion costs the document a pass of its own.
constexpr std::size_t kLinesPerInsertion = 1024;

// What the document leaves the rest of the program. A text document does not survive
// running out of memory (it writes through the null pointer a failed allocation gives), and a
// report of 100,000 lines takes some 60 MB: lines go in only while this much more could be had.
constexpr std::size_t kMemoryLeftFree = std::size_t{32} << 20;
// Looking costs a system call or two, some 0.1 ms here; between two looks the document grows
// by some 5 MB, well within what is left free.
constexpr std::size_t kLinesPerMemoryLook = 8 * kLinesPerInsertion;

bool MemoryLeftFree()
{
    // Called as a function, the allocation is made, not left out as an unused one may be.
    void* room = ::operator new(kMemoryLeftFree, std::nothrow);
    ::operator delete(room);
    return room != nullptr;
}

}  // namespace

PaneDocumentBuilder::PaneDocumentBuilder(const QFont& font)
    : m_font(font), m_caller(QThread::currentThread()),
      m_thread(QThread::create([this] { build(); }))
{
    m_thread->start();  // once the rest is set
}

PaneDocumentBuilder::~PaneDocumentBuilder()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread->wait();
    delete m_document;
}

void PaneDocumentBuilder::add(const ReportLines& lines, std::size_t from)
{
    bool enough = false;
    {
        const std::lock_guard lock(m_mutex);
        m_pending.Append(lines, from, lines.size());
        enough = m_pending.size() >= kLinesPerInsertion;
    }
    if (enough)
        m_changed.notify_all();
}

bool PaneDocumentBuilder::wantsLines()
{
    const std::lock_guard lock(m_mutex);
    return m_pending.size() < kLinesPerInsertion;
}

QTextDocument* PaneDocumentBuilder::finish()
{
    std::unique_lock lock(m_mutex);
    m_finishing = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_built; });
    if (m_failure)
        std::rethrow_exception(m_failure);
    // The layout measures text with fonts, which belong to the thread that uses them.
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
    return std::exchange(m_document, nullptr);
}

void PaneDocumentBuilder::build()
{
    // Made, filled and, when stopped, deleted on this thread; handed over only when done.
    // It has no layout here, so that nothing measures text with this thread's fonts.
    std::unique_ptr<QTextDocument> document;
    std::unique_lock lock(m_mutex, std::defer_lock);
    try {
        document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(false);
        document->setDefaultFont(m_font);
        bool first = true;
        std::size_t linesSinceLook = kLinesPerMemoryLook;
        lock.lock();
        for (;;) {
            m_changed.wait(lock, [this] {
                return m_stopping || m_finishing || m_pending.size() >= kLinesPerInsertion;
            });
            if (m_stopping)
                return;
            const bool last = m_finishing;
            const ReportLines lines = std::exchange(m_pending, {});
            lock.unlock();
            // A run's last lines come all at once; they go in a batch at a time too, so
            // that memory is looked at as they go.
            for (std::size_t from = 0; from < lines.size() && !m_cut; from += kLinesPerInsertion) {
                if (linesSinceLook >= kLinesPerMemoryLook) {
                    if (!MemoryLeftFree()) {
                        m_cut = true;  // the lines from here on are not shown
                        break;
                    }
                    linesSinceLook = 0;
                }
                ReportLines batch;
                const std::size_t to = std::min(from + kLinesPerInsertion, lines.size());
                batch.Append(lines, from, to);
                append(document.get(), batch, first);
                first = false;
                m_linesInDocument += to - from;
                linesSinceLook += to - from;
            }
            lock.lock();
            if (last && m_pending.empty())
                break;
        }
        document->moveToThread(m_caller);
        m_document = document.release();
    } catch (...) {
        if (!lock.owns_lock())
            lock.lock();
        m_failure = std::current_exception();
    }
    m_built = true;
    lock.unlock();
    m_changed.notify_all();
}

void PaneDocumentBuilder::append(QTextDocument* document, const ReportLines& lines, bool first)
{
    QString text = OneLinePerLine(lines);
    if (!first)
        text.prepend(QLatin1Char('\n'));
    const int firstNewBlock = document->blockCount() - (first ? 1 : 0);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    // A pane that takes a document gives each of its blocks an empty text layout, which it
    // makes where a block has none: made here, they cost the window's thread nothing.
    for (QTextBlock block = document->findBlockByNumber(firstNewBlock); block.isValid();
         block = block.next())
        block.layout();
}

}  // namespace tallywise
