# shellcheck shell=bash
# A private X session for scripts that drive a real window: Xvfb on a free display with openbox as window
# manager (without one, Alt+F4 and the title bar's close button do nothing).
#
# Source this file, then call xvfb_session_start. It exports DISPLAY and XAUTHORITY: the server admits only
# clients that present the session's cookie, so no other user of the machine reaches it. Register every process and folder the
# script creates with xvfb_session_track_pid and xvfb_session_track_dir: when the script exits, normally, on an
# error or on a signal, the functions given to xvfb_session_at_exit run, those processes are stopped, then openbox
# and Xvfb, and the folders removed. Only processes started here or registered are ever signalled.

XVFB_SESSION_AT_EXIT=""
XVFB_SESSION_PIDS=""
XVFB_SESSION_DIRS=""
XVFB_SESSION_XVFB_PID=""
XVFB_SESSION_WM_PID=""

# Seconds to wait for the X server and for the window manager to answer.
XVFB_SESSION_TIMEOUT=${XVFB_SESSION_TIMEOUT:-20}

xvfb_session_track_pid() {
    XVFB_SESSION_PIDS="$1 $XVFB_SESSION_PIDS"
}

xvfb_session_track_dir() {
    XVFB_SESSION_DIRS="$XVFB_SESSION_DIRS $1"
}

# xvfb_session_at_exit FUNCTION: runs FUNCTION first when the script exits, while the X server is still there (to
# end a Wine server, say, which ends the Windows programs it runs before their windows lose the display).
xvfb_session_at_exit() {
    XVFB_SESSION_AT_EXIT="$XVFB_SESSION_AT_EXIT $1"
}

xvfb_session_now_ns() {
    date +%s%N
}

# xvfb_session_wait_until SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds; returns 1 when it has
# not succeeded within SECONDS.
xvfb_session_wait_until() {
    local seconds=$1
    shift
    local deadline=$(($(xvfb_session_now_ns) + seconds * 1000000000))
    until "$@" >/dev/null 2>&1; do
        if [ "$(xvfb_session_now_ns)" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.02
    done
}

# xvfb_session_wait_still ID SECONDS: waits until the picture of window ID has stayed the same for half a second
# (ImageMagick's import takes it), so that what the window was drawing is drawn before a screenshot is kept;
# returns 1 when it has not within SECONDS.
xvfb_session_wait_still() {
    XVFB_SESSION_STILL_WINDOW=""
    xvfb_session_wait_until "$2" xvfb_session_window_still "$1"
}

# xvfb_session_window_still ID: whether the window's picture is the one this function saw when it last looked, and
# has been since half a second at least.
XVFB_SESSION_STILL_WINDOW=""
XVFB_SESSION_STILL_PICTURE=""
XVFB_SESSION_STILL_SINCE=0
xvfb_session_window_still() {
    local picture now
    picture=$(import -window "$1" rgb:- 2>/dev/null | md5sum) || return 1
    now=$(xvfb_session_now_ns)
    if [ "$1" != "$XVFB_SESSION_STILL_WINDOW" ] || [ "$picture" != "$XVFB_SESSION_STILL_PICTURE" ]; then
        XVFB_SESSION_STILL_WINDOW=$1
        XVFB_SESSION_STILL_PICTURE=$picture
        XVFB_SESSION_STILL_SINCE=$now
        return 1
    fi
    [ $((now - XVFB_SESSION_STILL_SINCE)) -ge 500000000 ]
}

# xvfb_session_stop_pid PID: asks the process to end, then forces it after two seconds.
xvfb_session_stop_pid() {
    local pid=$1
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    if ! xvfb_session_wait_until 2 xvfb_session_pid_gone "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

xvfb_session_pid_gone() {
    ! kill -0 "$1" 2>/dev/null
}

xvfb_session_cleanup() {
    local status=$?
    local hook pid dir
    trap - EXIT INT TERM
    for hook in $XVFB_SESSION_AT_EXIT; do
        "$hook" || true
    done
    for pid in $XVFB_SESSION_PIDS $XVFB_SESSION_WM_PID $XVFB_SESSION_XVFB_PID; do
        xvfb_session_stop_pid "$pid"
    done
    for dir in $XVFB_SESSION_DIRS; do
        rm -rf -- "$dir"
    done
    exit "$status"
}

xvfb_session_fail() {
    printf 'xvfb_session: %s\n' "$*" >&2
    if [ -n "${XVFB_SESSION_DIR:-}" ]; then
        cat -- "$XVFB_SESSION_DIR"/*.log >&2 2>/dev/null || true
    fi
    exit 1
}

xvfb_session_display_written() {
    grep -q '^[0-9][0-9]*$' "$XVFB_SESSION_DIR/display"
}

xvfb_session_server_ready() {
    kill -0 "$XVFB_SESSION_XVFB_PID" 2>/dev/null || return 2
    xvfb_session_display_written && xdpyinfo >/dev/null 2>&1
}

# openbox publishes the desktop count once it manages the screen; xdotool refuses the query before that.
xvfb_session_wm_ready() {
    kill -0 "$XVFB_SESSION_WM_PID" 2>/dev/null || return 2
    xdotool get_num_desktops >/dev/null 2>&1
}

# The window manager's configuration is written here rather than taken from the user's, so Alt+F4 and the
# close button behave the same on every machine.
xvfb_session_write_wm_config() {
    cat >"$1" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
}

xvfb_session_start() {
    local tool
    for tool in Xvfb openbox xdotool xdpyinfo xauth mcookie; do
        command -v "$tool" >/dev/null 2>&1 || xvfb_session_fail "$tool is not installed"
    done

    XVFB_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-session.XXXXXX")
    xvfb_session_track_dir "$XVFB_SESSION_DIR"
    trap xvfb_session_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # The server loads every cookie of its -auth file whatever display the entry names; the display number is
    # known only once the server runs, so the clients' file is written afterwards.
    local cookie
    cookie=$(mcookie)
    xauth -q -f "$XVFB_SESSION_DIR/server.xauth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null

    # -displayfd lets the server pick a free display number and write it once it accepts connections.
    # -noreset keeps the server from resetting when its last client leaves, which would drop a client that
    # connects at that moment (openbox right after the readiness probe).
    : >"$XVFB_SESSION_DIR/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset -auth "$XVFB_SESSION_DIR/server.xauth" \
        3>"$XVFB_SESSION_DIR/display" >"$XVFB_SESSION_DIR/xvfb.log" 2>&1 &
    XVFB_SESSION_XVFB_PID=$!
    xvfb_session_wait_until "$XVFB_SESSION_TIMEOUT" xvfb_session_display_written ||
        xvfb_session_fail "Xvfb did not report a display within ${XVFB_SESSION_TIMEOUT} s"
    DISPLAY=":$(cat "$XVFB_SESSION_DIR/display")"
    XAUTHORITY="$XVFB_SESSION_DIR/xauthority"
    export DISPLAY XAUTHORITY
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
    xvfb_session_wait_until "$XVFB_SESSION_TIMEOUT" xvfb_session_server_ready ||
        xvfb_session_fail "X server $DISPLAY did not answer within ${XVFB_SESSION_TIMEOUT} s"

    # Qt wants a private runtime folder and complains on every start without one.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$XVFB_SESSION_DIR/runtime"
        XDG_RUNTIME_DIR="$XVFB_SESSION_DIR/runtime"
        export XDG_RUNTIME_DIR
    fi

    xvfb_session_write_wm_config "$XVFB_SESSION_DIR/openbox-rc.xml"
    XDG_CACHE_HOME="$XVFB_SESSION_DIR/cache" openbox --sm-disable --config-file "$XVFB_SESSION_DIR/openbox-rc.xml" \
        >"$XVFB_SESSION_DIR/openbox.log" 2>&1 &
    XVFB_SESSION_WM_PID=$!
    xvfb_session_wait_until "$XVFB_SESSION_TIMEOUT" xvfb_session_wm_ready ||
        xvfb_session_fail "openbox did not manage $DISPLAY within ${XVFB_SESSION_TIMEOUT} s"
    printf 'xvfb_session: X server on %s with openbox ready\n' "$DISPLAY"
}
