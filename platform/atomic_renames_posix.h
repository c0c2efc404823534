#pragma once

namespace tallywise {

// Whether renames in the folder that the open descriptor folder stands for refuse, at the
// moment they rename, a new name that another program has just taken there. True where the
// file system takes renameat2's RENAME_NOREPLACE or hard links, with which RenameOnDisk
// renames. False where it takes neither and RenameOnDisk reserves the new name and renames
// over the reservation: a network share through FUSE (smbnetfs) carries that rename out as
// a removal and a rename, so a program creating the name on the server at that moment may
// lose its file; on a FUSE volume (exFAT, FAT) a program that opens the name without
// O_EXCL may write into the reservation and lose what it wrote. Told by trying, as
// RenameOnDisk does, on a file of its own made in the folder under a hidden name and
// removed at once; true where it can make none there, as no rename there can replace
// anything either. It changes the folder, so a Preview cannot ask it.
bool RenamesRefuseAtomically(int folder);

}  // namespace tallywise
