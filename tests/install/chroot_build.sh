#!/usr/bin/env bash
# The packages as a distribution would build and a new user would install them, in fresh
# Debian chroots made with debootstrap from the machine's own apt sources (the mirror is read
# from /etc/apt, never written down here):
# 1. the source package is made from a fresh clone of the committed tree (scripts/package.sh
#    --source-only);
# 2. build chroot: a minimal Debian of this machine's release, then only the Build-Depends
#    (apt-get build-dep, which adds build-essential); dpkg-source -x and dpkg-buildpackage -us -uc
#    as an ordinary user build the source and binary packages;
# 3. install chroot: another copy of the same minimal Debian with Xvfb (to look with); apt
#    installs the two packages built in step 2 with their dependencies and recommendations;
#    the presentation plays 10 s in a window on Xvfb and the renderer captures a video of 8
#    beats; then both are purged with everything apt brought for them, and the chroot's files
#    must be the ones it had before (apt's and dpkg's own state, logs, /run and the backups
#    /etc/shadow- and the like aside, which a dependency that adds a system user leaves).
# Slow (debootstrap, about 540 packages, a whole build: 7 minutes on two cores with a near
# mirror, up to 30 with a slow one), and it needs root, mounts and the mirror, so it is not part of
# the default test run: `scripts/chroot-test.sh` runs it, and a build configured with
# -DVARNOTESKIL_CHROOT_TEST=ON has it as the ctest test package_chroot. Needs root.
#   chroot_build.sh REPO_DIR
set -u
repo=$(cd "$1" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "--- $* ($(( $(date +%s) - started )) s)"; }
started=$(date +%s)

[ "$(id -u)" = 0 ] || { echo "chroot_build: needs root (debootstrap and chroot)"; exit 1; }
for tool in debootstrap dpkg-buildpackage git; do
  command -v "$tool" >/dev/null || { echo "chroot_build: $tool is missing (scripts/install-deps.sh test installs it)"; exit 1; }
done
. /etc/os-release
codename=${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}
# The first Debian entry of this release serving main, from the machine's apt sources.
mirror=$(python3 "$repo/scripts/apt-sources.py" "$codename" mirror) || exit 1

work=$(mktemp -d /var/tmp/vnk-chroot.XXXXXX)
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null; done
  # Never across a mount that is still there.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
# Runs a command in chroot ROOT with /proc, /dev/pts and the host's name service for apt.
enter() {
  local root=$1; shift
  chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/usr/games HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
prepare() {
  local root=$1
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount -t devpts -o newinstance devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

step "debootstrap --variant=minbase $codename from the machine's mirror"
debootstrap --variant=minbase "$codename" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 30 "$work/debootstrap.log"; echo "FAIL: debootstrap"; exit 1; }
# The machine's own sources (its updates and security pockets too), as apt sees them here.
rm -f "$work/base/etc/apt/sources.list"
cp -r /etc/apt/sources.list.d/. "$work/base/etc/apt/sources.list.d/"
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$work/base/etc/apt/sources.list"
cp -a "$work/base" "$work/build"
cp -a "$work/base" "$work/install"

step "the source package from a fresh clone"
git clone -q "$repo" "$work/clone" || { echo "FAIL: git clone"; exit 1; }
"$work/clone/scripts/package.sh" --source-only --out "$work/source" >"$work/source.log" 2>&1 \
  || { cat "$work/source.log"; echo "FAIL: the source package"; exit 1; }
dsc=$(ls "$work"/source/*.dsc)
echo "$(basename "$dsc"): $(cd "$work/source" && ls | tr '\n' ' ')"

step "build chroot: only the Build-Depends"
b=$work/build
prepare "$b"
mkdir -p "$b/build"
cp "$work"/source/*.dsc "$work"/source/*.tar.* "$b/build/"
enter "$b" apt-get update >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
before=$(enter "$b" dpkg-query -W -f='${Package}\n' | wc -l)
enter "$b" sh -c "cd /build && apt-get -y --no-install-recommends build-dep ./$(basename "$dsc")" >"$work/build-dep.log" 2>&1 \
  || { tail -n 30 "$work/build-dep.log"; echo "FAIL: apt-get build-dep"; exit 1; }
echo "the Build-Depends brought $(( $(enter "$b" dpkg-query -W -f='${Package}\n' | wc -l) - before )) packages"
enter "$b" useradd --create-home builder
enter "$b" chown -R builder: /build
step "build chroot: dpkg-source -x, dpkg-buildpackage -us -uc as builder"
enter "$b" su builder -c "cd /build && dpkg-source -x $(basename "$dsc") src >/dev/null && cd src && dpkg-buildpackage -us -uc -j$(nproc)" \
  >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; echo "FAIL: dpkg-buildpackage in the chroot"; exit 1; }
grep -E "^(beat|artwork|varnoteskil)" "$work/build.log" | sed 's/^/build check: /'
ls "$b/build"
for f in "$b"/build/*.deb; do echo "built $(basename "$f"): $(stat -c %s "$f") bytes"; done

step "install chroot: Xvfb to look with, then a snapshot"
i=$work/install
prepare "$i"
enter "$i" apt-get update >"$work/apt2.log" 2>&1 || { cat "$work/apt2.log"; exit 1; }
enter "$i" apt-get install -y --no-install-recommends xvfb xauth >"$work/xvfb.log" 2>&1 \
  || { tail -n 20 "$work/xvfb.log"; echo "FAIL: installing xvfb"; exit 1; }
snapshot() {
  (cd "$i" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run -o -path ./var/cache \
     -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./pkgs -o -path ./root \) -prune \
     -o -print | grep -vxE '\./etc/(passwd|group|shadow|gshadow)-' | sort)
}
snapshot >"$work/files-before"
enter "$i" dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before"
mkdir "$i/pkgs"
cp "$b"/build/varnoteskil_*.deb "$b"/build/varnoteskil-render_*.deb "$i/pkgs/"
rm -f "$i"/pkgs/*-dbgsym_*.deb

step "install chroot: apt-get install the two packages"
enter "$i" sh -c 'apt-get install -y /pkgs/*.deb' >"$work/install.log" 2>&1 \
  || { tail -n 30 "$work/install.log"; fail "apt-get install"; }
echo "apt brought $(( $(enter "$i" dpkg-query -W -f='${Package}\n' | wc -l) - $(wc -l <"$work/packages-before") )) packages"
enter "$i" varnoteskil --version | sed 's/^/installed: /'
enter "$i" varnoteskil-render --version | sed 's/^/installed: /'
enter "$i" sh -c 'command -v varnoteskil; command -v varnoteskil-render' | sed 's/^/on PATH: /'

step "install chroot: 10 s in a window on Xvfb"
enter "$i" sh -c 'xvfb-run -a -s "-screen 0 1024x768x24" timeout 10 varnoteskil --windowed --mode 640x480' \
  >"$work/play.log" 2>&1
status=$?
sed 's/^/play: /' "$work/play.log"
[ "$status" = 124 ] && echo "played until timeout ended it" || fail "the windowed run ended with status $status before 10 s"

step "install chroot: the renderer captures 8 beats as a video"
enter "$i" varnoteskil-render --quiet --video /tmp/capture.mp4 --to 8 --size 320x240 --fps 10 >"$work/render.log" 2>&1 \
  || { cat "$work/render.log"; fail "the renderer failed"; }
if [ -s "$i/tmp/capture.mp4" ] && [ "$(dd if="$i/tmp/capture.mp4" bs=1 skip=4 count=4 2>/dev/null)" = ftyp ]; then
  echo "capture.mp4: $(stat -c %s "$i/tmp/capture.mp4") bytes, an MP4 file"
else
  fail "no MP4 file written"
fi
rm -f "$i/tmp/capture.mp4"

step "install chroot: purge, and nothing left"
enter "$i" apt-get purge -y --autoremove varnoteskil varnoteskil-render >"$work/purge.log" 2>&1 \
  || { tail -n 20 "$work/purge.log"; fail "apt-get purge"; }
enter "$i" dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after"
diff "$work/packages-before" "$work/packages-after" >"$work/packages-diff" \
  && echo "the installed packages are the ones before" \
  || fail "packages differ after the purge: $(tr '\n' ' ' <"$work/packages-diff")"
snapshot >"$work/files-after"
grep -i varnoteskil "$work/files-after" && fail "files of ours are left after the purge"
diff "$work/files-before" "$work/files-after" >"$work/files-diff" \
  && echo "the chroot's files are the ones before" \
  || fail "files differ after the purge: $(head -n 20 "$work/files-diff" | tr '\n' ' ')"

step "done"
[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "chroot build, install, play, capture and purge passed"
