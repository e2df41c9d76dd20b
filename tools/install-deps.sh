#!/usr/bin/env bash
# Installs what the native and Windows builds need on a Debian machine.
# Only packages that are missing are installed; a machine that has them all is left alone.
set -euo pipefail

want_native=(cmake g++ ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev clang libclang-rt-14-dev ccache)
# Debian's bare-metal ARM cross GCC, binutils and newlib, behind the stage's second toolchain.
want_native+=(gcc-arm-none-eabi binutils-arm-none-eabi libnewlib-arm-none-eabi)
want_windows=(g++-mingw-w64-i686 wine wine32:i386 xvfb fonts-wqy-microhei locales)

what="${1:-all}"
case "$what" in
  native) want=("${want_native[@]}") ;;
  windows) want=("${want_windows[@]}") ;;
  all) want=("${want_native[@]}" "${want_windows[@]}") ;;
  *) echo "usage: $0 [native|windows|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

# Wine under zh_CN.UTF-8 gives the ANSI code page 936 that the plug-in's texts are written in.
if printf '%s\n' "${missing[@]}" | grep -q '^locales$' || ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
fi
