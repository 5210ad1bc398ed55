#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project, builds it, and then plays the demo game or runs
# the tests:   ./make.sh play   |   ./make.sh test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libsdl2-dev libfreetype-dev libfontconfig-dev fonts-ipafont-mincho fonts-ipafont-gothic
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libtiff-dev libvorbis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev xvfb xdotool openbox
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  # sudo only when not root, and only when there is one: a fresh Debian has none, and root needs none.
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "make.sh: these packages are missing and only root can install them: ${missing[*]}" >&2
      echo "make.sh: run it as root, or install sudo" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}

BUILD_DIR=${BUILD_DIR:-build}
case "${1:-}" in
  setup)
    install_packages
    ;;
  play)
    # ./make.sh play [FOLDER]: the demo game, or the game in FOLDER (its data in FOLDER or FOLDER/../data).
    install_packages
    shift
    build
    if [ $# -eq 0 ] && [ ! -f "$BUILD_DIR/data/system.saf" ]; then
      echo "make.sh: the demo game's data is not built ($BUILD_DIR/data/system.saf is missing)" >&2
      exit 1
    fi
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
      echo "make.sh: the program is built ($BUILD_DIR/bin/kovani), but there is no display to play on" >&2
      exit 1
    fi
    exec "$BUILD_DIR/bin/kovani" "$@"
    ;;
  test)
    install_packages
    shift
    build "$@"
    cd "$BUILD_DIR"
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest -j"$(nproc)" --output-on-failure
    ;;
  *)
    echo "usage: $0 play|test|setup" >&2
    exit 2
    ;;
esac
