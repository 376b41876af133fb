#!/usr/bin/env bash
# cmake --install into a scratch prefix, then: the exact file list, the validators on the desktop
# entry and the metainfo, the manual page as man shows it, and every icon at its size.
#   check_install.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=io.github.colvane.Colvane
libexecdir=$(sed -n 's/^CMAKE_INSTALL_LIBEXECDIR:PATH=//p' "$build/CMakeCache.txt")
sizes="16 22 24 32 48 64 128 256"

expected=$( {
  echo bin/colvane
  echo "${libexecdir:-libexec}/colvane/display.so" # the window and --pick, loaded by the program
  echo share/applications/$id.desktop
  echo share/metainfo/$id.metainfo.xml
  echo share/man/man1/colvane.1.gz
  for s in $sizes; do echo share/icons/hicolor/${s}x${s}/apps/$id.png; done
} | sort)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=colvane' "$prefix/share/applications/$id.desktop" || fail "Exec is not colvane"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "Icon is not the app id"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "appstreamcli validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"
version=$("$prefix/bin/colvane" --version | awk '{ print $2 }')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo's release is not $version"

manual=$(MANWIDTH=100 man --warnings -l "$prefix/share/man/man1/colvane.1.gz" 2>&1)
for option in --pick --format --slots --load-slots --contrast --convert --help --version; do
  grep -q -- "$option" <<<"$manual" || fail "the manual page does not document $option"
done
# groff's own warnings name the line ("troff:<standard input>:12: warning: ..."), unlike the text.
! grep -qE ':[0-9]+: warning' <<<"$manual" || fail "man warns: $(grep -E ':[0-9]+: warning' <<<"$manual")"

for s in $sizes; do
  got=$(identify -format '%wx%h %[channels]' "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png")
  [ "$got" = "${s}x${s} srgba" ] || fail "icon $s is $got"
done
echo "installed and valid: $(wc -l <<<"$actual") files"
