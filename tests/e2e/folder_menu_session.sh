#!/usr/bin/env bash
# The desktop session a file manager runs in, started as the program's user by folder_menu_e2e.sh under
# dbus-run-session: the accessibility bus, which the file manager's window and its menus are read through, then
# the file manager itself on the arguments given. The session bus's address is written to BUS_FILE first, so that
# the reader joins the same bus.
#
# Usage: folder_menu_session.sh BUS_FILE FILE_MANAGER [ARGUMENT...]
set -euo pipefail
printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" >"$1.partial"
mv -- "$1.partial" "$1"
shift
# The bus launcher ends with the file manager.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
"$@"
