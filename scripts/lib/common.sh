# Shared by the scripts in scripts/: the Debian packages the project needs and
# one function that installs whichever of them are missing.

# What building and running the program needs, and no more, so that a first
# scripts/run is quick: the build tools, Qt with its SVG image plugin (the
# build renders the pictures through it), RtMidi, libjack and libasound for
# the MIDI module (which reads JACK and the ALSA sequencer itself), and
# DejaVu Sans for the printed chart.
VELKARO_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev
    librtmidi-dev libjack-jackd2-dev libasound2-dev
    fonts-dejavu-core
)

# What the tests, the benchmarks and the package add: clang-format for the
# format check; GoogleTest; a JACK server for the MIDI tests, with PipeWire,
# its tools (pw-dump) and pipewire-jack's libjack (pw-jack) for their second
# run on PipeWire; Google Benchmark, GNU time, Xvfb and Xlib with its
# shared-memory grabs for the benchmarks; the desktop entry and metainfo
# validators, update-mime-database and man for the installed tree; poppler's
# pdftotext and pdfinfo to read the printed chart back in its test;
# dpkg-shlibdeps (with file, which CPack uses to find the binaries) and lintian
# for the Debian package; clang with its sanitizer and libFuzzer runtimes for
# the sanitizer build and the fuzzers (libclang-rt-dev, like clang, follows
# the distribution's default version); libfiu's POSIX preload library and
# headers to make system calls fail under the file tests; the screen reader
# Orca, the openbox window manager and xdotool for the test that drives the
# program by keys under Orca (tests/ui/with-orca), with script (bsdutils) for
# Orca's log, and the private accessibility bus it runs on; Ardour's MIDI Name
# Documents (ardour-data) and Hydrogen's kits (hydrogen-drumkits), the real
# files the sound map readers are tested and measured on; QEMU and a static
# busybox for the small machine with an ALSA sequencer that the ALSA input is
# tested in (tests/support/alsavm; its kernel comes from
# velkaro_fetch_vm_kernel), with xz for kernels whose modules are packed.
VELKARO_TEST_PACKAGES=(
    clang-format
    libgtest-dev libgmock-dev
    jackd2
    pipewire pipewire-bin pipewire-jack
    libbenchmark-dev time xvfb libx11-dev libxext-dev
    desktop-file-utils appstream shared-mime-info man-db
    dpkg-dev file lintian
    clang libclang-rt-dev
    poppler-utils
    dbus-daemon at-spi2-core libglib2.0-bin
    fiu-utils libfiu-dev
    orca openbox xdotool bsdutils
    ardour-data hydrogen-drumkits
    qemu-system-x86 busybox-static xz-utils
)

# Everything but the screenshot's own tools.
VELKARO_PACKAGES=("${VELKARO_RUN_PACKAGES[@]}" "${VELKARO_TEST_PACKAGES[@]}")

# For scripts/screenshot: an X server without a screen, a tool to click in
# it, one to take the picture and one to render the chart's PDF. The tests
# need the first two as well and have them above.
VELKARO_SCREENSHOT_PACKAGES=(xvfb xauth xdotool imagemagick poppler-utils)

# Where the virtual machine of tests/support/alsavm finds its kernel: Debian's
# own, unpacked here rather than installed, so a developer's machine gets no
# new kernel to boot from.
velkaro_vm_kernel_root() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/velkaro/vm-kernel"
}

# Fetches and unpacks the kernel package linux-image-amd64 points at, once.
velkaro_fetch_vm_kernel() {
    local cache package work
    cache=$(velkaro_vm_kernel_root)
    if compgen -G "$cache/boot/vmlinuz-*" >/dev/null; then
        return 0
    fi
    package=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }')
    if [ -z "$package" ]; then
        velkaro_apt_get update -qq
        package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-[0-9]/ { print $2; exit }')
    fi
    [ -n "$package" ] || { echo "velkaro: no kernel package for the ALSA test machine" >&2; return 1; }
    echo "Unpacking $package for the ALSA test machine into $cache"
    work=$(mktemp -d)
    # As root, apt downloads as its own user, who must be able to write here.
    chmod a+rwx "$work"
    if ! (cd "$work" && apt-get download -qq "$package"); then
        rm -rf "$work"
        echo "velkaro: could not download $package" >&2
        return 1
    fi
    mkdir -p "$(dirname "$cache")"
    rm -rf "$cache.partial"
    dpkg-deb -x "$work"/*.deb "$cache.partial"
    rm -rf "$work" "$cache"
    mv "$cache.partial" "$cache"
}

velkaro_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd
}

# Installs the packages given (or VELKARO_PACKAGES) that are not installed yet,
# without questions; uses sudo when not root.
velkaro_install_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${VELKARO_PACKAGES[@]}")
    local missing=()
    local pkg
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    velkaro_apt_get update -qq
    velkaro_apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# How long to wait for another package manager to finish: on a desktop the
# system's own updater often holds the lock for a minute after login.
VELKARO_APT_LOCK_WAIT=${VELKARO_APT_LOCK_WAIT:-300}

# apt-get with the given arguments (as root, through sudo when not), waiting
# while another package manager holds its lock, with a line that says so.
velkaro_apt_get() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local waited=0 log status
    log=$(mktemp)
    while true; do
        status=0
        # Its errors are kept to look for the lock in, then shown.
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$log" || status=$?
        cat "$log" >&2
        if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock\|Unable to acquire the dpkg frontend lock\|Unable to lock' "$log"; then
            rm -f "$log"
            return "$status"
        fi
        if [ "$waited" -ge "$VELKARO_APT_LOCK_WAIT" ]; then
            rm -f "$log"
            echo "Another package manager still holds the package lock after ${waited} s; let it finish (or end it) and run this again." >&2
            return "$status"
        fi
        [ "$waited" -gt 0 ] || echo "Another package manager is running; waiting up to ${VELKARO_APT_LOCK_WAIT} s for it to finish..." >&2
        sleep 5
        waited=$((waited + 5))
    done
}

# Configures the tree in the given build folder; further arguments go to
# cmake, e.g. -DBUILD_TESTING=OFF.
velkaro_configure() {
    local root build
    root=$(velkaro_root)
    build=$1
    shift
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# Configures and builds the whole tree in the given build folder.
velkaro_build() {
    velkaro_configure "$@"
    cmake --build "$1" --parallel "$(nproc)"
}

# The median of the numbers on stdin, one a line (the mean of the middle two
# for an even count); prints nothing for no numbers.
velkaro_median() {
    sort -g | awk '{ a[NR] = $1 } END { if (NR) print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
