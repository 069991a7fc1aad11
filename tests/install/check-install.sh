#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop and a software centre
# read there: the layout, the desktop entry, the icons, the AppStream metadata, the version.
# usage: check-install.sh CMAKE BUILD_DIR VERSION
set -u
cmake=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

[ -x "$prefix/bin/tamsu-draw" ] || fail "bin/tamsu-draw is missing or not executable"
share=$prefix/share
for path in tamsu-draw/db/Data.db tamsu-draw/Skin/sdb.db tamsu-draw/help.html \
    tamsu-draw/proof-format.html tamsu-draw/maker.ini \
    applications/tamsu-draw.desktop icons/hicolor/scalable/apps/tamsu-draw.svg \
    metainfo/tamsu-draw.metainfo.xml; do
    [ -s "$share/$path" ] || fail "share/$path is missing or empty"
done
# The proof format page in the program folder and beside the verifier is the one in docs/.
for path in tamsu-draw/proof-format.html doc/tamsu-draw/proof-format.html; do
    grep -q '<pre id="sample">' "$share/$path" 2>/dev/null || fail "share/$path is not the proof format page"
done
for folder in Skin/Src Photos Music sys; do
    [ -d "$share/tamsu-draw/$folder" ] || fail "share/tamsu-draw/$folder is missing"
done

# Each PNG must be drawn at the size of the folder it lies in (width and height of IHDR).
for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/tamsu-draw.png
    if [ ! -s "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "${size}x${size} icon is $dims"
done

desktop=$share/applications/tamsu-draw.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
metainfo=$share/metainfo/tamsu-draw.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; fail "appstreamcli validate"; }

# The files must name one another as installed.
grep -qx 'Exec=tamsu-draw' "$desktop" || fail "desktop entry does not start tamsu-draw"
grep -qx 'Icon=tamsu-draw' "$desktop" || fail "desktop entry does not name the icon"
grep -q '<launchable type="desktop-id">tamsu-draw.desktop</launchable>' "$metainfo" \
    || fail "metainfo does not launch the entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo does not list release $version"

# Neither answer may need a display.
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/tamsu-draw" --version)
[ $? -eq 0 ] && [ "$got" = "tamsu-draw $version" ] || fail "--version said '$got'"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/tamsu-draw" --help)
[ $? -eq 0 ] || fail "--help did not exit 0"
echo "$help" | grep -q '~/.local/share/tamsu-draw' || fail "--help does not say where data lives"

# An installed copy runs from the user's own data folder, made from the template, whose files
# the user can write even when the template itself is read-only.
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
chmod -R a-w "$share/tamsu-draw"
env -u XDG_DATA_HOME -u DISPLAY HOME="$home" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=gstreamer \
    timeout 6 "$prefix/bin/tamsu-draw" >"$work/run.log" 2>&1
rc=$?
chmod -R u+w "$share/tamsu-draw"
[ $rc -eq 124 ] || { cat "$work/run.log"; fail "the installed program ended by itself ($rc)"; }
data=$home/.local/share/tamsu-draw
for path in db/Data.db Skin/sdb.db help.html proof-format.html; do
    [ -s "$data/$path" ] || fail "the user's data folder has no $path"
    stat -c %A "$data/$path" 2>/dev/null | grep -q '^-rw' || fail "the user's $path is not writable"
done
# The distributor's details are read where they were installed, never from a stale copy.
[ -e "$data/maker.ini" ] && fail "the user's data folder holds a copy of maker.ini"

[ "$failures" -eq 0 ] || exit 1
echo "install layout OK"
