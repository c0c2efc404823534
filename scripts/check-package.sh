#!/usr/bin/env bash
# Builds the Debian package and checks it as a user meets it: lintian finds no error, it
# holds the program, its about page, the link in /usr/bin, the menu entry, metainfo and
# icons, the entries of the file managers' folder menus, it declares the platform plugins
# for X11 and Wayland and the face the form is laid out for, it installs with apt-get and
# changes no default (a file manager stays what opens a folder),
# its menu entry and metainfo validate as installed, each file manager Debian has (PCManFM-Qt,
# PCManFM, Thunar, Caja, Nemo, Nautilus, Dolphin) offers it on a folder's menu and starts it on
# that folder, and the installed program, started
# by its menu entry's command, maps its window and asks the desktop to open the about page
# beside it, and maps its window on a Wayland session too. The package and whatever its
# installation brought in are removed again at the end, also on failure, so the machine
# is left as it was. apt-get runs through sudo when not run as root.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/package.sh"
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# shellcheck source=scripts/version.sh
source "$root/scripts/version.sh"
# The installed program starts in the end-to-end tests' X and Wayland sessions.
install_test_packages
install_packages lintian desktop-file-utils appstream weston

version=$(project_version)
deb="$root/dist/tallywise_${version}_$(dpkg --print-architecture).deb"
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}
[ -f "$deb" ] || fail "no package $deb"
echo "== $(basename "$deb"): $(stat -c %s "$deb") bytes"

echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "== contents"
contents=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
for entry in ./usr/lib/tallywise/tallywise \
             ./usr/lib/tallywise/about.html \
             './usr/bin/tallywise -> ../lib/tallywise/tallywise' \
             ./usr/share/applications/org.example.Tallywise.desktop \
             ./usr/share/metainfo/org.example.Tallywise.metainfo.xml \
             ./usr/share/icons/hicolor/32x32/apps/org.example.Tallywise.png \
             ./usr/share/icons/hicolor/256x256/apps/org.example.Tallywise.png \
             ./usr/share/doc/tallywise/copyright \
             ./usr/share/doc/tallywise/changelog.gz \
             ./usr/share/man/man1/tallywise.1.gz \
             ./usr/share/kio/servicemenus/org.example.Tallywise.desktop \
             ./usr/share/file-manager/actions/org.example.Tallywise.desktop \
             ./usr/share/nemo/actions/tallywise.nemo_action \
             ./usr/share/Thunar/sendto/org.example.Tallywise.desktop \
             ./usr/share/nautilus-python/extensions/tallywise_nautilus.py; do
  grep -qxF -- "$entry" <<<"$contents" || fail "the package lacks $entry"
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins qt6-wayland fonts-liberation2; do
  grep -q "\\b$needed\\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || fail "the package does not recommend xdg-utils"
echo "ok: every file, the link and the dependencies are there"

echo "== install"
if dpkg-query -W -f='${db:Status-Abbrev}' tallywise 2>/dev/null | grep -q '^i'; then
  fail "tallywise is installed already; remove it first, this check leaves the machine as it found it"
fi
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' | awk '$1 == "ii" { print $2 }' | sort
}
before=$(installed_packages)
remove_again() {
  local added
  added=$(comm -13 <(printf '%s\n' "$before") <(installed_packages))
  if [ -n "$added" ]; then
    echo "== removing: $(tr '\n' ' ' <<<"$added")"
    # sudo comes with some of the file managers; its removal script refuses unless told that root
    # has a way in without it, as here, where it was not installed before.
    # shellcheck disable=SC2086
    SUDO_FORCE_REMOVE=yes apt_get purge -y -qq $added >/dev/null
  fi
}
trap remove_again EXIT

# What opens a folder, asked as xdg-open asks it, in a session with no desktop's defaults
# of its own (a fresh home, no desktop named), beside a file manager that claims folders.
apt_get install -y -qq thunar xdg-utils >/dev/null
folder_handler() {
  local home
  home=$(mktemp -d)
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS HOME="$home" xdg-mime query default inode/directory
  rm -rf -- "$home"
}
handler_before=$(folder_handler)
echo "folder handler before installing: ${handler_before:-none}"
[ -n "$handler_before" ] || fail "no program opens a folder even with a file manager installed"

apt_get install -y -qq "$deb" >/dev/null
echo "ok: installed with apt-get"
handler_after=$(folder_handler)
echo "folder handler after installing: ${handler_after:-none}"
[ "$handler_after" = "$handler_before" ] ||
  fail "installing made $handler_after open folders instead of $handler_before"
echo "ok: installing changed no default: $handler_after still opens folders"

echo "== menu entry and metainfo as installed"
desktop-file-validate /usr/share/applications/org.example.Tallywise.desktop || fail "the menu entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/org.example.Tallywise.metainfo.xml || fail "the metainfo is not valid"

echo "menu entry as installed:"
sed 's/^/  /' /usr/share/applications/org.example.Tallywise.desktop
if grep -q '^MimeType=' /usr/share/applications/org.example.Tallywise.desktop; then
  fail "the menu entry claims file types, which can make Tallywise their default"
fi
echo "ok: the menu entry claims no file type"

echo "== the file managers' folder menus"
desktop-file-validate /usr/share/Thunar/sendto/org.example.Tallywise.desktop ||
  fail "Thunar's Send To entry is not valid"
python3 -c 'import ast, sys; ast.parse(open(sys.argv[1]).read())' \
  /usr/share/nautilus-python/extensions/tallywise_nautilus.py || fail "the Nautilus extension does not parse"
for entry in /usr/share/kio/servicemenus/org.example.Tallywise.desktop \
             /usr/share/file-manager/actions/org.example.Tallywise.desktop \
             /usr/share/nemo/actions/tallywise.nemo_action \
             /usr/share/Thunar/sendto/org.example.Tallywise.desktop; do
  grep -q '^Exec=tallywise %F$' "$entry" || fail "$entry does not start tallywise on the folders chosen"
  grep -Eq '^(MimeTypes?=inode/directory;|Extensions=dir;)$' "$entry" || fail "$entry is not offered on folders"
done
echo "ok: Dolphin, PCManFM(-Qt) and Caja, Nemo, Thunar and Nautilus each find an entry for folders"

echo "== the folder menus in the real file managers"
# Each file manager is installed for this check alone (the removal at the end takes it away again) and
# driven by tests/e2e/folder_menu_e2e.sh: its menu on a folder must offer the entry, and the entry start
# Tallywise on that folder. Each install is timed; with the archives cached each takes a minute at most
# (PCManFM-Qt, which brings Qt 5 and LXQt, about 60 s; Dolphin and KDE's frameworks about 25 s).
file_managers=(pcmanfm-qt pcmanfm thunar caja nemo nautilus dolphin)
file_manager_packages() {
  case $1 in
    caja) echo caja caja-actions ;;
    nautilus) echo nautilus python3-nautilus ;;
    *) echo "$1" ;;
  esac
}
for file_manager in "${file_managers[@]}"; do
  started=$(date +%s)
  # shellcheck disable=SC2046
  apt_get install -y -qq $(file_manager_packages "$file_manager") >/dev/null
  echo "installed $file_manager ($(file_manager_packages "$file_manager")) in $(($(date +%s) - started)) s"
done
# The file managers run side by side, each in an X session of its own; their reports follow in order.
reports=$(mktemp -d)
menu_checks=()
stop_menu_checks() {
  local pid
  for pid in "${menu_checks[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf -- "$reports"
}
trap 'stop_menu_checks; remove_again' EXIT
started=$(date +%s)
for file_manager in "${file_managers[@]}"; do
  bash "$root/tests/e2e/folder_menu_e2e.sh" "$file_manager" "$root/build/screenshots" \
    >"$reports/$file_manager" 2>&1 &
  menu_checks+=("$!")
done
failed=()
for index in "${!file_managers[@]}"; do
  file_manager=${file_managers[$index]}
  status=0
  wait "${menu_checks[$index]}" || status=$?
  echo "-- $file_manager"
  grep -v '^dbus-daemon\[' "$reports/$file_manager" | sed 's/^/  /'
  case $status in
    0) ;;
    77) echo "SKIP: $file_manager: $(sed -n 's/^SKIP: //p' "$reports/$file_manager")" ;;
    *) failed+=("$file_manager") ;;
  esac
done
menu_checks=()
echo "the file managers' menus were checked in $(($(date +%s) - started)) s"
[ ${#failed[@]} -eq 0 ] || fail "the folder menu did not start Tallywise on the folder in: ${failed[*]}"
echo "ok: ${file_managers[*]} each offer Tallywise on a folder and start it there"

echo "== start from the menu entry"
# The command is the entry's first word; %F, the folders or files a file manager hands over,
# follows it.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.example.Tallywise.desktop)
[ "${exec_line#* }" = '%F' ] || fail "the menu entry's command takes no folders: Exec=$exec_line"
command=${exec_line%% *}
program=$(command -v "$command") || fail "the menu entry's command '$command' is not on the PATH"
echo "menu entry command: $command -> $program -> $(realpath "$program")"
bash "$root/tests/e2e/about_e2e.sh" "$program" "$root/build/screenshots"
echo "== start on a Wayland session"
TALLYWISE_VERSION=$version TALLYWISE_DESKTOP_FILE=/usr/share/applications/org.example.Tallywise.desktop \
  bash "$root/tests/e2e/wayland_e2e.sh" "$program" "$root/build/screenshots"
