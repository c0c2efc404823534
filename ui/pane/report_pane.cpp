#include "ui/pane/report_pane.h"

#include "engine/rename_engine.h"
#include "ui/pane/line_marks.h"
#include "ui/rules/report_text.h"

#include <QAccessible>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string>

namespace tallywise {

namespace {

// Follows the count of the report's lines that memory could not hold.
constexpr char kLeftOutLines[] = " more line(s) not shown: not enough memory.";

// A document that no view lays out while it fills and that keeps no undo history: a
// report of 100,000 lines then shows in half the time.
QTextDocument* NewPaneDocument(QPlainTextEdit* pane, const QString& text)
{
    auto* document = new QTextDocument(pane);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(pane->font());
    document->setPlainText(text);
    return document;
}

// The report's last lines, its counts, shown after the first shown lines of a report that
// memory could not hold whole, with a line that tells how many are left out between.
void AppendEnd(QTextDocument* document, const ReportLines& lines, std::size_t shown)
{
    const std::size_t end = std::min<std::size_t>(lines.size() - shown, 3);
    const std::size_t leftOut = lines.size() - shown - end;
    ReportLines tail;
    if (leftOut > 0)
        tail.push_back(std::to_string(leftOut) + kLeftOutLines);
    tail.Append(lines, lines.size() - end, lines.size());
    QString text = OneLinePerLine(tail);
    if (shown > 0)
        text.prepend(QLatin1Char('\n'));
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Marks the given lines among the first shown of the report in the colours given.
void MarkLines(QTextDocument* document, const std::vector<std::size_t>& lines, std::size_t shown,
               const LineMark& mark)
{
    QTextBlockFormat line;
    line.setBackground(mark.background);
    QTextCharFormat text;
    text.setForeground(mark.text);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const std::size_t number : lines) {
        if (number >= shown)
            break;
        const QTextBlock block = document->findBlockByNumber(static_cast<int>(number));
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(line);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(text);
    }
    cursor.endEditBlock();
}

// The pane reports the edits made in the document it shows, and a new document comes filled:
// the change is announced here as one edit of the whole text, or a screen reader would hear
// nothing of a new report.
void AnnounceReplacement(QPlainTextEdit* pane, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty() && newText.isEmpty())
        return;
    if (oldText.isEmpty()) {
        QAccessibleTextInsertEvent inserted(pane, 0, newText);
        QAccessible::updateAccessibility(&inserted);
    } else if (newText.isEmpty()) {
        QAccessibleTextRemoveEvent removed(pane, 0, oldText);
        QAccessible::updateAccessibility(&removed);
    } else {
        QAccessibleTextUpdateEvent replaced(pane, 0, oldText, newText);
        QAccessible::updateAccessibility(&replaced);
    }
}

// The pane owns the documents given to it here; the one it shows no more goes, or every
// report would stay in memory until the window closes.
void ReplaceDocument(QPlainTextEdit* pane, QTextDocument* document)
{
    // The pane's own first document belongs to it and goes with setDocument.
    QTextDocument* old = pane->document();
    const bool ours = old->parent() == pane;
    // The texts are read only while assistive technology listens: a report can be long.
    const bool announce = QAccessible::isActive();
    const QString oldText = announce ? old->toPlainText() : QString();
    pane->setDocument(document);
    if (ours)
        delete old;
    if (announce)
        AnnounceReplacement(pane, oldText, document->toPlainText());
}

}  // namespace

void ShowPaneText(QPlainTextEdit* pane, const QString& text)
{
    ReplaceDocument(pane, NewPaneDocument(pane, text));
}

ReportPaneFill::ReportPaneFill(QPlainTextEdit* pane, RenameProgress& progress)
    : m_pane(pane), m_progress(progress), m_builder(pane->font())
{
}

bool ReportPaneFill::Continue(std::size_t done, std::size_t total)
{
    return m_progress.Continue(done, total);
}

void ReportPaneFill::LinesMade(const ReportLines& lines)
{
    if (m_builder.wantsLines())
        addFrom(lines);
}

void ReportPaneFill::addFrom(const ReportLines& lines)
{
    m_builder.add(lines, m_linesAdded);
    m_linesAdded = lines.size();
}

void ReportPaneFill::show(const RenameReport& report)
{
    addFrom(report.Lines);
    QTextDocument* document = m_builder.finish();
    document->setParent(m_pane);
    const std::size_t shown = m_builder.linesInDocument();
    if (shown < report.Lines.size())
        AppendEnd(document, report.Lines, shown);
    // A refusal in red, a rename only Apply can tell in amber, in the pane's colour scheme.
    MarkLines(document, report.RefusedLines, shown, RefusedMark(m_pane->palette()));
    MarkLines(document, report.UncertainLines, shown, UncertainMark(m_pane->palette()));
    ReplaceDocument(m_pane, document);
}

}  // namespace tallywise
