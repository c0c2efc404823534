# shellcheck shell=bash
# Debian package helpers, sourced by every script that installs or removes packages.

# apt_get ARGUMENT...: apt-get, through sudo when not run as root, asking nothing and
# waiting for another apt-get to finish rather than failing on its lock.
apt_get() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"
}

# missing_packages NAME...: prints, one a line, the Debian packages of the list that are not
# installed.
missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      printf '%s\n' "$package"
  done
}

# install_packages NAME...: installs the Debian packages of the list that are missing.
install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
}

# install_server_packages NAME...: installs the Debian packages of the list that are
# missing, as install_packages does, but lets none of their services start (policy-rc.d)
# and, where systemd runs, leaves their services disabled: the tests start the servers
# they need themselves, on 127.0.0.1, and the machine serves nothing it did not before.
install_server_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo=() policy=/usr/sbin/policy-rc.d made_policy=0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# No service starts while the tests install their servers.\nexit 101\n' |
      "${sudo[@]}" tee "$policy" >/dev/null
    "${sudo[@]}" chmod 755 "$policy"
    made_policy=1
  fi
  install_packages "${missing[@]}"
  [ "$made_policy" -eq 0 ] || "${sudo[@]}" rm -f "$policy"
  if [ -d /run/systemd/system ]; then
    "${sudo[@]}" systemctl disable --now ssh.service smbd.service nmbd.service 2>/dev/null || true
  fi
}

# ensure_locale NAME: makes the C library's locale NAME (language_TERRITORY.CODESET, such as
# en_US.UTF-8) where it is missing, from the locales package's sources, and names it in
# /etc/locale.gen: an upgrade of the locales package makes the locales anew from that list
# alone (as an install of a 32-bit C library does), and would otherwise drop it.
ensure_locale() {
  local name=$1 wanted sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  wanted=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]' | tr -d -- -)
  install_packages locales
  if ! grep -qxF "$name ${name#*.}" /etc/locale.gen 2>/dev/null; then
    echo "$name ${name#*.}" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr -d -- - | grep -qxF "$wanted" && return 0
  echo "Generating the locale $name"
  "${sudo[@]}" localedef -i "${name%%.*}" -f "${name#*.}" "$name"
}
