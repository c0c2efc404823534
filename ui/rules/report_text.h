#pragma once

#include "engine/rename_report.h"

#include <QString>

namespace tallywise {

// The lines as one text of exactly as many lines, joined by line feeds, each decoded and
// made OneLineText.
QString OneLinePerLine(const ReportLines& lines);

}  // namespace tallywise
