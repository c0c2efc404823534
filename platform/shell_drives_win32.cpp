/*
 * Lists the shell's computer folder by binding to it from the desktop, enumerating its children
 * one at a time, and keeping those whose attributes and two names pass. Each raw pointer or item
 * list that the shell hands out goes straight into an owning wrapper, so early returns release it.
 * A failure while opening the folder yields an empty list, while a failure on one child drops only
 * that child.
 */
#include "platform/shell_drives.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <memory>
#include <optional>
#include <utility>

namespace tallywise {
namespace {

// unique_ptr never calls its deleter on null, so object needs no check here.
struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface> using ComPointer = std::unique_ptr<Interface, Releaser>;

struct ItemFreer {
    void operator()(ITEMIDLIST* item) const { CoTaskMemFree(item); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemFreer>;

// Null on any failure. The item list from SHGetSpecialFolderLocation is relative to the desktop,
// so the desktop folder must do the binding.
ComPointer<IShellFolder> ComputerFolder()
{
    IShellFolder* rawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&rawDesktop)))
        return nullptr;
    const ComPointer<IShellFolder> desktop(rawDesktop);
    ITEMIDLIST* rawDrives = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &rawDrives)))
        return nullptr;
    const ItemList drives(rawDrives);
    IShellFolder* computer = nullptr;
    if (FAILED(desktop->BindToObject(drives.get(), nullptr, IID_IShellFolder,
                                     reinterpret_cast<void**>(&computer))))
        return nullptr;
    return ComPointer<IShellFolder>(computer);
}

// The item's name of the given kind in the ANSI code page; nothing when the shell has none.
std::optional<std::string> DisplayName(IShellFolder& folder, const ITEMIDLIST* item, SHGDNF kind)
{
    STRRET name;
    if (FAILED(folder.GetDisplayNameOf(item, kind, &name)))
        return std::nullopt;
    char* text = nullptr;
    // Converts whichever form the shell chose and frees the shell's own buffer.
    if (FAILED(StrRetToStrA(&name, item, &text)))
        return std::nullopt;
    std::string bytes(text);
    CoTaskMemFree(text);
    return bytes;
}

bool IsListedDrive(IShellFolder& folder, const ITEMIDLIST* item)
{
    // In and out: the bits set here say which attributes to ask about, and the call overwrites
    // them with the answer. A hidden drive comes back with SFGAO_FILESYSTEM and SFGAO_HIDDEN set
    // and is rejected.
    SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_HIDDEN | SFGAO_NONENUMERATED;
    if (FAILED(folder.GetAttributesOf(1, &item, &attributes)))
        return false;
    return (attributes & SFGAO_FILESYSTEM) && !(attributes & (SFGAO_HIDDEN | SFGAO_NONENUMERATED));
}

}  // namespace

std::vector<ShellDriveItem> ShellDriveItems()
{
    std::vector<ShellDriveItem> items;
    const ComPointer<IShellFolder> computer = ComputerFolder();
    if (!computer)
        return items;
    IEnumIDList* rawItems = nullptr;
    // S_FALSE: nothing to list.
    if (computer->EnumObjects(nullptr, SHCONTF_FOLDERS, &rawItems) != S_OK)
        return items;
    const ComPointer<IEnumIDList> children(rawItems);
    ITEMIDLIST* rawItem = nullptr;
    // The end is reported as S_FALSE, which is a success code, so a SUCCEEDED test would not stop
    // the loop.
    while (children->Next(1, &rawItem, nullptr) == S_OK) {
        const ItemList item(rawItem);
        if (!IsListedDrive(*computer, item.get()))
            continue;
        auto shown = DisplayName(*computer, item.get(), SHGDN_INFOLDER);
        auto path = DisplayName(*computer, item.get(), SHGDN_FORPARSING);
        if (shown && path)
            items.push_back({std::move(*shown), std::move(*path)});
    }
    return items;
}

}  // namespace tallywise
