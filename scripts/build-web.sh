#!/usr/bin/env bash
# Builds the presentation for the browser: build-web/varnoteskil.html, one self-contained page
# (WebAssembly, the data blocks and the page in one file) that plays when opened from disk.
#
# Usage: scripts/build-web.sh [deps]   (deps: only the C libraries)
#
# 1. Installs Debian's emscripten (and dpkg-dev for unpacking sources) with apt.
# 2. Builds the C libraries the program uses (zlib, libpng, libjpeg-turbo, mpg123) from
#    Debian's own source packages into build-web/deps/ (kept and reused when present). The
#    source entry apt needs is derived from the machine's own apt sources (same addresses and
#    suites, as deb-src) and used from a private apt folder: the machine's apt is not changed.
# 3. Configures and builds the program with emscripten (build-web/cmake/) and writes the page.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
prefix=$deps/prefix
jobs=$(nproc)

# Node modules the emscripten optimiser loads (acorn) live in Debian's node folder; a node
# from elsewhere on PATH does not look there by itself.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-}
[ -n "$EM_CACHE" ] || unset EM_CACHE

install_tools() {
  local need=()
  for p in emscripten dpkg-dev xz-utils python3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${need[@]}"
}

# A private apt folder whose only sources are deb-src twins of the machine's Debian entries
# (those whose suite is the release's codename or one of its updates).
private_apt() {
  local apt=$deps/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  . /etc/os-release
  local codename=${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}
  /usr/bin/python3 "$root/scripts/apt-sources.py" "$codename" deb-src "$apt/parts/debian-src.sources"
  APT_OPTS=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
            -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
            -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
  if [ ! -e "$apt/updated" ]; then
    apt-get "${APT_OPTS[@]}" update >"$deps/apt-update.log" 2>&1 || { cat "$deps/apt-update.log"; exit 1; }
    touch "$apt/updated"
  fi
}

# Unpacks Debian's source package NAME into $deps/src/NAME and prints the folder.
fetch_source() {
  local name=$1 dir=$deps/src/$1
  if [ ! -d "$dir" ]; then
    local tmp=$deps/src/.$name
    rm -rf "$tmp" && mkdir -p "$tmp"
    # The newest version first; a mirror without one pocket (security updates, say) still
    # serves the release's own version. A missing upstream signature (.asc) does not matter:
    # the files are checked against the signed index by apt, and unpacked without it.
    local version unpacked=0
    for version in $(apt-cache "${APT_OPTS[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -rV | uniq); do
      (cd "$tmp" && apt-get "${APT_OPTS[@]}" source --download-only "$name=$version" >"$deps/fetch-$name.log" 2>&1) || true
      local dsc
      dsc=$(ls "$tmp"/*.dsc 2>/dev/null | head -n1)
      if [ -n "$dsc" ] && (cd "$tmp" && dpkg-source --no-check -x "$dsc" unpacked >>"$deps/fetch-$name.log" 2>&1); then
        unpacked=1
        break
      fi
      rm -rf "${tmp:?}"/*
    done
    [ $unpacked = 1 ] || { echo "build-web: could not fetch the source of $name:" >&2; cat "$deps/fetch-$name.log" >&2; return 1; }
    mv "$tmp/unpacked" "$dir"
    rm -rf "$tmp"
  fi
  echo "$dir"
}

build_zlib() {
  local src
  src=$(fetch_source zlib)
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a && emmake make install) || return 1
}

build_libpng() {
  local src
  src=$(fetch_source libpng1.6)
  rm -rf "$src/build-wasm" && mkdir -p "$src/build-wasm"
  (cd "$src/build-wasm" &&
    emcmake cmake .. -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF \
      -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$prefix/include" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON &&
    emmake make -j"$jobs" png_static && emmake make install) || return 1
}

build_libjpeg() {
  local src
  src=$(fetch_source libjpeg-turbo)
  rm -rf "$src/build-wasm" && mkdir -p "$src/build-wasm"
  (cd "$src/build-wasm" &&
    emcmake cmake .. -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF \
      -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE &&
    emmake make -j"$jobs" turbojpeg-static jpeg-static) || return 1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$src/build-wasm/libturbojpeg.a" "$src/build-wasm/libjpeg.a" "$prefix/lib/"
  cp "$src/turbojpeg.h" "$prefix/include/"
}

build_mpg123() {
  local src
  src=$(fetch_source mpg123)
  (cd "$src" &&
    emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" --disable-shared --enable-static \
      --with-cpu=generic_fpu --with-audio=dummy --with-default-audio=dummy --disable-modules \
      --disable-network --disable-largefile --disable-components --enable-libmpg123 &&
    emmake make -j"$jobs" src/libmpg123/libmpg123.la) || return 1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$src/src/libmpg123/.libs/libmpg123.a" "$prefix/lib/"
  cp "$src/src/libmpg123/mpg123.h" "$src/src/libmpg123/fmt123.h" "$prefix/include/"
}

# Runs build_NAME once; a stamp marks it done so later runs reuse the library.
library() {
  local name=$1
  [ -e "$deps/stamp-$name" ] && return 0
  local log=$deps/build-$name.log
  if ! "build_$name" >"$log" 2>&1; then
    echo "build-web: building $name failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
  touch "$deps/stamp-$name"
  echo "build-web: $name built"
}

build_libraries() {
  mkdir -p "$deps/src" "$prefix"
  local all=1
  for n in zlib libpng libjpeg mpg123; do [ -e "$deps/stamp-$n" ] || all=0; done
  [ $all = 1 ] && return 0
  private_apt
  # Two at a time: mpg123 is the longest; the other three go one after another beside it.
  for n in zlib libpng1.6 libjpeg-turbo mpg123; do fetch_source "$n" >/dev/null || exit 1; done
  library mpg123 & local mpg=$!
  library zlib && library libpng && library libjpeg
  wait "$mpg"
}

install_tools
build_libraries
[ "${1:-}" = deps ] && exit 0

# The program itself.
emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DVARNOTESKIL_WEB_DEPS="$prefix" >/dev/null
cmake --build "$out/cmake" -j"$jobs"
cp "$out/cmake/varnoteskil.html" "$out/varnoteskil.html"
echo "build-web: wrote $out/varnoteskil.html ($(stat -c %s "$out/varnoteskil.html") bytes)"
