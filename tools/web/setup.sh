#!/usr/bin/env bash
# The web edition's toolchain and libraries: installs Debian's emscripten when missing, then builds Bullet,
# SQLite, SDL2 and SDL2_mixer for WebAssembly from their Debian source packages, the same versions as the desktop's -dev
# packages, as static libraries without threads or dlopen, into BUILD_DIR/deps/ (include/ and lib/).
# A library whose stamp in BUILD_DIR/deps/stamps/ names the installed version is not built again.
# Usage: tools/web/setup.sh BUILD_DIR        Each step prints its time; the tools' output goes to deps/logs/.
# NOTE: emscripten's ports (-sUSE_SDL=2 and the like) download from the internet and fail here; these builds
# replace them. Its system libraries build on first use into its own cache, offline.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: tools/web/setup.sh BUILD_DIR" >&2; exit 2; }
mkdir -p "$1"
build_dir=$(cd "$1" && pwd)
deps=$build_dir/deps
mkdir -p "$deps/src" "$deps/build" "$deps/logs" "$deps/stamps" "$deps/include" "$deps/lib"

# The emscripten package's JavaScript optimiser finds its node modules only here.
export NODE_PATH=/usr/share/nodejs
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
# NOTE: several builds may share the machine; wait for apt's lock rather than fail on it.
apt_opts=(-o DPkg::Lock::Timeout=600 -qq)

# Runs "$@" as the step NAME, its output into deps/logs/NAME.log, and prints how long it took.
step() {
  local name=$1; shift
  local start=$SECONDS
  if ! "$@" >"$deps/logs/$name.log" 2>&1; then
    echo "web setup: $name failed; see $deps/logs/$name.log" >&2
    tail -n 20 "$deps/logs/$name.log" >&2
    exit 1
  fi
  echo "web setup: $name  $((SECONDS - start)) s"
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

install_emscripten() {
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y --no-install-recommends emscripten dpkg-dev tcl
}

has_deb_src() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources
}

# Mirrors every binary source entry as a source entry, in a file of its own.
add_deb_src() {
  local out=/etc/apt/sources.list.d/seagull-deb-src
  local file
  # NOTE: a blank line after each file: deb822 stanzas of two files must not run together.
  for file in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$file" ] && [ "$file" != "$out.sources" ]; then sed 's/^Types:.*$/Types: deb-src/' "$file"; echo; fi
  done | "${sudo_cmd[@]}" tee "$out.sources" >/dev/null
  [ -s "$out.sources" ] || "${sudo_cmd[@]}" rm -f "$out.sources"
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$out.list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update
}

# The version of the desktop's -dev package, which the source package must match.
version_of() { dpkg-query -W -f='${Version}' "$1"; }

# Unpacks source package NAME at VERSION into deps/src/NAME (fresh each time it runs).
fetch_source() {
  local name=$1 version=$2
  rm -rf "$deps/src/$name" && mkdir -p "$deps/src/$name"
  (cd "$deps/src/$name" && apt-get "${apt_opts[@]}" source "$name=$version")
}

# The unpacked tree of source package NAME (the one folder apt-get source made).
source_tree() { find "$deps/src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

build_bullet() {
  local src; src=$(source_tree bullet)
  rm -rf "$deps/build/bullet"
  emcmake cmake -S "$src" -B "$deps/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF
  cmake --build "$deps/build/bullet" --parallel
  cmake --install "$deps/build/bullet"
}

# SQLite's Debian source is its full tree: the amalgamation is generated on the host (tclsh, cc), then only
# sqlite3.c is compiled with emcc. Single-threaded, no extension loading: no threads or dlopen on the web.
build_sqlite() {
  local src; src=$(source_tree sqlite3)
  local out=$deps/build/sqlite
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c sqlite3.h)
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_SECURE_DELETE
  rm -f "$deps/lib/libsqlite3.a"
  emar rcs "$deps/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$deps/include/"
}

build_sdl2() {
  local src; src=$(source_tree libsdl2)
  rm -rf "$deps/build/sdl2"
  emcmake cmake -S "$src" -B "$deps/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_LOADSO=OFF
  cmake --build "$deps/build/sdl2" --parallel
  cmake --install "$deps/build/sdl2"
}

# The game's sounds are all WAV files: SDL2_mixer is built with its WAV reader only, against the SDL2 above.
build_sdl2_mixer() {
  local src; src=$(source_tree libsdl2-mixer)
  rm -rf "$deps/build/sdl2-mixer"
  emcmake cmake -S "$src" -B "$deps/build/sdl2-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" -DSDL2_DIR="$deps/lib/cmake/SDL2" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF
  cmake --build "$deps/build/sdl2-mixer" --parallel
  cmake --install "$deps/build/sdl2-mixer"
}

# glm, nlohmann-json and stb are Debian's headers, seen through links: all of /usr/include would bring the
# desktop's C library into emscripten's.
link_headers() {
  local name
  for name in glm nlohmann stb; do
    [ -d "/usr/include/$name" ] || { echo "missing /usr/include/$name" >&2; return 1; }
    ln -sfn "/usr/include/$name" "$deps/include/$name"
  done
}

# Fetches and builds one library unless its stamp already names the desktop's version and the library
# (deps/lib/LIBRARY) is there.
dependency() {
  local source_name=$1 dev_package=$2 builder=$3 library=$4
  local version; version=$(version_of "$dev_package")
  local stamp=$deps/stamps/$source_name
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] && [ -f "$deps/lib/$library" ]; then
    echo "web setup: $source_name $version  cached"
    return
  fi
  step "fetch-$source_name" fetch_source "$source_name" "$version"
  step "build-$source_name" "$builder"
  echo "$version" >"$stamp"
}

total_start=$SECONDS
if installed emscripten && installed dpkg-dev && installed tcl; then
  echo "web setup: emscripten $(version_of emscripten)  installed"
else
  step install-emscripten install_emscripten
fi
if ! has_deb_src; then step add-deb-src add_deb_src; fi
step link-headers link_headers
dependency bullet libbullet-dev build_bullet libBulletDynamics.a
dependency sqlite3 libsqlite3-dev build_sqlite libsqlite3.a
dependency libsdl2 libsdl2-dev build_sdl2 libSDL2.a
dependency libsdl2-mixer libsdl2-mixer-dev build_sdl2_mixer libSDL2_mixer.a
echo "web setup: done in $((SECONDS - total_start)) s; libraries in $deps/lib"
