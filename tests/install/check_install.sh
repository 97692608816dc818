#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# every file in its place, nothing outside the prefix, the names agreeing with
# each other, both validators passing on the installed copies, and
# update-mime-database taking the MIME package and mapping *.syx to its type;
# the MIDI module where the program looks for it, the program itself linking
# neither MIDI nor SVG libraries.
# Usage: check_install.sh BUILD_DIR APP_ID VERSION MIDI_MODULE_FROM_BIN
set -euo pipefail
build=$1
id=$2
version=$3
module_from_bin=$4

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

log=$(cmake --install "$build" --prefix "$prefix" 2>&1) || {
    echo "$log" >&2
    fail "cmake --install failed"
    exit 1
}
# An absolute destination would install outside the prefix.
while read -r line; do
    case "$line" in
        "-- Installing: $prefix/"* | "-- Up-to-date: $prefix/"*) ;;
        "-- Installing: "* | "-- Up-to-date: "*) fail "installed outside the prefix: $line" ;;
    esac
done <<<"$log"

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
png="$prefix/share/icons/hicolor/48x48/apps/$id.png"
mimepkg="$prefix/share/mime/packages/$id.xml"
syx_type=audio/x-syx

[ -x "$prefix/bin/velkaro" ] || fail "bin/velkaro missing or not executable"
doc="$prefix/share/doc/velkaro"
for file in "$desktop" "$metainfo" "$svg" "$png" "$mimepkg" "$doc/LICENSE" "$doc/copyright" "$doc/changelog.gz" \
    "$doc/docs/manual.md" "$doc/docs/screenshot.png" \
    "$prefix/share/man/man1/velkaro.1.gz"; do
    [ -s "$file" ] || fail "missing or empty: ${file#"$prefix"/}"
done

# The PNG is what it claims to be: a 48 x 48 PNG (width and height in IHDR).
if [ -s "$png" ]; then
    signature=$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')
    [ "$signature" = "89504e470d0a1a0a" ] || fail "48x48 icon is not a PNG"
    size=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$size" = "0 0 0 48 0 0 0 48" ] || fail "48x48 icon has size bytes '$size'"
fi
# Compressed the way Debian wants: readable, and no name or time inside.
for file in "$doc/changelog.gz" "$prefix/share/man/man1/velkaro.1.gz"; do
    [ -s "$file" ] || continue
    gzip -t "$file" || fail "${file#"$prefix"/} is not gzip"
    [ "$(od -An -tx1 -j4 -N4 "$file" | tr -d ' \n')" = 00000000 ] || fail "${file#"$prefix"/} holds a time stamp"
done
if [ -s "$prefix/share/man/man1/velkaro.1.gz" ]; then
    warnings=$(zcat "$prefix/share/man/man1/velkaro.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null) \
        || fail "man cannot show the man page"
    [ -z "$warnings" ] || fail "man page warnings: $warnings"
fi
if [ -s "$svg" ]; then
    grep -q '<svg' "$svg" || fail "scalable icon is not an SVG"
fi

# The MIDI module lies where the program looks for it, relative to its own
# folder: loadable (every library it needs is there), its factory exported, not
# executable. The program loads it only when MIDI is first asked for, so none
# of RtMidi's libraries, nor Qt Svg (whose image plugin renders the pictures on
# screens that need it), may be linked into the program itself.
module=$(realpath -m "$prefix/bin/$module_from_bin")
case "$module" in
    "$prefix"/*) ;;
    *) fail "the MIDI module's path bin/$module_from_bin leads out of the prefix" ;;
esac
if [ -s "$module" ]; then
    file -L "$module" | grep -q 'ELF .* shared object' || fail "MIDI module is no shared object: $(file -L "$module")"
    [ ! -x "$module" ] || fail "MIDI module ${module#"$prefix"/} is executable"
    missing=$(ldd "$module" | grep 'not found' || true)
    [ -z "$missing" ] || fail "MIDI module needs libraries that are not there: $missing"
    nm -D --defined-only "$module" | grep -qw velkaro_midi_backend || fail "MIDI module exports no velkaro_midi_backend"
else
    fail "MIDI module missing or empty: ${module#"$prefix"/}"
fi
if [ -x "$prefix/bin/velkaro" ]; then
    linked=$(ldd "$prefix/bin/velkaro" | grep -E 'librtmidi|libasound|libjack|libdb-|libQt6Svg' || true)
    [ -z "$linked" ] || fail "bin/velkaro links what only MIDI or SVG needs: $linked"
fi

# The names tie together: menu entry -> binary and icon, metainfo -> entry.
if [ -s "$desktop" ]; then
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
    grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name icon $id"
    case "$exec_line" in *" %f") ;; *) fail "Exec=$exec_line takes no file (%f)" ;; esac
    grep -qx "MimeType=$syx_type;" "$desktop" || fail "desktop entry does not list $syx_type"
    desktop-file-validate "$desktop" || fail "desktop-file-validate on the installed entry"
fi
if [ -s "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
    grep -q "<mediatype>$syx_type</mediatype>" "$metainfo" || fail "metainfo does not provide $syx_type"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate on the installed metainfo"
fi

# update-mime-database reports a package it cannot parse and still exits 0, so
# it must say nothing at all (its note about the search path silenced), and the
# database it writes must map the glob to the type.
if [ -s "$mimepkg" ]; then
    grep -q "<mime-type type=\"$syx_type\">" "$mimepkg" || fail "MIME package does not declare $syx_type"
    grep -q "<comment>" "$mimepkg" || fail "MIME package has no comment for $syx_type"
    mkdir "$tmp/data"
    cp -r "$prefix/share/mime" "$tmp/data/mime"
    said=$(XDG_DATA_DIRS="$tmp/data" XDG_DATA_HOME="$tmp/data" PKGSYSTEM_ENABLE_FSYNC=0 \
        update-mime-database "$tmp/data/mime" 2>&1) || fail "update-mime-database failed"
    [ -z "$said" ] || fail "update-mime-database complained: $said"
    grep -qx "[0-9]*:$syx_type:\*\.syx" "$tmp/data/mime/globs2" || fail "the database does not map *.syx to $syx_type"
    grep -qx "$syx_type" "$tmp/data/mime/types" || fail "the database has no type $syx_type"
    [ -s "$tmp/data/mime/mime.cache" ] || fail "update-mime-database wrote no mime.cache"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; install log:" >&2
    echo "$log" >&2
    exit 1
fi
echo "installed tree under a temporary prefix is complete and valid"
