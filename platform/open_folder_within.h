#pragma once

#include <string>

namespace tallywise {

// An open file descriptor, closed when its owner goes; -1 holds none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) { }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The folder at path, opened only to name entries within it (O_PATH); errno tells why not.
FileDescriptor OpenFolder(const std::string& path);

// A descriptor of its own for what the open descriptor fd stands for (F_DUPFD_CLOEXEC), so
// that a held folder's descriptor outlives what closes the copy; errno tells why not.
FileDescriptor DuplicateOf(int fd);

// The folder that relative names within the folder that the open descriptor folder stands
// for, opened as OpenFolder does, when it lies within folder: symbolic links and ".." on the
// way are followed, and a way that ends outside folder is refused (errno EXDEV). Where the
// folder reached may not be searched, so that where it lies cannot be told, errno is the
// system's EACCES, as a rename into it would answer. An empty relative, or one of "/" only,
// is folder itself.
FileDescriptor OpenFolderWithin(int folder, const std::string& relative);

}  // namespace tallywise
