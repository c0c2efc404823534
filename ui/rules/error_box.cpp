/*
 * Prepares the application's title and the texts of the error box. A message gets its full stop
 * while still bytes, is decoded, has its format characters marked, and last gets break chances in
 * its long runs. WithoutBreakChances takes these out again.
 */
#include "ui/rules/error_box.h"

#include "engine/path_parts.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace tallywise {

QString ApplicationTitle(const std::string& programPath)
{
    std::string_view name = NamePart(programPath, HostPathStyle());
    name = name.substr(0, name.find('.'));
    const QString decoded = DecodedText(name);
    if (decoded.isEmpty())
        return decoded;
    return decoded.left(1) + decoded.mid(1).toLower();
}

std::string ErrorBoxText(const std::string& message)
{
    // The cast matters where char is signed: a byte from 128 on would be negative there and get no
    // full stop. "failed" gains one; a message ending in ")" (41, below 46) stays.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

QString ShownErrorBoxText(const std::string& message)
{
    // The chances go in last: U+200B is itself a format character, which the marking step would
    // otherwise meet.
    return LongRunsBreakable(FormatCharactersMarked(DecodedText(ErrorBoxText(message))));
}

QString LongRunsBreakable(const QString& text)
{
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype runEnd = start;
        while (runEnd < text.size() && !text[runEnd].isSpace())
            ++runEnd;
        const QStringView run = QStringView(text).sliced(start, runEnd - start);
        if (run.size() <= kLongestUnbrokenRun) {
            broken += run;
        } else {
            // Walks the run a cluster at a time, counting clusters since the last chance.
            int sinceChance = 0;
            clusters.setPosition(start);
            for (qsizetype at = start; at < runEnd;) {
                const qsizetype next = std::min(clusters.toNextBoundary(), runEnd);
                const QStringView cluster = QStringView(text).sliced(at, next - at);
                const bool separator = cluster == u"/" || cluster == u"\\";
                // The chance waits for a 41st cluster, so a run's end gets none: 45 letters split
                // into 40 and 5. A separator in that place stays with the text before it and,
                // unless it ends the run, gets its chance after it.
                if (sinceChance == kLongestUnbrokenRun && !separator) {
                    broken += QChar(kBreakChance);
                    sinceChance = 0;
                }
                broken += cluster;
                ++sinceChance;
                if (separator && next < runEnd) {
                    broken += QChar(kBreakChance);
                    sinceChance = 0;
                }
                at = next;
            }
        }
        for (start = runEnd; start < text.size() && text[start].isSpace(); ++start)
            broken += text[start];
    }
    return broken;
}

QString WithoutBreakChances(QString text)
{
    return text.remove(QChar(kBreakChance));
}

}  // namespace tallywise
