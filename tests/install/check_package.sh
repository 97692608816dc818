#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack and checks it: the
# files are those `cmake --install` puts under a prefix (under /usr, the program
# stripped), the control fields name the package, its version and architecture
# with dependencies computed from the binaries and the one named by hand, and
# lintian finds no error.
# Usage: check_package.sh BUILD_DIR VERSION MIDI_MODULE (under the prefix)
set -euo pipefail
build=$1
version=$2
module=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log" >&2
    echo "FAIL: cpack -G DEB failed" >&2
    exit 1
}
arch=$(dpkg --print-architecture)
deb="$tmp/out/velkaro_${version}_$arch.deb"
[ -s "$deb" ] || {
    ls -l "$tmp/out" >&2
    echo "FAIL: no $(basename "$deb")" >&2
    exit 1
}

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = velkaro ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = sound ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
[[ "$(field Homepage)" == https://* ]] || fail "Homepage is '$(field Homepage)'"
# dpkg-shlibdeps names each library's package with the least version the
# binaries need; a hand-written list would not know those. It reads the MIDI
# module as well as the program: RtMidi comes only from the module.
depends=$(field Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" =~ ,\ "$library"\ \(\>=\ [0-9] ]] || fail "Depends lacks a computed '$library (>= ...)': '$depends'"
done
[[ ", $depends" =~ ,\ librtmidi[0-9]+\ \(\>=\ [0-9] ]] || fail "Depends lacks a computed 'librtmidiN (>= ...)': '$depends'"
# The SVG image plugin is loaded by Qt, never linked, so no binary tells
# dpkg-shlibdeps of it: it is named by hand, beside the computed ones.
[[ ", $depends," =~ ,\ libqt6svg6, ]] || fail "Depends lacks libqt6svg6 (the SVG image plugin): '$depends'"

# Contents: the same tree as an install into a prefix, file for file and byte
# for byte, except the program and the MIDI module, which the package holds
# stripped.
cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 || {
    cat "$tmp/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
}
dpkg-deb --extract "$deb" "$tmp/root"
packaged=$(cd "$tmp/root" && find . ! -type d | sort)
installed=$(cd "$tmp/prefix" && find . ! -type d | sed 's|^\./|./usr/|' | sort)
if [ "$packaged" != "$installed" ]; then
    fail "the package's files differ from the install's:"
    diff <(echo "$installed") <(echo "$packaged") >&2 || true
fi
program="$tmp/root/usr/bin/velkaro"
if [ -f "$program" ]; then
    [ -x "$program" ] || fail "usr/bin/velkaro is not executable"
    file "$program" | grep -q ', stripped' || fail "usr/bin/velkaro is not stripped: $(file "$program")"
    rm -f "$program" "$tmp/prefix/bin/velkaro"
fi
if [ -f "$tmp/root/usr/$module" ]; then
    file "$tmp/root/usr/$module" | grep -q ', stripped' || fail "usr/$module is not stripped"
    rm -f "$tmp/root/usr/$module" "$tmp/prefix/$module"
else
    fail "the package holds no usr/$module"
fi
diff -r "$tmp/prefix" "$tmp/root/usr" >&2 || fail "a packaged file differs from the installed one"

# Debian's own checks. Warnings are shown but do not fail the test.
root_ok=()
[ "$(id -u)" -ne 0 ] || root_ok=(--allow-root)
lintian "${root_ok[@]}" --fail-on error --display-info "$deb" || fail "lintian reports an error"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "$(basename "$deb") holds the installed tree and passes lintian"
