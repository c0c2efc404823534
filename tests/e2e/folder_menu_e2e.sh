#!/usr/bin/env bash
# Checks, with the package installed, that a real file manager offers Tallywise on a folder's context menu and
# that the entry starts Tallywise on that folder. The file manager runs in a private X session with a fresh home
# and a private session bus, as the unprivileged user, on a folder holding one folder with two files. Its
# context menu on that folder is opened with a right click where the view tells where the folder lies, else with
# the keyboard's menu key; the menu is read item by item with Down as a screen reader reads it (AT-SPI), to the
# entry, which Return then activates. Tallywise's window must come up listing the folder's files. A screenshot of
# the menu with the entry highlighted, and one of Tallywise's window, are kept.
#
# Usage: folder_menu_e2e.sh FILE_MANAGER OUTPUT_FOLDER
#   FILE_MANAGER  pcmanfm-qt, pcmanfm, thunar, caja, nemo, nautilus or dolphin
# Ends with status 77 (skipped) when the file manager is not installed.
set -euo pipefail

# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/xvfb_session.sh"
# shellcheck source=tests/e2e/program.sh
. "$(dirname -- "$0")/program.sh"
if [ "$#" -ne 2 ]; then
    printf 'usage: %s FILE_MANAGER OUTPUT_FOLDER\n' "$0" >&2
    exit 2
fi
file_manager=$1
mkdir -p -- "$2"
output=$(realpath -- "$2")

# For each file manager: its command, its name on the accessibility bus, how its menu on the folder opens
# ("click" on the item its view names, or the keys to press), and the way through the menu to the entry.
case $file_manager in
    pcmanfm-qt) command=(pcmanfm-qt) bus_name=pcmanfm-qt opening=click entry=("Rename with Tallywise") ;;
    pcmanfm) command=(pcmanfm) bus_name=pcmanfm opening="Home Menu" entry=("Rename with Tallywise") ;;
    # Thunar offers programs on folders in its Send To submenu.
    thunar) command=(thunar) bus_name=thunar opening="Home Menu" entry=("Send To" Tallywise) ;;
    # caja-actions gathers its actions in a submenu of their own.
    caja) command=(caja --no-desktop) bus_name=caja opening="Home Menu" entry=("Caja-Actions actions" "Rename with Tallywise") ;;
    nemo) command=(nemo) bus_name=nemo opening="Home Menu" entry=("Rename with Tallywise") ;;
    nautilus) command=(nautilus) bus_name=org.gnome.Nautilus opening=click entry=("Rename with Tallywise") ;;
    dolphin) command=(dolphin) bus_name=dolphin opening="Home Menu" entry=("Rename with Tallywise") ;;
    *) printf 'FAIL: no way known to drive the file manager %s\n' "$file_manager" >&2; exit 2 ;;
esac
if ! command -v "${command[0]}" >/dev/null 2>&1; then
    log "SKIP: $file_manager is not installed"
    exit 77
fi
program=$(command -v tallywise) || fail "tallywise is not on the PATH; install the package first"

xvfb_session_start
make_program_home
root=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-menu.XXXXXX")
xvfb_session_track_dir "$root"
chmod 755 -- "$root"
mkdir -- "$root/Holiday"
printf 'first' >"$root/Holiday/IMG_0001.jpg"
printf 'second' >"$root/Holiday/IMG_0002.jpg"
hand_to_program_user "$root"

bus_file="$program_home/bus-address"
cp -- "$(dirname -- "$0")/folder_menu_session.sh" "$(dirname -- "$0")/atspi_menu.py" "$program_home/"
chmod 644 -- "$program_home/atspi_menu.py" "$program_home/folder_menu_session.sh"
# A session with no desktop's settings but its own: the file manager reads the menu entries from the system's
# folders alone. Qt and GTK 2 put their windows on the accessibility bus only when asked to. GVfs mounts no FUSE
# volume in the home, which would outlive a daemon ended by force and keep the home from being removed.
user_env=(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u XDG_DATA_DIRS -u XDG_CONFIG_DIRS -u WAYLAND_DISPLAY
          -u DBUS_SESSION_BUS_ADDRESS HOME="$program_home" XDG_RUNTIME_DIR="$program_home/runtime"
          XDG_CONFIG_HOME="$program_home/.config" XDG_DATA_HOME="$program_home/.local/share"
          XDG_CACHE_HOME="$program_home/.cache" XAUTHORITY="$program_home/xauthority" DISPLAY="$DISPLAY"
          QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GTK_MODULES=gail:atk-bridge
          GVFS_DISABLE_FUSE=1)
program_log="$output/folder-menu-$file_manager.log"
# The session runs in a process group of its own: ending the group ends the file manager, the Tallywise it
# started, the bus and the services the bus started for them.
(cd -- "$root" && exec setsid "${as_program_user[@]}" "${user_env[@]}" \
    dbus-run-session -- bash "$program_home/folder_menu_session.sh" "$bus_file" "${command[@]}" "$root") \
    >"$program_log" 2>&1 &
session_pid=$!
xvfb_session_track_pid "$session_pid"

# in_session PID: whether the process runs in this session, which every process of it inherits from the
# session's environment, whatever its group.
in_session() {
    { tr '\0' '\n' <"/proc/$1/environ"; } 2>/dev/null | grep -qxF "HOME=$program_home"
}
session_processes() {
    local pid
    for pid in $(pgrep -u "$program_uid" 2>/dev/null); do
        ! in_session "$pid" || printf '%s\n' "$pid"
    done
}
session_ended() { [ -z "$(session_processes)" ]; }
end_session() {
    local pid
    kill -TERM -- "-$session_pid" 2>/dev/null || true
    xvfb_session_wait_until 5 session_ended && return 0
    # A service that left the group (a daemon of its own) is ended by its id.
    for pid in $(session_processes); do
        log "ending what the session left running: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        kill -KILL "$pid" 2>/dev/null || true
    done
}
xvfb_session_at_exit end_session

xvfb_session_wait_until 10 test -s "$bus_file" || fail "the session bus did not start"
# read_menu ARGUMENT...: atspi_menu.py on the session's accessibility bus, as the session's user.
read_menu() {
    "${as_program_user[@]}" "${user_env[@]}" DBUS_SESSION_BUS_ADDRESS="$(cat -- "$bus_file")" \
        python3 "$program_home/atspi_menu.py" "$@"
}

window_of_folder() {
    xdotool search --onlyvisible --name "${root##*/}" 2>/dev/null | head -n 1
}
folder_window_shown() { [ -n "$(window_of_folder)" ]; }
xvfb_session_wait_until 60 folder_window_shown || fail "$file_manager showed no window on $root"
fm_window=$(window_of_folder)
xdotool windowactivate --sync "$fm_window"
xvfb_session_wait_still "$fm_window" 20 || fail "the window of $file_manager was still changing after 20 s"
log "ok: $file_manager shows $root (window $fm_window)"

if [ "$opening" = click ]; then
    at=$(read_menu item "$bus_name" Holiday) || fail "$file_manager's view names no item Holiday"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$fm_window" $at click 3
    log "ok: right-clicked Holiday at $at in the window"
else
    # The folder is the view's only item: the first key selects it, the menu key opens its menu.
    # shellcheck disable=SC2086
    xdotool key --delay 300 $opening
    log "ok: selected Holiday and opened its menu with $opening"
fi
menu_read=$(read_menu walk "${entry[@]}") || {
    printf '%s\n' "$menu_read" >&2
    fail "$file_manager's menu on a folder offers no '${entry[*]: -1}'"
}
log "the menu read, item by item:"
printf '%s\n' "$menu_read" | sed 's/^/  /'
import -window root "$output/folder-menu-$file_manager.png"
offered=$(printf '%s > ' "${entry[@]}")
offered=${offered% > }
log "ok: $file_manager offers '$offered' on a folder (screenshot: $output/folder-menu-$file_manager.png)"

xdotool key Return
tallywise_window() {
    xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null | head -n 1
}
tallywise_window_shown() { [ -n "$(tallywise_window)" ]; }
xvfb_session_wait_until "$window_timeout" tallywise_window_shown ||
    fail "the entry started no Tallywise window"
window=$(tallywise_window)
xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "Tallywise's window was not painted"
listed=$(read_menu list tallywise "File list") || fail "Tallywise shows no file list"
for name in IMG_0001.jpg IMG_0002.jpg; do
    grep -q "^$name\\b" <<<"$listed" || fail "Tallywise did not start on Holiday: its list shows $(tr '\n' ' ' <<<"$listed")"
done
import -window "$window" "$output/folder-menu-$file_manager-tallywise.png"
log "ok: the entry started Tallywise on Holiday, listing IMG_0001.jpg and IMG_0002.jpg" \
    "(screenshot: $output/folder-menu-$file_manager-tallywise.png)"
log "PASS: $file_manager's folder menu starts Tallywise on the folder"
