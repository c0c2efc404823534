# shellcheck shell=bash
# 32-bit Wine, for the i686 program: whether this machine's kernel runs 32-bit programs at
# all (some kernels have their 32-bit support switched off, and there every program of
# 32-bit Wine fails), and installing Debian's wine32 where it does. Sourced after
# scripts/packages.sh.

# runs_32bit_programs: succeeds when the kernel runs a 32-bit x86 program: a tiny one that
# only exits, assembled and linked here with binutils. Otherwise it fails and sets
# no_32bit_reason to why, in a few words.
# shellcheck disable=SC2034 # no_32bit_reason is read by the caller
runs_32bit_programs() {
  local scratch status=0 output
  install_packages binutils
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-32bit.XXXXXX")
  # Linux's 32-bit system call exit(0).
  cat >"$scratch/exit.s" <<'ASM'
.globl _start
_start:
  movl $1, %eax
  xorl %ebx, %ebx
  int $0x80
ASM
  if ! output=$(as --32 -o "$scratch/exit.o" "$scratch/exit.s" 2>&1 &&
                ld -m elf_i386 -o "$scratch/exit" "$scratch/exit.o" 2>&1); then
    no_32bit_reason="no 32-bit program could be made here: ${output//$'\n'/ }"
    status=1
  elif ! output=$("$scratch/exit" 2>&1); then
    no_32bit_reason="this kernel runs no 32-bit programs (a 32-bit program that only exits failed: ${output:-no output})"
    status=1
  fi
  rm -rf -- "$scratch"
  return "$status"
}

# install_wine32: Debian's 32-bit Wine beside the 64-bit one, with the i386 architecture
# added to dpkg where it is missing. The C library of both architectures must be of one
# version, so apt may upgrade the 64-bit one and with it the locales package, which makes
# the locales anew: the caller makes sure of its locale afterwards (ensure_locale).
install_wine32() {
  [ -n "$(missing_packages wine32:i386)" ] || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture to dpkg, for 32-bit Wine"
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  install_packages wine32:i386
}
