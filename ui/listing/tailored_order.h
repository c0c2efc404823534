#pragma once

#include "ui/listing/name_order.h"

#include <QLocale>

#include <cstdint>
#include <vector>

namespace tallywise {

// The indices of names in ascending order of their shown text under the collator of
// locale (any locale but C), case ignored, as QCollator with Qt::CaseInsensitive orders
// them; names it finds equal follow their bytes. Built either on ICU's sort keys, where
// Qt's collator is ICU's, or on QCollatorSortKey.
std::vector<std::uint32_t> TailoredOrder(const NameTable& names, const QLocale& locale);

}  // namespace tallywise
