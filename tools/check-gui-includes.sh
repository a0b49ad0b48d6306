#!/usr/bin/env bash
# Pages know no other page: a file of src/<module>/gui may include its own
# module's gui headers, never another module's. Hand-overs between pages are
# typed signals and slots wired by the window (src/app/handovers.cpp).
# Usage: tools/check-gui-includes.sh [source folder, default src]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
status=0
for dir in "$src"/*/gui; do
  [ -d "$dir" ] || continue
  module="$(basename "$(dirname "$dir")")"
  while IFS= read -r hit; do
    file="${hit%%:*}"
    other="$(sed -E 's/.*#include *"([^/"]+)\/gui\/.*/\1/' <<<"$hit")"
    if [ "$other" != "$module" ]; then
      echo "$hit: a $module page includes the $other page's header" >&2
      status=1
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/gui/' "$dir"/*.cpp "$dir"/*.h 2>/dev/null || true)
done
[ "$status" -eq 0 ] && echo "gui includes: each page includes only its own module's headers"
exit "$status"
