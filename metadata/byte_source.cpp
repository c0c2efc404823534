#include "metadata/byte_source.h"

#include <algorithm>
#include <cstring>

namespace tallywise {

namespace {

// Large enough for the headers of the usual photo before its picture data, small enough
// that a file costs about as much to open as to date.
constexpr std::size_t kBlockSize = 8192;

}  // namespace

bool MemoryBytes::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    if (!Holds(offset, into.size()))
        return false;
    if (!into.empty())
        std::memcpy(into.data(), m_bytes.data() + offset, into.size());
    return true;
}

ByteSlice::ByteSlice(ByteSource& whole, std::uint64_t offset, std::uint64_t length)
    : m_whole(whole), m_offset(std::min(offset, whole.Size())),
      m_length(std::min(length, whole.Size() - m_offset))
{
}

bool ByteSlice::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    return Holds(offset, into.size()) && m_whole.ReadAt(m_offset + offset, into);
}

FileBytes::FileBytes(const std::string& path)
{
    // Unbuffered: the block below is the one buffer, filled only where a reader asks.
    m_file.pubsetbuf(nullptr, 0);
    if (!m_file.open(path, std::ios::in | std::ios::binary))
        return;
    const auto end = m_file.pubseekoff(0, std::ios::end, std::ios::in);
    if (end == std::streampos(std::streamoff(-1))) {
        m_file.close();
        return;
    }
    m_size = static_cast<std::uint64_t>(std::streamoff(end));
}

bool FileBytes::ReadInto(std::uint64_t offset, std::span<std::uint8_t> into)
{
    // libstdc++'s filebuf throws where the system refuses the read (a folder, an I/O error).
    try {
        return m_file.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in) !=
            std::streampos(std::streamoff(-1)) &&
            m_file.sgetn(reinterpret_cast<char*>(into.data()),
                         static_cast<std::streamsize>(into.size())) ==
            static_cast<std::streamsize>(into.size());
    } catch (const std::ios_base::failure&) {
        return false;
    }
}

bool FileBytes::Fill(std::uint64_t offset)
{
    m_block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, m_size - offset)));
    m_blockOffset = offset;
    if (ReadInto(offset, m_block))
        return true;
    m_block.clear();
    return false;
}

bool FileBytes::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    if (!IsOpen() || !Holds(offset, into.size()))
        return false;
    if (into.empty())
        return true;
    const bool inBlock = offset >= m_blockOffset && offset - m_blockOffset <= m_block.size() &&
        into.size() <= m_block.size() - (offset - m_blockOffset);
    if (!inBlock) {
        if (into.size() > kBlockSize / 2) {
            m_block.clear();
            return ReadInto(offset, into);
        }
        // The block starts a little before the read, so that a reader stepping back to a
        // header it has just passed finds it still there.
        if (!Fill(offset - std::min<std::uint64_t>(offset, 512)))
            return false;
        if (into.size() > m_block.size() - (offset - m_blockOffset))
            return false;
    }
    std::memcpy(into.data(), m_block.data() + (offset - m_blockOffset), into.size());
    return true;
}

std::optional<std::string> ReadText(ByteSource& source, std::uint64_t offset, std::size_t length)
{
    std::string text(length, '\0');
    if (!source.ReadAt(offset, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()}))
        return std::nullopt;
    return text;
}

}  // namespace tallywise
