# shellcheck shell=bash
# Debian package helpers, sourced by every script that installs or removes packages.

# apt_get ARGUMENT...: apt-get, through sudo when not run as root, asking nothing and
# waiting for another apt-get to finish rather than failing on its lock.
apt_get() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"
}

# install_packages NAME...: installs the Debian packages of the list that are missing.
install_packages() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
}

# ensure_locale NAME: makes the C library's locale NAME (language_TERRITORY.CODESET, such as
# en_US.UTF-8) where it is missing, from the locales package's sources.
ensure_locale() {
  local name=$1 wanted
  wanted=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]' | tr -d -- -)
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr -d -- - | grep -qxF "$wanted" && return 0
  install_packages locales
  echo "Generating the locale $name"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" localedef -i "${name%%.*}" -f "${name#*.}" "$name"
}
