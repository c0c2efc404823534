#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tallywise::bench {

// A fresh folder parent/prefix-XXXXXX for a benchmark's files, removed with everything in
// it when the object goes, also after an error.
class ScratchFolder {
public:
    ScratchFolder(const std::string& parent, const std::string& prefix)
    {
        std::string pattern = parent + "/" + prefix + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
        m_root = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

}  // namespace tallywise::bench
