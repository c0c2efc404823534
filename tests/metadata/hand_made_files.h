#pragma once

#include "metadata/date_taken.h"

#include <ostream>
#include <string>
#include <vector>

namespace tallywise::test {

// A file of a format no tool here writes (the raws, CR3), or a HEIF laid out otherwise than
// heif-enc lays it, made byte by byte with the date it holds.
struct HandMadeFile {
    std::string name;  // the row's name
    std::string extension;  // what exiftool tells the format by, beside the bytes
    std::string bytes;
    std::optional<RecordedDate> written;
    bool exiftoolReads;  // whether exiftool finds the date there too (it asks more of some raws)
};

const std::vector<HandMadeFile>& HandMadeFiles();

// How GoogleTest names a row in a failure.
inline void PrintTo(const HandMadeFile& row, std::ostream* out)
{
    *out << row.name;
}

}  // namespace tallywise::test
