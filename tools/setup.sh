#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, fetches the music font,
# links the SoundFont, builds, then starts the app (run) or runs every test (test).
set -euo pipefail

mode="${1:-run}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MELODECK_BUILD_DIR:-$root/build}"
cache="${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/melodeck-setup"

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev libfluidsynth-dev
  nlohmann-json3-dev libpugixml-dev libzip-dev libjpeg62-turbo-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang
  fonts-inter fonts-wqy-microhei fonts-dejavu-core fonts-material-design-icons-iconfont
  timgm6mb-soundfont libxml2-utils unzip npm
  midicsv python3-mido
  espeak-ng sox python3 fluidsynth
  qpdf poppler-utils
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # npm is only needed when it is not there already (Node may come from elsewhere).
  if command -v npm >/dev/null 2>&1; then
    local kept=()
    for p in "${missing[@]}"; do [ "$p" = npm ] || kept+=("$p"); done
    missing=("${kept[@]}")
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: apt-get not found; install these packages by hand: ${missing[*]}" >&2
    exit 1
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

fetch_bravura() {
  local dest="$root/assets/Fonts/Bravura"
  if [ -f "$dest/bravura.otf" ] && [ -f "$dest/metadata.json" ]; then
    return 0
  fi
  mkdir -p "$cache" "$dest"
  local tgz
  tgz="$(ls "$cache"/vexflow-fonts-bravura-*.tgz 2>/dev/null | tail -n 1 || true)"
  if [ -z "$tgz" ]; then
    echo "setup: fetching the Bravura font"
    (cd "$cache" && npm pack --silent @vexflow-fonts/bravura >/dev/null)
    tgz="$(ls "$cache"/vexflow-fonts-bravura-*.tgz | tail -n 1)"
  fi
  tar -xzf "$tgz" -C "$dest" --strip-components=1 package/bravura.otf package/metadata.json package/LICENSE.txt
}

link_soundfont() {
  local sf="/usr/share/sounds/sf2/TimGM6mb.sf2"
  local link="$root/assets/softsynth.sf2"
  if [ ! -e "$link" ] || [ "$(readlink "$link")" != "$sf" ]; then
    ln -sfn "$sf" "$link"
  fi
}

# The sung solfège clips are made from espeak-ng and sox by our own script, once per script version.
make_solfege_clips() {
  local dest="$root/assets/Sounds/Solfege Voices Base"
  local stamp="$dest/.made-by"
  local want
  want="$(sha256sum "$root/tools/make-solfege-clips.py" | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi
  echo "setup: making the solfège clips"
  rm -rf "$dest"
  python3 "$root/tools/make-solfege-clips.py" "$dest"
  echo "$want" > "$stamp"
}

build_all() {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build" -j "$(nproc)"
}

install_missing
fetch_bravura
link_soundfont
make_solfege_clips
build_all

case "$mode" in
  run)
    exec "$build/melodeck" "$@"
    ;;
  test)
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
    ;;
  build)
    ;;
  *)
    echo "usage: tools/setup.sh [run|test|build] [args...]" >&2
    exit 2
    ;;
esac
