#!/usr/bin/env bash
# Installs the Debian packages that are missing: what the program needs to be built
# and to plot (the compiler, CMake, make and gnuplot, with its window terminals where
# there is a display and without them where there is none), and the packages named
# as arguments (the test scripts name GoogleTest and their other tools).
set -euo pipefail
packages=(cmake g++ make "${@}")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ! command -v gnuplot >/dev/null 2>&1; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then missing+=(gnuplot); else missing+=(gnuplot-nox); fi
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "== Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
