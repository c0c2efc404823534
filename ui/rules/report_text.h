#pragma once

#include "engine/report_lines.h"

#include <QString>

namespace tallywise {

// The lines as one text of exactly as many lines, joined by line feeds, each decoded and
// made OneLineText.
QString OneLinePerLine(const ReportLines& lines);

}  // namespace tallywise
