#!/usr/bin/env bash
# Installs, with apt, whatever Colvane needs to build, test and run that this machine lacks.
# Idempotent: when everything is present it only checks, which takes a moment.
set -euo pipefail

packages=(
  # build
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev
  # the translations: lrelease and Qt's LinguistTools CMake package
  qt6-l10n-tools qt6-tools-dev
  libgtest-dev libbenchmark-dev
  # colour management: LittleCMS
  liblcms2-dev
  # CI: libFuzzer targets with clang's sanitizer runtimes, and the format check
  clang libclang-rt-14-dev clang-format
  # the real program under test: X server, window manager, input, clipboard, images
  xvfb openbox xdotool xclip x11-utils x11-xserver-utils imagemagick
  # waiting on a file's events instead of a time
  inotify-tools
  # the soak's X resources per client, and the load the stress runs put beside the suite
  xrestop stress-ng
  # screen readers' view: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi
  # installing: the desktop's validators, the manual page viewer, the package's library dependencies
  desktop-file-utils appstream man-db dpkg-dev
  # a headless Wayland session: compositor, background, screenshots, keys, clipboard, session bus,
  # the desktop portals and Qt's Wayland platform
  sway swaybg grim wtype wl-clipboard dbus pipewire jq
  xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk qt6-wayland
  # a headless GNOME session: the shell, its portal, Xwayland, and the tools that configure it
  gnome-shell xdg-desktop-portal-gnome xwayland dbus-bin libglib2.0-bin
  # monitor profiles: real ICC files (colord's, the free profiles, a printer's from Ghostscript),
  # the X property writer and a fake colord on a private bus
  colord-data icc-profiles-free libgs-common python3-xlib python3-dbusmock
  # fonts: a CJK face for the Chinese captions, metric-compatible Arial / serif faces
  fonts-wqy-zenhei fonts-liberation fonts-dejavu-core
)

# node and npm for the differential test, unless a node of another origin is already there.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

install_packages() {
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
  else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: installing them needs root; run this script as root or with passwordless sudo," >&2
    echo "       or ask an administrator: apt-get install ${missing[*]}" >&2
    exit 1
  fi

  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
[ ${#missing[@]} -eq 0 ] || install_packages

# The differential test's reference implementation of the web's colour definitions: the npm
# package at the version tests/differential/compare.mjs names, in a cache folder of that version
# outside the tree (where compare.mjs looks), so that checkouts pinned to other versions can share
# the cache. (node finds the home folder in the password database when HOME is unset; so does this.)
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
npm_dir=${COLVANE_NPM_DIR:-${XDG_CACHE_HOME:-$home/.cache}/colvane/npm}
colorjs_version=$(sed -n 's/^const referenceVersion = "\(.*\)";$/\1/p' \
  "$(dirname "$0")/../tests/differential/compare.mjs")
[ -n "$colorjs_version" ] || { echo "setup: no referenceVersion in compare.mjs" >&2; exit 1; }
colorjs_dir=$npm_dir/colorjs.io-$colorjs_version
if ! grep -qs "\"version\": \"$colorjs_version\"" "$colorjs_dir/node_modules/colorjs.io/package.json"; then
  echo "setup: installing colorjs.io@$colorjs_version into $colorjs_dir"
  mkdir -p "$colorjs_dir"
  npm install --prefix "$colorjs_dir" --no-audit --no-fund --no-save --loglevel=error \
    "colorjs.io@$colorjs_version"
fi
