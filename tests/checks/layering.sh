#!/usr/bin/env bash
# Fails when a layer includes a layer it may not use. Each layer may use only the layers
# above it (see ARCHITECTURE.md); the link lines allow more than that, since a static
# library does not stop a header from being included.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

# layer: the folders its files may not include from
declare -A forbidden=(
  [engine]="kits sdk game app tests"
  [kits]="sdk game app tests"
  [sdk]="kits game app tests"
  [game]="app tests"
  [app]="tests"
)

status=0
for layer in engine kits sdk game app; do
  [ -d "$layer" ] || continue
  pattern=$(echo "${forbidden[$layer]}" | sed 's/ /|/g')
  while IFS= read -r hit; do
    where=$(echo "$hit" | cut -d: -f1,2)
    included=$(echo "$hit" | sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/')
    echo "$where: $layer/ may not include $included"
    status=1
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/" "$layer" --include='*.h' --include='*.cpp')
done
[ "$status" -eq 0 ] && echo "every layer includes only the layers above it"
exit "$status"
