#!/usr/bin/env bash
# What a killed run leaves goes with the next run, and a hostile settings file does not stop the
# start: the real program under Xvfb.
#  1. A run killed with the gradient square shown leaves its private folder in the runtime folder;
#     the next run removes it when it draws its own square, and its own goes when it exits.
#  2. A FIFO at the settings path: the program starts at once, tells the user once, and leaves
#     the FIFO as it is.
# Set LEFTOVERS_E2E_SHOT=<prefix> to keep screenshots (<prefix>-square.png, <prefix>-fifo.png).
# Usage: leftovers_e2e.sh <colvane>
source "$(dirname "$0")/lib.sh"
app=$1
e2e_start_x
e2e_start_wm
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
store="$XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini"

click_btPalette() { e2e_click_twips "$E2E_WIN" $((2565 + 997)) $((3600 + 187)); }
click_opPal0() { e2e_click_twips "$E2E_WIN" $((4680 + 300)) $((4065 + 157)); }
folders() { find "$XDG_RUNTIME_DIR" -mindepth 1 -maxdepth 1 -name 'colvane-*' | sort; }
# Waits up to 5 s for folders() to print $1.
wait_folders() {
  local _
  for _ in $(seq 50); do [ "$(folders)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: runtime folder holds '$(folders)', expected '$1'"
}
show_square() {
  click_btPalette
  click_opPal0
  local _
  for _ in $(seq 50); do [ -n "$(folders)" ] && return 0; sleep 0.1; done
  fail "choosing the gradient square made no private folder"
}

# 1. A killed run's folder.
e2e_start_app "$app"
show_square
killed=$(folders)
kill -KILL "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
[ "$(folders)" = "$killed" ] || fail "the killed run's folder is not there to clean: '$(folders)'"

e2e_start_app "$app"
show_square
for _ in $(seq 50); do [ ! -e "$killed" ] && break; sleep 0.1; done
[ ! -e "$killed" ] || fail "the next run left the killed run's folder $killed"
[ "$(folders | wc -l)" -eq 1 ] || fail "expected only the new run's folder: '$(folders)'"
[ -n "${LEFTOVERS_E2E_SHOT:-}" ] && import -window root "$LEFTOVERS_E2E_SHOT-square.png"
xdotool windowactivate --sync "$E2E_WIN" key alt+F4
for _ in $(seq 50); do kill -0 "$E2E_APP_PID" 2>/dev/null || break; sleep 0.1; done
wait_folders "" "after a normal exit"

# 2. A FIFO at the settings path: one message box, then the window.
mkdir -p "$(dirname "$store")"
mkfifo "$store"
"$app" >>"$E2E_TMP/app.log" 2>&1 &
E2E_APP_PID=$!
track_pid "$E2E_APP_PID"
box=$(e2e_wait_window '^Colvane$') || fail "no message box about the FIFO"
[ -n "${LEFTOVERS_E2E_SHOT:-}" ] && import -window root "$LEFTOVERS_E2E_SHOT-fifo.png"
xdotool windowactivate --sync "$box" key Return
E2E_WIN=$(e2e_wait_window 'Veltrane->Colvane') || fail "no main window after the message"
[ -z "$(xdotool search --onlyvisible --name '^Colvane$' 2>/dev/null)" ] || fail "a second message box"
[ -p "$store" ] || fail "the FIFO at the settings path was replaced"
xdotool windowactivate --sync "$E2E_WIN" key alt+F4
echo "leftovers_e2e: passed"
