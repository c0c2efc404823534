#include "platform/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tallywise {

std::shared_ptr<const HeldFolder> HeldFolder::Open(const std::string& path)
{
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(std::string(std::strerror(errno)) + ": " + path);
    return std::shared_ptr<const HeldFolder>(new HeldFolder(path, fd));
}

HeldFolder::~HeldFolder()
{
    ::close(static_cast<int>(m_native));
}

bool HeldFolder::IsStillAtItsPath() const
{
    struct stat held;
    struct stat there;
    return ::fstat(static_cast<int>(m_native), &held) == 0 && ::stat(m_path.c_str(), &there) == 0 &&
        held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace tallywise
