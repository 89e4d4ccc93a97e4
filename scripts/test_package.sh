#!/usr/bin/env bash
# Makes the Debian package from a build (cpack -G DEB) and tries it in a clean
# Debian root: installs it with its dependencies, runs the programs there,
# removes it and checks that the root is as it was.  Needs root, debootstrap,
# cpack and dpkg-shlibdeps; says so and does nothing when one is missing.
#   scripts/test_package.sh [BUILD_DIR]     (default build)
# The clean root is made once with debootstrap (from the host's Debian
# mirror) and kept, as a tar file, in BUILD_DIR/package-test/; every run
# unpacks a fresh copy of it.  The dependencies' packages are kept there too,
# so that later runs need no network.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)

skip() {
  echo "test_package: skipped: $*"
  exit 0
}
fail() {
  echo "test_package: FAILED: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "needs root (debootstrap and chroot)"
for tool in debootstrap cpack dpkg-shlibdeps dpkg-deb chroot mount; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build"
[ -f "$build/data/PELU.dat" ] || skip "$build has no PELU.dat (built with PELU_BUILD_DATA=OFF)"

work=$build/package-test
mkdir -p "$work/apt-archives/partial"

# The package.
rm -rf "$work/deb"
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || fail "cpack -G DEB failed (see $work/cpack.log)"
deb=$(ls "$work"/deb/pelu_*.deb)
echo "test_package: made $(basename "$deb") ($(dpkg-deb -f "$deb" Depends))"

# It holds what the install installs (manual pages compressed), no more, no
# less, and at least the programs, the dictionary with its licence, the
# manual page and the README.
rm -rf "$work/stage"
cmake --install "$build" --prefix "$work/stage/usr" >/dev/null
installed=$(cd "$work/stage" && find . ! -type d | sed -E 's|^\.||; s|(/share/man/man[1-9]/[^/]+)$|\1.gz|' | sort)
packed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | sort)
[ "$installed" = "$packed" ] ||
  fail "the package does not hold what the install installs: $(diff <(echo "$installed") <(echo "$packed"))"
for f in /usr/bin/pelu /usr/bin/pelu-query /usr/bin/pelu-mkdict /usr/bin/pelu-dictd /usr/share/pelu/PELU.dat \
         /usr/share/pelu/WORDNET-LICENSE /usr/share/man/man1/pelu.1.gz /usr/share/man/man1/pelu-query.1.gz \
         /usr/share/man/man1/pelu-mkdict.1.gz /usr/share/man/man1/pelu-dictd.1.gz \
         /usr/share/doc/pelu/README.md /usr/share/doc/pelu/copyright \
         /usr/share/bash-completion/completions/pelu /usr/share/bash-completion/completions/pelu-query \
         /usr/share/bash-completion/completions/pelu-mkdict /usr/share/bash-completion/completions/pelu-dictd; do
  grep -qxF "$f" <<<"$packed" || fail "the package lacks $f"
done
# The copyright file states the project's licence and WordNet's, in
# Debian's machine-readable format.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/pelu/copyright)
for part in "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
            "Files: *" "License: WordNet" "WordNet 3.0 Copyright 2006 by Princeton University"; do
  grep -qF -- "$part" <<<"$copyright" || fail "the copyright file lacks \"$part\""
done

# The host's own suite and mirror.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || skip "the host's Debian suite is unknown"
mirror=${PELU_DEBIAN_MIRROR:-$(
  { grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}'
    grep -hs '^deb ' /etc/apt/sources.list | awk '{print $2}'; } | grep -m1 '/debian/*$' || true)}
[ -n "$mirror" ] || skip "no Debian mirror in /etc/apt/sources.list*"

root=$work/root
mounted=()
unmount_all() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  mounted=()
}
trap unmount_all EXIT
# Never removes through a mount point, also one left by a run that was
# killed.
remove_root() {
  unmount_all
  awk -v r="$root/" 'index($2, r) == 1 {print $2}' /proc/self/mounts | sort -r |
    while read -r m; do umount -l "$m"; done
  [ ! -d "$root" ] || rm -rf --one-file-system "$root"
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_options=(-o Acquire::Check-Valid-Until=false -o Dpkg::Use-Pty=0 -o APT::Keep-Downloaded-Packages=true)

pristine=$work/$suite-minbase.tar
if [ ! -f "$pristine" ]; then
  echo "test_package: making a clean $suite root with debootstrap from $mirror (once)"
  remove_root
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { remove_root; skip "debootstrap failed (see $work/debootstrap.log)"; }
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  in_root apt-get "${apt_options[@]}" -qq update >/dev/null 2>&1 ||
    { remove_root; skip "apt-get update failed in the clean root"; }
  in_root apt-get clean
  tar -C "$root" --one-file-system -cf "$pristine.part" . && mv "$pristine.part" "$pristine"
fi

remove_root
mkdir -p "$root"
tar -C "$root" -xf "$pristine"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind "$work/apt-archives" "$root/var/cache/apt/archives" &&
  mounted=("$root/var/cache/apt/archives" "${mounted[@]}")

# Every path of the root outside the package manager's own records and
# caches, with its type and mode, for the before and after comparison.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./var/cache/apt -o -path ./var/lib/apt \
    -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./tmp -o -path ./var/cache/debconf \
    -o -path ./var/cache/ldconfig \) -prune -o -printf '%y %m %p\n' | sort)
}
snapshot >"$work/before.txt"

cp "$deb" "$root/tmp/"
in_root apt-get "${apt_options[@]}" -qq install -y --no-install-recommends "/tmp/$(basename "$deb")" \
  >"$work/install.log" 2>&1 || fail "the package did not install (see $work/install.log)"
rm "$root/tmp/$(basename "$deb")"

# The programs, from a directory of their own, with the installed dictionary.
while read -r f; do
  [ -e "$root$f" ] || fail "the package did not install $f"
done <<<"$packed"
out=$(in_root sh -c 'cd /tmp && pelu-query lookup dog') || fail "pelu-query lookup dog: $out"
grep -q '^headword    "dog"$' <<<"$out" || fail "pelu-query lookup dog found no dog: $out"
out=$(in_root bash -c '. /usr/share/bash-completion/completions/pelu-query && complete -p pelu-dictd') ||
  fail "the bash completion does not load: $out"
out=$(in_root pelu --help) || fail "pelu --help: $out"
grep -q '^usage: pelu ' <<<"$out" || fail "pelu --help printed: $out"
# Without a terminal pelu stops after loading its dictionary.
out=$(in_root pelu </dev/null 2>&1 >/dev/null) && fail "pelu ran without a terminal"
grep -q 'needs a terminal' <<<"$out" || fail "pelu did not load its dictionary: $out"
# The server opens the dictionary and listens; it is stopped at once.
out=$(in_root timeout -s TERM 2 pelu-dictd --listen 127.0.0.1:0 2>&1) || true
grep -q 'databases: pelu (' <<<"$out" || fail "pelu-dictd did not start: $out"
echo "test_package: installed; pelu-query lookup dog, pelu --help and pelu-dictd work in the clean root"

in_root dpkg-query -L pelu >"$work/files.txt"
in_root apt-get "${apt_options[@]}" -qq purge -y --autoremove pelu >"$work/remove.log" 2>&1 ||
  fail "the package did not remove (see $work/remove.log)"
in_root dpkg-query -W pelu >/dev/null 2>&1 && fail "dpkg still knows pelu after the purge"
# Directories the root had before the install (/usr/lib, /usr/share/man...)
# stay; everything else the package listed must be gone.
awk '{ print substr($3, 2) }' "$work/before.txt" >"$work/before-paths.txt"
while read -r f; do
  [ "$f" = /. ] && continue
  grep -qxF -- "$f" "$work/before-paths.txt" && continue
  [ ! -e "$root$f" ] || fail "$f is left after the purge"
done <"$work/files.txt"
snapshot >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" >"$work/left.diff" ||
  fail "the root differs after the purge: $(head -20 "$work/left.diff")"
remove_root
echo "test_package: removed; nothing left in the root"
