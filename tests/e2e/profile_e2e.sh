#!/usr/bin/env bash
# colvane --pick --managed on a real X server whose root window carries a monitor profile from
# Debian's colour profile packages, as a desktop sets it: the sRGB values it prints are checked
# against the published conversion matrices (published_srgb.py), within 1 per channel; an sRGB
# profile gives every colour back unchanged. Profiles that cannot be used (cut short, grey, a
# printer's, a property larger than any profile, a missing file) and no profile at all give the
# screen value, with the reason told once on stderr; --pick alone never converts.
# Usage: profile_e2e.sh <colvane> [openbox]
source "$(dirname "$0")/lib.sh"

app=$1
here=$(dirname "$0")
icc=/usr/share/color/icc
e2e_start_x 640x480
[ "${2:-}" = openbox ] && e2e_start_wm
# No colord: a system bus that is not there.
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$E2E_TMP/no-system-bus
unset COLVANE_PROFILE_SOURCE
# The messages are compared in the source language.
export COLVANE_LANG=en
# Stderr is compared: nothing about a missing runtime folder in it.
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A row of 24-pixel blocks of known screen colours.
colours=("200 150 120" "120 130 140" "90 60 40" "230 220 200" "128 128 128" "0 255 0" "51 102 153")
picture=$E2E_TMP/blocks.ppm
{
  echo "P3 $((24 * ${#colours[@]})) 24 255"
  for _ in $(seq 24); do for c in "${colours[@]}"; do for _ in $(seq 24); do echo "$c"; done; done; done
} >"$picture"
display -geometry +40+40 -borderwidth 0 -title profile-test "$picture" >/dev/null 2>&1 &
track_pid $!
win=$(e2e_wait_window '^profile-test$') || fail "the picture did not appear"
e2e_window_origin "$win"
PX=$E2E_X PY=$E2E_Y
expect_first=$(printf '#%02X%02X%02X' 200 150 120)
for _ in $(seq 50); do
  shown=$(import -window root -crop "1x1+$((PX + 12))+$((PY + 12))" -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-F]\{6\}' | head -n1 || true)
  [ "$shown" = "$expect_first" ] && break
  sleep 0.1
done
[ "$shown" = "$expect_first" ] || fail "the picture is not on the screen (shows '$shown')"

# Picks the centre of block $1 with the options after it; sets OUT, ERR and STATUS.
pick_block() {
  local block=$1 id covered=
  shift
  "$app" --pick --format rgb "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" &
  local pid=$!
  track_pid "$pid"
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -eq "${SURFACE_WIDTH:-640}" ] && [ "$HEIGHT" -eq 480 ] && covered=1
    done
    [ -n "$covered" ] && break
    sleep 0.1
  done
  [ -n "$covered" ] || fail "--pick $*: no capture surface"
  # XTest events arrive in order: the click lands where the move went. (--sync would wait for a
  # move that does not happen when the pointer is there already.)
  xdotool mousemove $((PX + 24 * block + 12)) $((PY + 12)) click 1
  STATUS=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || STATUS=$?
  OUT=$(cat "$E2E_TMP/out")
  cat "$E2E_TMP/err" >>"$E2E_TMP/app.log" # for the sanitizer check at exit
  # Qt reads the root window's _ICC_PROFILE for its own colour space and warns about a bad one
  # in its own category: only what the program itself says counts here.
  ERR=$(grep -v '^qt\.' "$E2E_TMP/err" || true)
}

# Each channel of "r,g,b" $1 within 1 of $2's.
within_one() {
  local IFS=, a b i
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ ${#a[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    [ $((a[i] - b[i])) -le 1 ] && [ $((b[i] - a[i])) -le 1 ] || return 1
  done
}

set_profile() { /usr/bin/python3 "$here/root_property.py" set _ICC_PROFILE "$1"; }

# sRGB: the identity, and no note. Exactly so for the first five blocks; a real sRGB profile's
# matrix is rounded to 16 fraction bits, and next to a strong green a red of 0 comes out as 1
# (the curve's steep start magnifies it), so the saturated blocks may differ by 1.
set_profile "$icc/colord/sRGB.icc"
for i in "${!colours[@]}"; do
  pick_block "$i" --managed
  expected=${colours[i]// /,}
  [ "$STATUS" -eq 0 ] && within_one "$OUT" "$expected" ||
    fail "sRGB profile, block $i: status $STATUS, printed '$OUT', expected '$expected' ($ERR)"
  [ "$i" -ge 5 ] || [ "$OUT" = "$expected" ] ||
    fail "sRGB profile, block $i: printed '$OUT', expected exactly '$expected'"
  [ -z "$ERR" ] || fail "sRGB profile, block $i: stderr '$ERR'"
done

# Adobe RGB and a wide-gamut space against their published matrices.
for space in adobe-rgb:AdobeRGB1998.icc wide-gamut-rgb:WideGamutRGB.icc; do
  set_profile "$icc/colord/${space#*:}"
  for i in "${!colours[@]}"; do
    read -r expected where <<<"$(/usr/bin/python3 "$here/published_srgb.py" "${space%%:*}" ${colours[i]})"
    pick_block "$i" --managed
    [ "$STATUS" -eq 0 ] || fail "$space, block $i: status $STATUS ($ERR)"
    if [ "$where" = inside ]; then
      within_one "$OUT" "$expected" || fail "$space, block $i: printed '$OUT', published '$expected'"
      [ -z "$ERR" ] || fail "$space, block $i: stderr '$ERR'"
    else
      # Outside sRGB: mapped into it, and the user is told.
      [[ $OUT =~ ^[0-9]+,[0-9]+,[0-9]+$ ]] || fail "$space, block $i: printed '$OUT'"
      grep -q 'outside sRGB' <<<"$ERR" || fail "$space, block $i: not told it was mapped ('$ERR')"
    fi
  done
done

# The history keeps the value the managed pick printed, in any notation: also a colour the name
# list does not name (nothing printed, status 1); --format all prints that same value.
set_profile "$icc/colord/AdobeRGB1998.icc"
read -r expected _ <<<"$(/usr/bin/python3 "$here/published_srgb.py" adobe-rgb 200 150 120)"
pick_block 0 --managed --format name
newest=$("$app" --history --format rgb | head -n1)
[ "$STATUS" -eq 1 ] && [ -z "$OUT" ] && grep -q 'has no name in the name list' <<<"$ERR" ||
  fail "managed pick without a name: status $STATUS, printed '$OUT' ($ERR)"
within_one "$newest" "$expected" || fail "managed pick without a name: history has '$newest'"
pick_block 0 --managed --format all
tab=$'\t'
[ "$STATUS" -eq 0 ] && grep -qx "rgb$tab$newest" <<<"$OUT" && grep -q "^oklch${tab}oklch(" <<<"$OUT" ||
  fail "managed pick, every notation: status $STATUS, printed '$OUT' ($ERR)"

# --pick alone is the screen value, whatever the profile.
pick_block 0
[ "$OUT" = "200,150,120" ] && [ -z "$ERR" ] || fail "--pick alone: printed '$OUT' ($ERR)"

# --profile outranks the desktop's: the sRGB file over the Adobe RGB property.
pick_block 0 --profile "$icc/colord/sRGB.icc"
[ "$OUT" = "200,150,120" ] && [ -z "$ERR" ] || fail "--profile: printed '$OUT' ($ERR)"

# Profiles that cannot be used: the screen value, and one line that says why.
expect_told() { # what pattern...
  local what=$1 pattern
  shift
  [ "$STATUS" -eq 0 ] && [ "$OUT" = "200,150,120" ] ||
    fail "$what: status $STATUS, printed '$OUT' ($ERR)"
  [ "$(grep -c . <<<"$ERR")" -eq 1 ] || fail "$what: told '$ERR', expected one line"
  for pattern in "$@"; do
    grep -q -- "$pattern" <<<"$ERR" || fail "$what: '$ERR' does not say '$pattern'"
  done
}
head -c 1000 "$icc/colord/AdobeRGB1998.icc" >"$E2E_TMP/cut.icc"
set_profile "$E2E_TMP/cut.icc"
pick_block 0 --managed
expect_told "cut short" "_ICC_PROFILE of the X root window" "cut short"
set_profile "$icc/Gray.icc"
pick_block 0 --managed
expect_told "grey" "not of RGB values"
set_profile "$icc/ghostscript/default_cmyk.icc"
pick_block 0 --managed
expect_told "printer" "not a display profile"
# A property larger than any profile is refused by its length, before any of it is transferred,
# whatever that length is: 20 MiB, just above the limit, takes the path a 1 GiB one would (the
# X server copies the whole property at every append, so a gigabyte takes minutes to set up).
/usr/bin/python3 "$here/root_property.py" fill _ICC_PROFILE 20
pick_block 0 --managed
expect_told "20 MiB property" "too large"
/usr/bin/python3 "$here/root_property.py" delete _ICC_PROFILE
pick_block 0 --managed
expect_told "no profile" "nothing in _ICC_PROFILE of the X root window" "colord"
pick_block 0 --profile "$E2E_TMP/missing.icc"
expect_told "missing file" "missing.icc"

# Two monitors, the right one primary: _ICC_PROFILE is the primary's, _ICC_PROFILE_1 the other's.
# The picture lies on the left one.
xrandr --setmonitor LEFT 320/85x480/127+0+0 screen >/dev/null
xrandr --setmonitor '*RIGHT' 320/85x480/127+320+0 none >/dev/null
[ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || fail "two monitors were not made"
set_profile "$icc/Gray.icc"
/usr/bin/python3 "$here/root_property.py" set _ICC_PROFILE_1 "$icc/colord/AdobeRGB1998.icc"
read -r expected _ <<<"$(/usr/bin/python3 "$here/published_srgb.py" adobe-rgb 200 150 120)"
SURFACE_WIDTH=320 pick_block 0 --managed
[ "$STATUS" -eq 0 ] && within_one "$OUT" "$expected" && [ -z "$ERR" ] ||
  fail "second monitor: status $STATUS, printed '$OUT', expected '$expected' ($ERR)"
echo "profile_e2e: ok"
