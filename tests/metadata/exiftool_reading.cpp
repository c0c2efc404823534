#include "tests/metadata/exiftool_reading.h"

#include "metadata/date_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tallywise::test {

namespace {

// The value of "key" in exiftool's JSON, a text or a number; empty where it is missing.
std::string JsonValue(const std::string& json, const std::string& key)
{
    const std::string quoted = "\"" + key + "\": ";
    const std::size_t at = json.find(quoted);
    if (at == std::string::npos)
        return {};
    std::size_t start = at + quoted.size();
    if (start < json.size() && json[start] == '"') {
        ++start;
        return json.substr(start, json.find('"', start) - start);
    }
    return json.substr(start, json.find_first_of(",\n}", start) - start);
}

// exiftool's date "YYYY:MM:DD HH:MM:SS", with ".fff" and a zone where XMP gives them.
std::optional<RecordedDate> ExiftoolDateText(std::string text, DateOrigin origin)
{
    if (text.size() < 10)
        return std::nullopt;
    text[4] = text[7] = '-';
    if (text.size() > 10)
        text[10] = 'T';
    auto date = XmpDateTime(text);
    if (date)
        date->Origin = origin;
    return date;
}

}  // namespace

bool HasProgram(const std::string& name)
{
    return RunShell("command -v '" + name + "' >/dev/null 2>&1");
}

bool RunShell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::optional<RecordedDate> ExiftoolDate(const std::string& path)
{
    const std::string command = "exiftool -j -n -G0 -DateTimeOriginal -SubSecTimeOriginal "
                                "-OffsetTimeOriginal -CreateDate -DateCreated '" +
        path + "' 2>/dev/null";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string json;
    std::array<char, 4096> chunk{};
    for (std::size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;)
        json.append(chunk.data(), read);

    if (auto exif = ExiftoolDateText(JsonValue(json, "EXIF:DateTimeOriginal"), DateOrigin::Exif)) {
        exif->Microsecond = SubSecondMicroseconds(JsonValue(json, "EXIF:SubSecTimeOriginal"));
        exif->OffsetMinutes = OffsetMinutesOf(JsonValue(json, "EXIF:OffsetTimeOriginal"));
        return exif;
    }
    for (const char* key : {"XMP:DateTimeOriginal", "XMP:DateCreated", "XMP:CreateDate"})
        if (auto xmp = ExiftoolDateText(JsonValue(json, key), DateOrigin::Xmp))
            return xmp;
    auto created =
        ExiftoolDateText(JsonValue(json, "QuickTime:CreateDate"), DateOrigin::MediaCreation);
    if (created)
        created->OffsetMinutes = 0;
    return created;
}

}  // namespace tallywise::test
