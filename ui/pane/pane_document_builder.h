#pragma once

#include "engine/rename_report.h"

#include <QFont>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

class QTextDocument;
class QThread;

namespace tallywise {

// Builds a document for the result pane on a second thread from lines handed over while
// they are still being made: a text document takes microseconds a line, so a long report
// built after its run would keep the window waiting about half as long again as the run.
// Each line is decoded and shown on one line of its own (OneLinePerLine).
class PaneDocumentBuilder {
public:
    // A document in font, for the pane that the calling thread shows.
    explicit PaneDocumentBuilder(const QFont& font);
    // Stops the second thread and drops the document when finish did not take it.
    ~PaneDocumentBuilder();
    PaneDocumentBuilder(const PaneDocumentBuilder&) = delete;
    PaneDocumentBuilder& operator=(const PaneDocumentBuilder&) = delete;

    // Adds lines [from, end) of lines after those added before.
    void add(const ReportLines& lines, std::size_t from);
    // Whether the second thread waits for lines: while it is still busy with a batch, the
    // lines stay with their maker instead of piling up here in a second copy.
    bool wantsLines();
    // Waits until every line added is in the document and gives the document, owned by the
    // caller and belonging to the calling thread. Rethrows what the building threw. When
    // memory ran short, the document holds only the lines added before (linesInDocument).
    QTextDocument* finish();
    // How many of the lines added the document holds, once finished.
    std::size_t linesInDocument() const { return m_linesInDocument; }

private:
    void build();
    // Adds lines to the end of document, which holds no line yet when first.
    static void append(QTextDocument* document, const ReportLines& lines, bool first);

    const QFont m_font;
    QThread* const m_caller;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    ReportLines m_pending;  // added, not yet in the document
    bool m_finishing = false;
    bool m_stopping = false;
    bool m_built = false;
    // Written by the second thread until m_built, then read by the caller.
    bool m_cut = false;  // memory ran short: no more lines go in
    std::size_t m_linesInDocument = 0;
    QTextDocument* m_document = nullptr;  // once built
    std::exception_ptr m_failure;
    // A thread of Qt's own, which Qt never has to adopt: on Windows an adopted thread is
    // watched by one more thread of Qt's, which could crash as the program ended.
    std::unique_ptr<QThread> m_thread;
};

}  // namespace tallywise
