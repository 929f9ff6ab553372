#!/usr/bin/env bash
# Extracts the shorelines of Japan and its surroundings from Debian's GSHHG data (packages gmt and
# gmt-gshhg) into data/geo/japan_coast.txt. Run by hand when the extract must change; the build only
# reads the committed file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
region=125/146/29.5/46     # west/east/south/north, degrees
tolerance=0.002            # Douglas-Peucker tolerance in degrees (about 200 m)
min_area=3                 # islets below this many square kilometres are dropped
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"   # gmt leaves a history file in the working folder
gmt coast -R$region -Dh -W -M -A0/1/1 > "$tmp/land.txt"
gmt coast -R$region -Dh -W -M -A60/2/2 > "$tmp/lakes.txt"
{
  echo "# Shorelines of Japan and its surroundings, region $region (lon/lat, WGS84 degrees)."
  echo "# Source: GSHHG $(dpkg-query -W -f='${Version}' gmt-gshhg 2>/dev/null || echo '?'), high resolution,"
  echo "# through GMT $(gmt --version); simplified with tolerance $tolerance deg, islets under $min_area km2 dropped."
  echo "# Licence: LGPL-3.0-or-later (see data/geo/README.md)."
  python3 "$here/extract_coast.py" "$tmp/land.txt" "$tmp/lakes.txt" "$region" "$tolerance" "$min_area"
} > "$root/data/geo/japan_coast.txt"
echo "wrote $root/data/geo/japan_coast.txt"
