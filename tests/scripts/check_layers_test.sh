#!/usr/bin/env bash
# scripts/check-layers.sh on a small tree of its own: the tree as the table allows it
# passes; each case adds one include or file the table does not allow, and the check must
# fail naming it, the layer it is of and what the including layer may include.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A sub-folder of its own row (mid/plain/), one that is not (mid/sub/), a file row, and a
# row outside the section of layers that must not count.
make_tree() {
  rm -rf "${tree:?}"/* && mkdir -p "$tree"/{scripts,docs,low,mid/sub,mid/plain,high,tests/mid}
  cp "$root/scripts/check-layers.sh" "$root/scripts/packages.sh" "$tree/scripts/"
  cat >"$tree/docs/architecture.md" <<'EOF'
## Layers

| folder | target | may include | Qt |
|---|---|---|---|
| `high/` | `high` | `mid/` | all |
| `mid/` | `mid` | `low/` | `QtCore` |
| `mid/plain/` | `plain` | `low/` | none |
| `low/` | `low` | | none |
| `tests/mid/probe_test.cpp` | `probe_test` | `mid/` | `QtCore`, `QtTest` |

## Elsewhere

| `low/` | `low` | `high/` | all |
EOF
  printf '#pragma once\n#include <string>\n' >"$tree/low/low.h"
  printf '#pragma once\n#include "low/low.h"\n#include <QString>\n' >"$tree/mid/mid.h"
  printf '#pragma once\n#include "mid/mid.h"\n' >"$tree/mid/sub/inner.h"
  printf '#include "inner.h"\n#include "low/low.h"\n' >"$tree/mid/sub/inner.cpp"
  printf '#pragma once\n#include "low/low.h"\n' >"$tree/mid/plain/plain.h"
  printf '#include "mid/sub/inner.h"\n#include "low/low.h"\n#include <QWidget>\n#include "ui_high.h"\n' \
    >"$tree/high/high.cpp"
  printf '#include "mid/mid.h"\n#include <QtTest>\n' >"$tree/tests/mid/probe_test.cpp"
  git -C "$tree" init -q
}

failures=0
# expect_fault FILE TEXT EXPECTED: adds the line TEXT to FILE (made if missing; in the
# table of layers, after its last row) and expects the check to fail with EXPECTED among
# what it prints.
expect_fault() {
  local file=$1 text=$2 expected=$3 output status=0
  make_tree
  if [ "$file" = docs/architecture.md ]; then
    sed -i "/^| \`tests\/mid\//a $text" "$tree/$file"
  else
    mkdir -p "$(dirname "$tree/$file")"
    printf '%s\n' "$text" >>"$tree/$file"
  fi
  output=$(bash "$tree/scripts/check-layers.sh" 2>&1) || status=$?
  if [ "$status" -ne 1 ] || [[ $output != *"$expected"* ]]; then
    echo "FAIL: $file + $text: exit $status, expected \"$expected\" in:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

make_tree
if ! output=$(bash "$tree/scripts/check-layers.sh" 2>&1); then
  echo "FAIL: the tree the table allows does not pass:" >&2
  echo "$output" >&2
  failures=$((failures + 1))
fi

expect_fault low/low.h '#include "mid/mid.h"' \
  'low/low.h:3: #include "mid/mid.h" is of mid/, which low/ may not include (it may include low/)'
expect_fault mid/sub/inner.cpp '#include "high/high.cpp"' \
  'mid/sub/inner.cpp:3: #include "high/high.cpp" is of high/, which mid/ may not include (it may include mid/, low/)'
expect_fault mid/sub/inner.cpp '#include "../../high/high.cpp"' \
  'mid/sub/inner.cpp:3: #include "../../high/high.cpp" is of high/'
expect_fault mid/plain/plain.h '#include "mid/mid.h"' \
  'mid/plain/plain.h:3: #include "mid/mid.h" is of mid/, which mid/plain/ may not include'
expect_fault mid/plain/plain.h '#include <QString>' \
  'mid/plain/plain.h:3: #include <QString> is of QtCore, which mid/plain/ may not include (of Qt it may include none)'
expect_fault mid/mid.h '#include <QtWidgets/QLabel>' \
  'mid/mid.h:4: #include <QtWidgets/QLabel> is of QtWidgets, which mid/ may not include (of Qt it may include QtCore)'
expect_fault tests/mid/probe_test.cpp '#include "high/high.cpp"' \
  'tests/mid/probe_test.cpp:3: #include "high/high.cpp" is of high/'
expect_fault other/stray.cpp '#include "low/low.h"' \
  'other/stray.cpp: in no row of the table of layers'
# shellcheck disable=SC2016 # the backquotes are the table's, not a command's
expect_fault docs/architecture.md '| `tests/` | `tests` | `nowhere/` | none |' \
  '`tests/` may include `nowhere/`, which no row lists'

if [ "$failures" -ne 0 ]; then
  echo "check_layers_test: $failures case(s) failed" >&2
  exit 1
fi
echo "check_layers_test: every case passed"
