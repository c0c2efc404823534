#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tallywise {

// Bytes a reader may ask for by offset: a file, a part of one, or memory. Every read is
// checked against Size(), so no reader reaches past the end whatever offsets a file holds.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;

    // Copies into.size() bytes from offset; false when they do not all lie within the
    // source or cannot be read, and into then holds nothing promised.
    virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;

    // True when length bytes from offset lie within the source.
    bool Holds(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= Size() && length <= Size() - offset;
    }
};

// Bytes in memory that the caller keeps alive.
class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) { }

    std::uint64_t Size() const override { return m_bytes.size(); }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::span<const std::uint8_t> m_bytes;
};

// Length bytes of another source from offset, cut to what it holds; offsets count from
// the slice's start.
class ByteSlice final : public ByteSource {
public:
    ByteSlice(ByteSource& whole, std::uint64_t offset, std::uint64_t length);

    std::uint64_t Size() const override { return m_length; }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    ByteSource& m_whole;
    std::uint64_t m_offset;
    std::uint64_t m_length;
};

// A file read where it is asked, through one block kept from the last read: the headers a
// reader walks mostly lie in one block, so a file costs a read or two, not its length.
class FileBytes final : public ByteSource {
public:
    // Opens path for reading; IsOpen() says whether it could.
    explicit FileBytes(const std::string& path);

    bool IsOpen() const { return m_file.is_open(); }
    std::uint64_t Size() const override { return m_size; }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    bool ReadInto(std::uint64_t offset, std::span<std::uint8_t> into);
    bool Fill(std::uint64_t offset);

    std::filebuf m_file;
    std::uint64_t m_size = 0;
    std::vector<std::uint8_t> m_block;
    std::uint64_t m_blockOffset = 0;
};

// Length bytes from offset as text, or nullopt when they do not lie within source.
std::optional<std::string> ReadText(ByteSource& source, std::uint64_t offset, std::size_t length);

}  // namespace tallywise
