#!/usr/bin/env bash
# Installs the Debian packages that are missing: the compiler, CMake, GoogleTest and
# gnuplot always, and the packages named as arguments.
set -euo pipefail
packages=(cmake g++ make libgtest-dev gnuplot-nox "${@}")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
