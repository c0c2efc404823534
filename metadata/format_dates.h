#pragma once

#include "metadata/date_taken.h"

#include <optional>

namespace tallywise {

class ByteSource;

// The date taken in one format's bytes, each told by DateTakenIn from the first bytes.
// Every reader reads only within source and walks a bounded number of entries, boxes or
// chunks, so a malformed or truncated file gives nullopt, never a loop.

// TIFF and the raws built on it: IFD0 and the EXIF IFD it points to, in either byte order,
// with TIFF's magic or that of ORF or RW2. Also the EXIF of JPEG, PNG, WebP, HEIF and CR3,
// which hold the same structure.
std::optional<RecordedDate> DateInTiff(ByteSource& tiff);

// JPEG: the APP1 segments before the picture data, EXIF first, then XMP.
std::optional<RecordedDate> DateInJpeg(ByteSource& jpeg);

// PNG: the eXIf chunk, else the XMP of an uncompressed iTXt chunk.
std::optional<RecordedDate> DateInPng(ByteSource& png);

// WebP: the RIFF chunk EXIF, else XMP.
std::optional<RecordedDate> DateInWebp(ByteSource& webp);

// ISO media boxes: HEIF, HEIC and AVIF (the Exif item), CR3 (Canon's EXIF boxes), else the
// creation time of MP4, MOV and 3GP (the movie header, UTC; zero is no date).
std::optional<RecordedDate> DateInMediaBoxes(ByteSource& file);

// An XMP packet: exif:DateTimeOriginal, else photoshop:DateCreated, else xmp:CreateDate, as
// an element or an attribute.
std::optional<RecordedDate> DateInXmp(ByteSource& packet);

}  // namespace tallywise
