#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the presentation needs.
# Usage: scripts/install-deps.sh [run|test]   (test adds the packages of the test suite and the
# artwork generator). Safe to run again; apt only installs what is missing.
set -euo pipefail
what=${1:-test}

run_pkgs=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl1 libegl-mesa0
  libfltk1.3-dev
  libpng-dev zlib1g-dev libturbojpeg0-dev libmpg123-dev libpulse-dev
  libxrandr-dev libwayland-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  fonts-dejavu-core
)
test_pkgs=(
  xvfb xauth xfonts-base x11-utils x11-xserver-utils xdotool imagemagick
  pulseaudio pulseaudio-utils sox pipewire pipewire-pulse pipewire-bin wireplumber dbus-daemon
  python3 python3-pil python3-numpy
  clang libclang-rt-14-dev
  libcairo2-dev libfreetype-dev fonts-dejavu fonts-comic-neue fonts-freefont-ttf
  libfluidsynth-dev fluid-soundfont-gm libmp3lame-dev
  libgtest-dev libbenchmark-dev
  procps psmisc
  ffmpeg
  weston xwayland libdecor-0-plugin-1-cairo
  dpkg-dev debhelper fonts-dejavu-extra faketime debootstrap lintian desktop-file-utils appstream man-db groff-base
  emscripten xz-utils chromium firefox-esr python3-websocket
)
pkgs=("${run_pkgs[@]}")
[ "$what" = test ] && pkgs+=("${test_pkgs[@]}")

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
# DPkg::Lock::Timeout waits for dpkg's lock but not for the package lists' lock that another
# apt-get update holds: wait for that one here, up to ten minutes.
tries=0
until out=$($SUDO apt-get -o DPkg::Lock::Timeout=600 update 2>&1); do
  echo "$out" >&2
  echo "$out" | grep -q 'Could not get lock' && [ $((tries += 1)) -lt 60 ] || exit 1
  sleep 10
done
echo "$out"
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
