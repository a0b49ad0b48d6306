#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it: the programs, the
# menu entry and the icon are inside, it depends on the Qt 6 runtime, and the
# command-line program runs from a temporary root.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb="$(ls "$work"/pkg/dprng_*.deb)"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for f in ./usr/bin/dprng ./usr/bin/dprng-cli ./usr/share/applications/dprng.desktop \
         ./usr/share/icons/hicolor/scalable/apps/dprng.svg; do
  grep -qx -- "$f" "$work/contents" || { echo "package check: $f missing from $(basename "$deb")" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "$p" <<<"$depends" || { echo "package check: no dependency on $p ($depends)" >&2; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/dprng-cli" --help >/dev/null
echo "package check: $(basename "$deb") holds the programs, the menu entry and the icon; depends: $depends"
