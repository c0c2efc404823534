; The Windows installer of Tallywise, made by scripts/package-windows.sh with
;   makensis -DVERSION=x.y.z -DCOPYRIGHT=<the licence's line> -DARCH=win32|win64 -DSTAGE=<folder> -DOUTFILE=<setup.exe>
; STAGE holds what the zip holds: the program, its about page and the licences. It
; installs into Program Files\Tallywise, puts "Tallywise" ("Tallywise (32-bit)" for win32) in
; the Start menu for every user, adds "Rename with Tallywise" to Explorer's menu of a folder
; and of a folder window's background, and registers its uninstaller in Add/Remove Programs. /S installs and uninstalls
; without asking.

; The 32-bit and the 64-bit program may be installed side by side: each has its own folder,
; registry view, Start-menu entry and Add/Remove Programs name, so that uninstalling one
; leaves the other whole.
!if "${ARCH}" == "win64"
  ; A 64-bit installer: it writes the 64-bit registry view and sees the real Program Files.
  Target amd64-unicode
  InstallDir "$PROGRAMFILES64\Tallywise"
  !define ENTRY "Tallywise"
!else if "${ARCH}" == "win32"
  ; On a 64-bit Windows it writes the 32-bit registry view and Program Files (x86).
  Target x86-unicode
  InstallDir "$PROGRAMFILES\Tallywise"
  !define ENTRY "Tallywise (32-bit)"
!else
  !error "ARCH must be win32 or win64"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallywise"
; Explorer's menu of a folder, and of a folder window's background: "Rename with Tallywise"
; starts the program on that folder.
!define FOLDER_VERB "Software\Classes\Directory\shell\${ENTRY}"
!define BACKGROUND_VERB "Software\Classes\Directory\Background\shell\${ENTRY}"

Name "Tallywise ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
; A reinstall goes where the last one went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation

VIProductVersion "${VERSION}.0"
VIAddVersionKey ProductName "Tallywise"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Tallywise ${VERSION} setup"
VIAddVersionKey LegalCopyright "${COPYRIGHT}"

LicenseData "${STAGE}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\Tallywise.exe"
  File "${STAGE}\about.html"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\Qt-notice.txt"
  File "${STAGE}\Qt-copyright.txt"
  File "${STAGE}\LGPL-3.txt"
  File "${STAGE}\GPL-3.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${ENTRY}.lnk" "$INSTDIR\Tallywise.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${ENTRY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$\"$INSTDIR\Tallywise.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1

  WriteRegStr HKLM "${FOLDER_VERB}" "" "Rename with ${ENTRY}"
  WriteRegStr HKLM "${FOLDER_VERB}" Icon "$\"$INSTDIR\Tallywise.exe$\""
  WriteRegStr HKLM "${FOLDER_VERB}\command" "" "$\"$INSTDIR\Tallywise.exe$\" $\"%1$\""
  WriteRegStr HKLM "${BACKGROUND_VERB}" "" "Rename with ${ENTRY}"
  WriteRegStr HKLM "${BACKGROUND_VERB}" Icon "$\"$INSTDIR\Tallywise.exe$\""
  WriteRegStr HKLM "${BACKGROUND_VERB}\command" "" "$\"$INSTDIR\Tallywise.exe$\" $\"%V$\""
SectionEnd

; Removes only the files the installer put there, and the folder if that leaves it empty,
; so nothing else in a folder the user chose is lost.
Section Uninstall
  SetShellVarContext all
  Delete "$SMPROGRAMS\${ENTRY}.lnk"
  Delete "$INSTDIR\Tallywise.exe"
  Delete "$INSTDIR\about.html"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Qt-notice.txt"
  Delete "$INSTDIR\Qt-copyright.txt"
  Delete "$INSTDIR\LGPL-3.txt"
  Delete "$INSTDIR\GPL-3.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${FOLDER_VERB}"
  DeleteRegKey HKLM "${BACKGROUND_VERB}"
SectionEnd
