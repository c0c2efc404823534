#!/usr/bin/env bash
# test-counts.sh LOG: from ctest's log of a run (Testing/Temporary/LastTest.log), one line
# per test program with the cases that passed, failed and were skipped, as QtTest and
# GoogleTest count them; a script, which counts no cases, shows ctest's verdict.
set -euo pipefail

awk '
function report() {
  if (name == "") return
  if (counted) printf "%-34s %4d passed, %d failed, %d skipped\n", name, passed, failed, skipped
  else printf "%-34s %s\n", name, verdict
  name = ""
}
/^[0-9]+\/[0-9]+ Test: / { report(); sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0
                           passed = failed = skipped = counted = 0; verdict = "?" }
/^Totals: [0-9]+ passed, [0-9]+ failed, [0-9]+ skipped/ {
  counted = 1; passed += $2; failed += $4; skipped += $6 }
/^\[  PASSED  \] [0-9]+ test/ { counted = 1; passed += $4 }
/^\[  SKIPPED \] [0-9]+ test/ { counted = 1; skipped += $4 }
/^\[  FAILED  \] [0-9]+ test/ { counted = 1; failed += $4 }
/^Test Passed\./ { verdict = "passed" }
/^Test Failed\./ || /^Test Failed: / { verdict = "failed" }
/^Test Skipped\./ || /^Test Skipped: / { verdict = "skipped" }
/^Test time = / && verdict == "?" { verdict = "failed" }
END { report() }
' "$1"
