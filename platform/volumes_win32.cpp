/*
 * Lists the drive letters in use, from A to Z, with their labels, and reads the user's profile
 * folder from the environment.
 */
#include "platform/volumes.h"

#include <windows.h>

namespace tallywise {
namespace {

// Keeps the system from asking for a disk while a drive without one is looked at.
class NoCriticalErrorBoxes {
public:
    NoCriticalErrorBoxes() : m_previous(SetErrorMode(SEM_FAILCRITICALERRORS)) { }
    // Puts back the mode that was found, so the quiet setting lasts no longer than the object.
    ~NoCriticalErrorBoxes() { SetErrorMode(m_previous); }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

private:
    UINT m_previous;
};

std::string VolumeLabel(const std::string& root)
{
    char label[MAX_PATH + 1] = {};
    // A drive without a disk fails here; it gets an empty label but stays in the list.
    if (!GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                               nullptr, 0))
        return {};
    return label;
}

}  // namespace

std::vector<Volume> MountedVolumes()
{
    const NoCriticalErrorBoxes noBoxes;
    std::vector<Volume> volumes;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        // Bit 0 stands for A and bit 2 for C, so a mask of 5 gives "A:\" and "C:\".
        if (!(drives & (DWORD(1) << letter)))
            continue;
        std::string root = std::string(1, static_cast<char>('A' + letter)) + ":\\";
        std::string label = VolumeLabel(root);
        volumes.push_back({std::move(root), std::move(label)});
    }
    return volumes;
}

std::string HomeFolder()
{
    const DWORD size = GetEnvironmentVariableA("USERPROFILE", nullptr, 0);
    if (size == 0)
        return {};
    std::string home(size, '\0');
    // The first call's size counts the closing NUL, the second call's result does not, so the
    // resize drops it.
    home.resize(GetEnvironmentVariableA("USERPROFILE", home.data(), size));
    return home;
}

}  // namespace tallywise
