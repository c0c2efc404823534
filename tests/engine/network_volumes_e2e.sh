#!/usr/bin/env bash
# Runs network_volume_tests on real volumes through FUSE, mounting each itself: sshfs over
# an sshd of its own (as root and as nobody), smbnetfs over a Samba server of its own (both on 127.0.0.1, on free
# ports), bindfs over a folder, and exfat-fuse over an image on a loop device. Everything it
# starts is stopped and unmounted at the end, also when a test fails. Exits 77 (skipped)
# where FUSE or the servers cannot run here.
# usage: network_volumes_e2e.sh NETWORK_VOLUME_TESTS
set -euo pipefail
program=$1

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ -c /dev/fuse ] || skip "/dev/fuse is missing: no FUSE volume mounts here"
[ "$(id -u)" -eq 0 ] || skip "starting sshd and smbd and mounting the volumes takes root"
for tool in sshd sshfs smbd smbpasswd smbnetfs bindfs mount.exfat-fuse mkfs.exfat fusermount3 python3; do
  command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null ||
    skip "$tool is missing (scripts/setup.sh installs the test packages)"
done
PATH=$PATH:/usr/sbin

work=$(mktemp -d)
mounts=()
loop=
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  local mount
  for mount in "${mounts[@]}"; do
    fusermount3 -u "$mount" 2>/dev/null || fusermount3 -uz "$mount" 2>/dev/null || true
  done
  [ -z "$loop" ] || losetup -d "$loop" 2>/dev/null || true
  [ ! -f "$work/sshd.pid" ] || kill "$(cat "$work/sshd.pid")" 2>/dev/null || true
  [ ! -f "$work/samba/smbd.pid" ] || kill "$(cat "$work/samba/smbd.pid")" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits up to 10 s for a command to succeed.
wait_for() {
  local tries=100
  until "$@" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

mkdir -p "$work"/{ssh,ssh.mount,ssh-nobody.mount,smb,smb.mount,bind,bind.mount,exfat.mount,home/.smb}
chmod 700 "$work/home"
# The server's user nobody reads the keys it may log in with and reaches the served folder.
chmod 711 "$work"

# sshd with a throwaway host key and user key; sshfs as root.
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/user_key"
cp "$work/user_key.pub" "$work/authorized_keys"
chmod 644 "$work/authorized_keys"
ssh_port=$(free_port)
mkdir -p /run/sshd
cat >"$work/sshd_config" <<END
Port $ssh_port
ListenAddress 127.0.0.1
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PidFile $work/sshd.pid
Subsystem sftp internal-sftp
END
"$(command -v sshd)" -f "$work/sshd_config" -E "$work/sshd.log"
wait_for test -s "$work/sshd.pid"
sshfs -p "$ssh_port" -o "IdentityFile=$work/user_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes" \
  "root@127.0.0.1:$work/ssh" "$work/ssh.mount"
mounts+=("$work/ssh.mount")
# The same folder as the server's unprivileged user sees it, who may change less than root.
sshfs -p "$ssh_port" -o "IdentityFile=$work/user_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes" \
  "nobody@127.0.0.1:$work/ssh" "$work/ssh-nobody.mount"
mounts+=("$work/ssh-nobody.mount")

# Samba with one share, smbnetfs over it; smbnetfs reads its settings from $HOME/.smb/.
smb_port=$(free_port)
mkdir -p "$work"/samba/{private,lock,state,cache,log,ncalrpc}
cat >"$work/smb.conf" <<END
[global]
interfaces = 127.0.0.1
bind interfaces only = yes
smb ports = $smb_port
server role = standalone server
private dir = $work/samba/private
lock directory = $work/samba/lock
state directory = $work/samba/state
cache directory = $work/samba/cache
pid directory = $work/samba
ncalrpc dir = $work/samba/ncalrpc
log file = $work/samba/log/%m.log
passdb backend = tdbsam:$work/samba/private/passdb.tdb
load printers = no
disable spoolss = yes
[share]
path = $work/smb
read only = no
END
printf 'secret\nsecret\n' | smbpasswd -c "$work/smb.conf" -s -a root >/dev/null
smbd -D -s "$work/smb.conf"
wait_for test -s "$work/samba/smbd.pid"
printf 'smb_query_browsers false\nauth "127.0.0.1" "root" "secret"\n' >"$work/home/.smb/smbnetfs.conf"
chmod 600 "$work/home/.smb/smbnetfs.conf"
HOME=$work/home smbnetfs "$work/smb.mount"
mounts+=("$work/smb.mount")
smb_share=$work/smb.mount/127.0.0.1:$smb_port/share
wait_for ls "$smb_share" >/dev/null

bindfs "$work/bind" "$work/bind.mount"
mounts+=("$work/bind.mount")

# exfat-fuse mounts as root only a block device.
truncate -s 32M "$work/exfat.img"
mkfs.exfat "$work/exfat.img" >/dev/null
if loop=$(losetup -f --show "$work/exfat.img" 2>/dev/null); then
  mount.exfat-fuse "$loop" "$work/exfat.mount" >/dev/null
  mounts+=("$work/exfat.mount")
else
  loop=
  echo "exFAT: no loop device here, so exfat-fuse, which as root mounts block devices only, is not tried"
fi

status=0
run_on() {
  local volume=$1 mounted=$2 server=$3 atomic=$4 server_uid=${5-}
  echo "== $volume"
  TALLYWISE_MOUNTED=$mounted TALLYWISE_SERVER=$server TALLYWISE_ATOMIC=$atomic \
    TALLYWISE_SERVER_UID=$server_uid "$program" || status=1
}
run_on sshfs "$work/ssh.mount" "$work/ssh" 1
run_on "sshfs as the server's user nobody" "$work/ssh-nobody.mount" "$work/ssh" 1 "$(id -u nobody)"
run_on smbnetfs "$smb_share" "$work/smb" 0
run_on bindfs "$work/bind.mount" "$work/bind" 1
[ -z "$loop" ] || run_on exfat-fuse "$work/exfat.mount" "$work/exfat.mount" 0
exit "$status"
