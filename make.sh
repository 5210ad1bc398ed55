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
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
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
    install_packages
    build
    echo "The engine is built, but there is no game yet: nothing to play."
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
