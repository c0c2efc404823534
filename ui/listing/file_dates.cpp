#include "ui/listing/file_dates.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace tallywise {

std::optional<FileDate> ModifiedDater::dateOf(const FileEntry& entry) const
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(entry.FullPath, error);
    if (error)
        return std::nullopt;
    const auto moment = std::chrono::file_clock::to_sys(modified);
    return FileDate{
        std::chrono::duration_cast<std::chrono::microseconds>(moment.time_since_epoch()).count(),
        "modified"};
}

std::vector<std::optional<FileDate>> DateEntries(const std::vector<FileEntry>& entries,
                                                 const Dater& dater, const std::atomic<bool>& stop,
                                                 std::atomic<std::size_t>& done)
{
    std::vector<std::optional<FileDate>> dates;
    dates.reserve(entries.size());
    for (const FileEntry& entry : entries) {
        if (stop.load(std::memory_order_relaxed))
            break;
        dates.push_back(dater.dateOf(entry));
        done.store(dates.size(), std::memory_order_relaxed);
    }
    return dates;
}

QString ShownDate(const std::optional<FileDate>& date, const QLocale& locale)
{
    if (!date)
        return QStringLiteral("no date");
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(date->moment / 1000, QTimeZone::systemTimeZone());
    // Shots a second apart must read apart: the short time format has no seconds.
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1String("ss")))
        timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return QStringLiteral("%1 %2, %3")
        .arg(locale.toString(moment.date(), QLocale::ShortFormat),
             locale.toString(moment.time(), timeFormat), QLatin1String(date->origin));
}

}  // namespace tallywise
