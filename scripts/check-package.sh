#!/bin/sh
# Checks the Debian package that `make deb` built: its file list, its declared
# dependencies and desktop entry, and that both programs run from a scratch
# root it is unpacked into.
#
#   sh scripts/check-package.sh [BUILD]
set -eu
build=$(cd "${1:-build}" && pwd)
deb=$(ls "$build"/brindlefax_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no brindlefax_*.deb in $build: run make deb" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT INT TERM
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# The files, and nothing else.
expected="./usr/bin/brindlefax
./usr/bin/brindlefax-export
./usr/share/applications/brindlefax.desktop
./usr/share/icons/hicolor/128x128/apps/brindlefax.png
./usr/share/icons/hicolor/16x16/apps/brindlefax.png
./usr/share/icons/hicolor/256x256/apps/brindlefax.png
./usr/share/icons/hicolor/32x32/apps/brindlefax.png
./usr/share/icons/hicolor/48x48/apps/brindlefax.png
./usr/share/icons/hicolor/64x64/apps/brindlefax.png
./usr/share/icons/hicolor/scalable/apps/brindlefax.svg
./usr/share/locale/en/LC_MESSAGES/brindlefax.mo"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
if [ "$actual" != "$expected" ]; then
    fail "the package's files differ from the expected list"
    printf '%s\n' "$expected" >"$root/expected"
    printf '%s\n' "$actual" >"$root/actual"
    diff "$root/expected" "$root/actual" >&2 || true
fi

# What apt must bring along: SDL (found by dpkg-shlibdeps), the dialogs and their font.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libc6 zenity fonts-ipafont-gothic; do
    case ", $depends," in
        *", $package "* | *", $package,"*) ;;
        *) fail "Depends does not name $package: $depends" ;;
    esac
done

# Unpacked into a scratch root, the programs run from there.
dpkg-deb -x "$deb" "$root"
version=$("$root/usr/bin/brindlefax-export" --version) || fail "brindlefax-export --version from the package failed"
[ "$version" = "brindlefax-export (Brindlefax Ver.1.33)" ] || fail "brindlefax-export --version said: $version"
version=$("$root/usr/bin/brindlefax" --version) || fail "brindlefax --version from the package failed"
[ "$version" = "brindlefax (Brindlefax Ver.1.33)" ] || fail "brindlefax --version said: $version"
# The unpacked exporter finds the catalogue beside its bin/ folder.
usage=$(LANGUAGE=en "$root/usr/bin/brindlefax-export" --help | head -n 1)
[ "$usage" = "Usage: brindlefax-export [OPTIONS] COMMAND FILE..." ] || fail "brindlefax-export --help in English said: $usage"

# Each icon is a picture of its folder's size.
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/brindlefax.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" || fail "$icon: $(file -b "$icon")"
done

# The menu entry starts the installed editor with the installed icon.
entry="$root/usr/share/applications/brindlefax.desktop"
grep -qx 'Exec=brindlefax' "$entry" || fail "the desktop entry does not start brindlefax"
grep -qx 'Icon=brindlefax' "$entry" || fail "the desktop entry does not name the icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"
fi

[ $failed -eq 0 ] || exit 1
echo "package $(basename "$deb"): $(printf '%s\n' "$actual" | wc -l) files, Depends: $depends; both programs run from a scratch root"
