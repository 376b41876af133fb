#!/usr/bin/env bash
# The Debian package from end to end: build it, install it with dpkg, run the installed program
# (--version, and one pick under Xvfb), remove it with dpkg -r and check that no file of it is
# left. Needs root (or passwordless sudo) for dpkg; refuses to touch a colvane already installed.
# Usage: scripts/test-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "test-package: dpkg needs root; run as root or with passwordless sudo" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' colvane 2>/dev/null | grep -q 'install ok installed'; then
  echo "test-package: colvane is installed on this machine already; remove it first" >&2
  exit 1
fi

./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build -j2 --target colvane colvane_desktop_files
rm -f build/colvane_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/colvane_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "test-package: $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends | sed 's/^/  /'
echo "  files:"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print "   ", $6 }'

installed=0
remove() {
  if [ "$installed" -eq 1 ]; then "${sudo[@]}" dpkg -r colvane >/dev/null; fi
}
trap remove EXIT
"${sudo[@]}" dpkg -i "$deb" >/dev/null
installed=1
files=$(dpkg -L colvane)

got=$(/usr/bin/colvane --version)
[ "$got" = "Colvane $version" ] || { echo "FAIL: the installed --version printed '$got'" >&2; exit 1; }
echo "test-package: /usr/bin/colvane --version: $got"
# The installed program picks from a real screen: the pick end-to-end test, run on it.
bash "$root/tests/e2e/pick_e2e.sh" /usr/bin/colvane

"${sudo[@]}" dpkg -r colvane >/dev/null
installed=0
left=()
while IFS= read -r path; do
  [ -n "$path" ] && [ ! -d "$path" ] && [ -e "$path" ] && left+=("$path")
done <<<"$files"
if [ ${#left[@]} -ne 0 ]; then
  echo "FAIL: dpkg -r left: ${left[*]}" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' colvane 2>/dev/null | grep -q 'installed\|config-files'; then
  echo "FAIL: dpkg still knows colvane: $(dpkg-query -W -f='${Status}' colvane)" >&2
  exit 1
fi
echo "test-package: installed, ran and removed cleanly; no file of it is left"
