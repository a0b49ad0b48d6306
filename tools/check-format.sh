#!/usr/bin/env bash
# Checks that the C++ sources keep the layout of .clang-format; lists the files
# that do not. Generated data tables are left as their generator wrote them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v -E '(encounter_tables|wild_data|species_data|static_data|honey_data|gba_data)\.cpp$')
clang-format --dry-run --Werror "${files[@]}"
