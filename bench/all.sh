#!/usr/bin/env bash
# Runs every benchmark of bench/ under C.UTF-8 and then under en_US.UTF-8 and prints the
# README's performance table from this run alone: each ratio is of two figures that one
# benchmark measured side by side, and the two locales' figures stand side by side.
#
# Usage: bench/all.sh [BUILD_DIR]   (default: build, configured as scripts/test.sh leaves it)
#
# Makes en_US.UTF-8 where it is missing (root or sudo), builds the benchmarks, and keeps each
# benchmark's own output in BUILD_DIR/bench-logs/LOCALE/. The cold-cache expansion needs
# root and is left out otherwise. The load average is read before each benchmark and shown
# under the table: figures taken on a busy machine are slower and move from run to run.

# The backquotes in the texts of the table below are Markdown, not commands.
# shellcheck disable=SC2016
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -- "${1:-$root/build}")
locales=(C.UTF-8 en_US.UTF-8)
logs=$build/bench-logs

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_packages locales xvfb xauth xdotool openbox x11-utils
ensure_locale en_US.UTF-8

[ -f "$build/CMakeCache.txt" ] || {
    printf 'error: %s is not a configured build folder (run scripts/test.sh first)\n' "$build" >&2
    exit 1
}
cmake --build "$build" --target rename_bench listing_bench window_bench expand_bench \
    dating_bench minimal_window tallywise

failed=()

# run LOCALE NAME COMMAND...: runs one benchmark under the locale into its log.
run() {
    local locale=$1 name=$2
    shift 2
    printf '%s  %-12s %s\n' "$(date +%T)" "$locale" "$name" >&2
    cut -d ' ' -f 1 /proc/loadavg >>"$logs/$locale/load"
    (cd "$root" && LC_ALL=$locale "$@") >"$logs/$locale/$name.log" 2>&1 ||
        failed+=("$name under $locale (see $logs/$locale/$name.log)")
}

for locale in "${locales[@]}"; do
    rm -rf "${logs:?}/$locale"
    mkdir -p "$logs/$locale"
    run "$locale" rename "$build/bench/rename_bench" 100000 1000000 4
    run "$locale" listing "$build/bench/listing_bench" 100000
    run "$locale" listing-1m "$build/bench/listing_bench" 1000000
    run "$locale" expand "$build/bench/expand_bench"
    if [ "$(id -u)" -eq 0 ]; then
        run "$locale" expand-cold "$build/bench/expand_bench" --cold
    fi
    run "$locale" dating "$build/bench/dating_bench" 100000
    run "$locale" window "$build/bench/window_bench" 100000
    run "$locale" memory "$build/bench/window_bench" --memory 1000000
    run "$locale" new-names "$build/bench/window_bench" --new-names 100000
    run "$locale" cancel "$build/bench/window_bench" --cancel 200000
    run "$locale" cancel-xvfb env QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/window_bench" --cancel 200000
    run "$locale" startup bash bench/startup_bench.sh "$build/app/tallywise" \
        "$build/bench/minimal_window"
done

# The pieces of one table cell, read from the logs of the locale in $locale.

# grab LOG SED_EXPRESSION: the first figure that the expression's \1 picks from the log.
grab() {
    [ -f "$logs/$locale/$1.log" ] || return 0
    sed -n "$2" "$logs/$locale/$1.log" | head -n 1
}

# pair OURS BASE UNIT SCALE DECIMALS: "ours unit / base unit = ratio", each figure times
# SCALE; "n/a" when either is missing.
pair() {
    awk -v ours="$1" -v base="$2" -v unit="$3" -v scale="$4" -v decimals="$5" 'BEGIN {
        if (ours == "" || base == "" || base + 0 == 0) { print "n/a"; exit }
        format = "%." decimals "f %s / %." decimals "f %s = %.2f\n"
        printf format, ours * scale, unit, base * scale, unit, ours / base
    }'
}

# one FIGURE UNIT SCALE DECIMALS: "figure unit", the figure times SCALE; "n/a" when missing.
one() {
    awk -v figure="$1" -v unit="$2" -v scale="$3" -v decimals="$4" 'BEGIN {
        if (figure == "") { print "n/a"; exit }
        printf "%." decimals "f%s\n", figure * scale, unit == "" ? "" : " " unit
    }'
}

number='\([0-9][0-9.e+-]*\)'

apply_cell() {
    pair "$(grab rename "s/^apply .* files: DoRename $number ms, renameat2.*/\1/p")" \
        "$(grab rename "s/^apply .* files: .*renameat2 loop $number ms.*/\1/p")" ms 1 0
}
progress_cell() {
    local median
    median=$(grab rename "s/.*median of the pairs' ratios $number .*/\1/p")
    printf '%s (median %s)\n' \
        "$(pair "$(grab rename "s/.*DoRename with a progress $number ms.*/\1/p")" \
            "$(grab rename "s/.*DoRename with a progress .*, without $number ms.*/\1/p")" ms 1 0)" \
        "$(one "$median" "" 1 3)"
}
free_rename_cell() {
    pair "$(grab rename "s/.*costs nothing: with $number ms.*/\1/p")" \
        "$(grab rename "s/.*costs nothing: .*, without $number ms.*/\1/p")" ms 1 1
}
preview_cell() {
    pair "$(grab rename "s/^preview .* candidates: DoRename $number ms.*/\1/p")" \
        "$(grab rename "s/^preview .*, append loop $number ms.*/\1/p")" ms 1 0
}
preview_heap_cell() {
    pair "$(grab rename "s/^preview peak heap $number MB.*/\1/p")" \
        "$(grab rename "s/^preview peak heap .* for $number MB.*/\1/p")" MB 1 0
}
listing_ours() { grab "$1" "s/^ReadFolderFiles \"\*\.\*\" *$number .*/\1/p"; }
listing_cell() {
    pair "$(listing_ours "$1")" \
        "$(grab "$1" "s/^readdir + qsort(strcmp) *$number .*/\1/p")" ms 1000 0
}
listing_ls_cell() {
    pair "$(listing_ours "$1")" "$(grab "$1" "s/^ls -1 > \/dev\/null *$number .*/\1/p")" ms 1000 0
}
listing_1m_cell() {
    pair "$(listing_ours listing-1m)" \
        "$(grab listing-1m "s/^readdir + qsort(strcmp) *$number .*/\1/p")" s 1 2
}
expand_cell() {
    local log=$1 tree
    tree=$(pair "$(grab "$log" "s/^folder tree expands the node *$number ms.*/\1/p")" \
        "$(grab "$log" "s/^folder tree expands the node *[0-9.]* ms *$number ms.*/\1/p")" ms 1 1)
    printf '%s (tree: %s)\n' \
        "$(pair "$(grab "$log" "s/^ReadSubfolders *$number ms.*/\1/p")" \
            "$(grab "$log" "s/^ReadSubfolders *[0-9.]* ms *$number ms.*/\1/p")" ms 1 2)" \
        "$tree"
}
expand_cold_cell() {
    if [ -f "$logs/$locale/expand-cold.log" ]; then expand_cell expand-cold; else echo "needs root"; fi
}
# dating_cell WHAT: ReadDateTaken against the open-and-read loop on the folder dating_bench
# names WHAT, with the median of its rounds' ratios.
dating_cell() {
    local head="s/^dating [0-9]* $1[^:]*:"
    printf '%s (median %s)\n' \
        "$(pair "$(grab dating "$head ReadDateTaken $number ms.*/\1/p")" \
            "$(grab dating "$head .*, open + read 64 KiB $number ms.*/\1/p")" ms 1 0)" \
        "$(one "$(grab dating "$head .*ratios $number .*/\1/p")" "" 1 2)"
}
fill_cell() {
    local listing fill
    listing=$(grab window "s/^  (a) ReadFolderFiles.* $number  *[0-9.]*$/\1/p")
    fill=$(grab window "s/^  (b) list filled.* $number  *[0-9.]*$/\1/p")
    printf '%s, extra %s\n' "$(pair "$fill" "$listing" ms 1000 1)" \
        "$(awk -v f="$fill" -v l="$listing" 'BEGIN {
            if (f == "" || l == "") print "n/a"; else printf "%.2f\n", (f - l) / l }')"
}
memory_cell() {
    printf '%s held (%s peak) a file\n' \
        "$(one "$(grab memory "s/^  held above the idle window: *$number bytes.*/\1/p")" bytes 1 0)" \
        "$(one "$(grab memory "s/.*, $number bytes a file above idle.*/\1/p")" bytes 1 0)"
}
# new_names_part TOP_OR_END: the list's new names after a change, median and worst in all,
# the worst against a Preview.
new_names_part() {
    local median worst preview
    median=$(grab new-names "s/^  list at its $1: .*in all median $number, .*/\1/p")
    worst=$(grab new-names "s/^  list at its $1: .*in all median [0-9.]*, worst $number;.*/\1/p")
    preview=$(grab new-names "s/^  Preview from the window until idle, median of 5 *$number$/\1/p")
    printf '%s median, %s worst = %s of a Preview\n' "$(one "$median" ms 1000 0)" \
        "$(one "$worst" ms 1000 0)" \
        "$(awk -v w="$worst" -v p="$preview" 'BEGIN {
            if (w == "" || p == "" || p + 0 == 0) print "n/a"; else printf "%.2f\n", w / p }')"
}
new_names_cell() {
    printf 'top: %s; end: %s\n' "$(new_names_part top)" "$(new_names_part end)"
}
window_apply_cell() {
    pair "$(grab window "s/^  btn_applyClick until idle.* $number  *[0-9.]*$/\1/p")" \
        "$(grab window "s/^  DoRename alone  *$number  *[0-9.]*$/\1/p")" s 1 2
}
# window_phase LABEL: the seconds of one phase of the window's Apply, as window_bench names it.
window_phase() {
    one "$(grab window "s/^ *$1  *$number  *[0-9.]*$/\1/p")" s 1 3
}
apply_split_cell() {
    printf '%s, of which re-read %s, pane %s, list layout %s\n' \
        "$(window_phase 'after the last rename, all of the above')" \
        "$(window_phase 'RefreshFiles: folder re-read into the list')" \
        "$(window_phase 'report into the pane')" "$(window_phase 'list layout and paint until idle')"
}
cancel_cell() {
    printf '%s offscreen, %s in Xvfb\n' \
        "$(one "$(grab cancel "s/^  $1 *$number  goal.*/\1/p")" s 1 3)" \
        "$(one "$(grab cancel-xvfb "s/^  $1 *$number  goal.*/\1/p")" s 1 3)"
}
startup_cell() {
    pair "$(grab startup "s/^  tallywise  *median *$number ms.*/\1/p")" \
        "$(grab startup "s/^  minimal_window  *median *$number ms.*/\1/p")" ms 1 1
}
resident_cell() {
    pair "$(grab startup "s/^  tallywise  *$number KiB$/\1/p")" \
        "$(grab startup "s/^  minimal_window  *$number KiB$/\1/p")" MB 0.001024 1
}

# row WHAT BASELINE GOAL CELL [ARGUMENT]: one line of the table, CELL under each locale.
row() {
    local what=$1 baseline=$2 goal=$3 cell=$4 argument=${5:-} cells=""
    for locale in "${locales[@]}"; do
        cells+=" $("$cell" "$argument") |"
    done
    printf '| %s | %s |%s %s |\n' "$what" "$baseline" "$cells" "$goal"
}

load_range() {
    sort -n "$logs/$1/load" | sed -n '1p;$p' | paste -sd '-' | sed 's/-/–/'
}

tmp=${TMPDIR:-/tmp}
printf '\nMeasured by `bench/all.sh` on %s: %s cores, %s under %s.\n\n' "$(date -u '+%Y-%m-%d %H:%M UTC')" \
    "$(nproc)" "$(df -T "$tmp" | awk 'NR == 2 { print $2 }')" "$tmp"
printf '| what | baseline | %s | %s | goal |\n' "${locales[@]}"
printf '|---|---|---|---|---|\n'
row 'apply: rename 100,000 files with `DoRename`' 'plain `renameat2(RENAME_NOREPLACE)` loop' '≤ 1.10' apply_cell
row 'apply 100,000 files reporting to a progress, one folder renamed in turns, 8 pairs' \
    'the same without a progress' '≤ 1.02' progress_cell
row 'the same over a rename that costs nothing, best of 8 each' 'without a progress' 'report' free_rename_cell
row 'preview: `DoRename` over 1,000,000 candidates' 'plain loop building the same lines' '≤ 2' preview_cell
row 'preview peak heap' 'line text returned' '≤ 1.5' preview_heap_cell
row 'list 100,000 files, `ReadFolderFiles(folder, "*.*")`' '`readdir` + `qsort(strcmp)`' '≤ 2' listing_cell listing
row 'the same against `ls -1`' '`ls -1 > /dev/null`' 'faster' listing_ls_cell listing
row 'list 1,000,000 files' '`readdir` + `qsort(strcmp)`' '≤ 2' listing_1m_cell
row 'expand a folder of 50 sub-folders of 20,000 files each, warm cache' '50 empty sub-folders' '≤ 2' expand_cell expand
row 'the same, caches dropped before each run' '50 empty sub-folders' 'report' expand_cold_cell
row 'date 100,000 JPEGs, `ReadDateTaken`, 5 rounds' 'open each and read its first 64 KiB' '≤ 1.5' \
    dating_cell JPEGs
row 'date 100,000 files of a mix (JPEG, CR2, HEIC, MP4, PNG)' 'open each and read its first 64 KiB' \
    '≤ 1.5' dating_cell 'files of a mix'
row "fill the window's list + Select All + count (100,000)" 'listing alone' 'extra ≤ 1.5' fill_cell
row "1,000,000 files in the window's list" 'above the idle window' '< 300 bytes' memory_cell
row "the list's new names after a change of the base name, 100,000 selected, the 40 ms pause included, 21 changes, list at its top and at its end" \
    'a Preview from the window until idle' '< 100 ms' new_names_cell
row 'Apply from the window until idle (100,000 selected)' '`DoRename` alone' '≤ 1.2' window_apply_cell
row 'the same, from the last rename until idle' '' 'report' apply_split_cell
row 'Apply click to the progress window painted (200,000 selected and previewed), worst of 4' '' \
    '< 1 s' cancel_cell 'btn_applyClick to the progress window painted'
row 'its Cancel to the window idle, folder re-read and list laid out, worst of 4' '' '< 1 s' \
    cancel_cell 'Cancel to idle, list re-read and laid out'
row 'start-up: launch to window mapped, median of 10' 'a minimal Qt window' '≤ 1.1' startup_cell
row 'resident memory of the idle window' 'a minimal Qt window' 'report' resident_cell

printf '\nLoad average (1 minute) before each benchmark:'
for locale in "${locales[@]}"; do
    printf ' %s %s;' "$locale" "$(load_range "$locale")"
done
printf ' raw output in %s.\n' "$logs"

if [ ${#failed[@]} -gt 0 ]; then
    printf 'failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
