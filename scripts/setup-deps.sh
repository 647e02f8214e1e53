#!/bin/sh
# Installs the Debian packages that building, running and testing the editor need.
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
set -eu
PACKAGES="cmake ninja-build g++ make pkg-config libsdl2-dev libgtest-dev libgmock-dev googletest \
libbenchmark-dev clang libclang-rt-14-dev libstb-dev libpng-dev zenity fonts-ipafont-gothic xfonts-base \
xvfb openbox xdotool x11-utils libx11-dev dpkg-dev file desktop-file-utils gettext"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
