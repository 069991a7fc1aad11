#!/bin/sh
# Builds the Debian package into a temporary folder and checks what apt and dpkg read from it:
# the control fields, the files it installs and, where lintian is present, its verdict.
# usage: check-package.sh CPACK BUILD_DIR VERSION
set -u
cpack=$1 build=$2 version=$3
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "SKIP: dpkg-deb is not installed, so no Debian package can be built here"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$work/tamsu-draw_${version}_amd64.deb
[ -s "$deb" ] || { ls "$work"; echo "FAIL: no $(basename "$deb")"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tamsu-draw ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# Depends is one line of comma-separated entries; each expected one must stand as a whole.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*)//')
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6multimedia6 \
    'libxlsxwriter[0-9]*' libqt6sql6-sqlite gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
    'fonts-wqy-microhei | fonts-noto-cjk' qt6-translations-l10n; do
    echo "$depends" | grep -qx "$package" || fail "Depends lacks '$package': $(field Depends)"
done
field Recommends | tr ',' '\n' | sed 's/^ *//' | grep -qx libqt6sql6-psql \
    || fail "Recommends lacks the PostgreSQL driver: $(field Recommends)"

dpkg-deb -c "$deb" >"$work/contents"
has() { grep -q " \./usr/$1\$" "$work/contents" || fail "the package does not hold /usr/$1"; }
for path in bin/tamsu-draw share/tamsu-draw/db/Data.db share/tamsu-draw/Skin/sdb.db \
    share/tamsu-draw/help.html share/tamsu-draw/proof-format.html share/tamsu-draw/maker.ini \
    share/applications/tamsu-draw.desktop \
    share/icons/hicolor/scalable/apps/tamsu-draw.svg share/icons/hicolor/48x48/apps/tamsu-draw.png \
    share/metainfo/tamsu-draw.metainfo.xml share/doc/tamsu-draw/copyright share/doc/tamsu-draw/verify-draw.py \
    share/doc/tamsu-draw/proof-format.html \
    share/doc/tamsu-draw/changelog.gz share/man/man1/tamsu-draw.1.gz; do
    has "$path"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/tamsu-draw$' "$work/contents" \
    || fail "usr/bin/tamsu-draw is not 0755 root/root"
# Everything else is 0644 files and 0755 folders, all owned by root.
odd=$(grep -v ' \./usr/bin/tamsu-draw$' "$work/contents" \
    | grep -Ev '^(-rw-r--r--|drwxr-xr-x) root/root ')
[ -z "$odd" ] || fail "entries with other modes or owners: $odd"

if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
    rc=$?
    cat "$work/lintian.log"
    [ $rc -eq 0 ] || fail "lintian reports errors"
else
    echo "note: lintian is not installed; its check was left out"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") OK"
