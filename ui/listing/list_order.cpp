#include "ui/listing/list_order.h"

#include "engine/companions.h"
#include "ui/listing/collation_locale.h"
#include "ui/listing/taken_dates.h"
#include "ui/rules/name_encoding.h"

#include <QString>

#include <algorithm>
#include <numeric>

namespace tallywise {
namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The run of text from start that is digits, or none of them, as text[start] is.
qsizetype RunEnd(QStringView text, qsizetype start)
{
    const bool digits = IsDigit(text[start]);
    qsizetype end = start;
    while (end < text.size() && IsDigit(text[end]) == digits)
        ++end;
    return end;
}

std::vector<std::uint32_t> Indices(std::size_t count)
{
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    return order;
}

}  // namespace

bool IsDateOrder(ListOrder order)
{
    return order == ListOrder::DateTaken || order == ListOrder::DateModified;
}

std::unique_ptr<Dater> DaterFor(ListOrder order, const std::vector<FileEntry>& entries)
{
    if (order == ListOrder::DateTaken)
        return std::make_unique<TakenDater>(entries);
    if (order == ListOrder::DateModified)
        return std::make_unique<ModifiedDater>();
    return nullptr;
}

int CompareNumbersByValue(QStringView a, QStringView b, const QCollator& collator)
{
    qsizetype i = 0;
    qsizetype j = 0;
    int zeros = 0;  // the first difference in leading zeros, which counts only at the end
    while (i < a.size() && j < b.size()) {
        const qsizetype aEnd = RunEnd(a, i);
        const qsizetype bEnd = RunEnd(b, j);
        QStringView aRun = a.mid(i, aEnd - i);
        QStringView bRun = b.mid(j, bEnd - j);
        if (IsDigit(aRun.front()) && IsDigit(bRun.front())) {
            const qsizetype aLength = aRun.size();
            const qsizetype bLength = bRun.size();
            while (aRun.size() > 1 && aRun.front() == QLatin1Char('0'))
                aRun = aRun.mid(1);
            while (bRun.size() > 1 && bRun.front() == QLatin1Char('0'))
                bRun = bRun.mid(1);
            if (aRun.size() != bRun.size())
                return aRun.size() < bRun.size() ? -1 : 1;
            if (const int digits = aRun.compare(bRun); digits != 0)
                return digits;
            if (zeros == 0 && aLength != bLength)
                zeros = aLength < bLength ? -1 : 1;
        } else if (const int text = collator.compare(aRun, bRun); text != 0) {
            return text;
        }
        i = aEnd;
        j = bEnd;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return zeros;
}

std::vector<std::uint32_t> NumbersByValueOrder(const std::vector<FileEntry>& entries)
{
    QCollator collator(CollationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QString> names;
    names.reserve(entries.size());
    for (const FileEntry& entry : entries)
        names.push_back(DecodedText(entry.ShownName));
    std::vector<std::uint32_t> order = Indices(entries.size());
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        return CompareNumbersByValue(names[x], names[y], collator) < 0;
    });
    return order;
}

std::vector<std::uint32_t> DateOrder(const std::vector<std::optional<FileDate>>& dates)
{
    std::vector<std::uint32_t> order = Indices(dates.size());
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        if (!dates[x] || !dates[y])
            return dates[x].has_value() && !dates[y].has_value();
        return dates[x]->moment < dates[y]->moment;
    });
    return order;
}

std::vector<std::uint32_t> DateOrder(const std::vector<std::optional<FileDate>>& dates,
                                     const std::vector<std::size_t>& sidecars)
{
    std::vector<bool> besidePhoto(dates.size());
    for (const std::size_t sidecar : sidecars) {
        if (sidecar != CompanionPlace::kNone)
            besidePhoto[sidecar] = true;
    }
    std::vector<std::uint32_t> order;
    order.reserve(dates.size());
    std::vector<bool> placed(dates.size());
    const std::vector<std::uint32_t> byDate = DateOrder(dates);
    for (std::size_t at = 0; at < byDate.size(); ++at) {
        const std::uint32_t entry = byDate[at];
        if (besidePhoto[entry])
            continue;
        order.push_back(entry);
        const std::size_t sidecar = sidecars[entry];
        if (sidecar == CompanionPlace::kNone || placed[sidecar])
            continue;
        // The next photo to be placed shares it (IMG_0035.CR2, IMG_0035.JPG): after that one.
        std::size_t next = at + 1;
        while (next < byDate.size() && besidePhoto[byDate[next]])
            ++next;
        if (next < byDate.size() && sidecars[byDate[next]] == sidecar)
            continue;
        order.push_back(static_cast<std::uint32_t>(sidecar));
        placed[sidecar] = true;
    }
    return order;
}

}  // namespace tallywise
