#!/usr/bin/env bash
# The session a blind user works in, started as the program's user by orca_e2e.sh: a D-Bus session bus
# (run this under dbus-run-session), the accessibility bus, the screen reader Orca speaking through
# speech-dispatcher into a null sound device, and, once Orca speaks, the program on the arguments given.
# Everything Orca says is logged, a line "SPEECH OUTPUT: '...'" for each utterance, in ORCA_LOG.
#
# Usage: orca_session.sh ORCA_LOG PROGRAM [ARGUMENT...]
set -euo pipefail
orca_log=$1
shift

# speech-dispatcher must not wait on a sound card: espeak-ng speaks into ALSA's null device.
mkdir -p -- "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
CONF

# The bus launcher and Orca end with the program.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
# Orca buffers its debug file; this copy writes each line as it comes.
sed "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" /usr/bin/orca >"$HOME/orca"
chmod +x -- "$HOME/orca"
"$HOME/orca" --replace --debug-file="$orca_log" >/dev/null 2>&1 &
for _ in $(seq 300); do
    grep -aq 'SPEECH OUTPUT' "$orca_log" 2>/dev/null && break
    sleep 0.1
done
grep -aq 'SPEECH OUTPUT' "$orca_log" || { echo "FAIL: Orca did not speak within 30 s" >&2; exit 1; }
QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 "$@"
