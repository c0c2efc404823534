#pragma once

#include "engine/rename_progress.h"
#include "ui/pane/pane_document_builder.h"

#include <QString>

#include <cstddef>

class QPlainTextEdit;

namespace tallywise {

struct RenameReport;

// Replaces the pane's whole text with text.
void ShowPaneText(QPlainTextEdit* pane, const QString& text);

// The progress of a DoRename run whose report the pane is to show: it asks progress
// whether to go on, and starts on the pane's new text with the lines the run hands over,
// so that a long report shows soon after the run ends.
class ReportPaneFill : public RenameProgress {
public:
    ReportPaneFill(QPlainTextEdit* pane, RenameProgress& progress);

    bool Continue(std::size_t done, std::size_t total) override;
    void LinesMade(const ReportLines& lines) override;

    // Replaces the pane's whole text with the report's lines, one a line, and sets the
    // lines of refused renames apart in colour: dark red text on a pale red line. The
    // report is the one whose lines the run handed over, complete or cut short by a failure.
    void show(const RenameReport& report);

private:
    // Hands the builder the lines after those it has.
    void addFrom(const ReportLines& lines);

    QPlainTextEdit* m_pane;
    RenameProgress& m_progress;
    PaneDocumentBuilder m_builder;
    std::size_t m_linesAdded = 0;
};

}  // namespace tallywise
