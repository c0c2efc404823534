#pragma once

#include <QString>

class QPlainTextEdit;

namespace tallywise {

struct RenameReport;

// Replaces the pane's whole text with text.
void ShowPaneText(QPlainTextEdit* pane, const QString& text);

// Replaces the pane's whole text with the report's lines, one a line, and sets the lines
// of refused renames apart in colour: dark red text on a pale red line.
void ShowReport(QPlainTextEdit* pane, const RenameReport& report);

}  // namespace tallywise
