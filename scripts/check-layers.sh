#!/usr/bin/env bash
# Fails when a C++ file includes what its layer may not: a header of a folder that the
# table of layers in docs/architecture.md does not let it include, or a Qt header of a
# module its folder may not use. Each row of that table names folders or files; a file
# belongs to the row whose folder holds it most closely, so a sub-folder belongs to its
# folder's layer unless it has a row of its own. A row may include its own headers, those
# of the rows it names and, in turn, theirs. Reads the sources as they are; nothing is
# built.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_packages qt6-base-dev qt6-base-dev-tools
qt_headers=$(qtpaths6 --query QT_INSTALL_HEADERS)

# One stream of tagged lines: the table's rows, the C++ files, Qt's headers by module and
# every include line.
{
  awk '/^## / { inside = ($0 == "## Layers") } inside && /^\|/ { print "row\t" $0 }' \
    docs/architecture.md
  git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | sed 's/^/file\t/'
  # QtCore/QString is included as <QString> or <QtCore/QString>, the private
  # QtGui/6.4.2/QtGui/qpa/qplatformintegration.h as <qpa/qplatformintegration.h>.
  (cd "$qt_headers" && find Qt* -type f) | awk -F/ '
    NF == 2 { print "qt\t" $2 "\t" $1; print "qt\t" $0 "\t" $1 }
    NF > 3 && $3 == $1 { name = $4; for (i = 5; i <= NF; i++) name = name "/" $i
                         print "qt\t" name "\t" $1; print "qt\t" $1 "/" name "\t" $1 }'
  git grep -n --untracked -E '^[[:space:]]*#[[:space:]]*include' -- '*.h' '*.cpp' |
    sed -E 's/^([^:]*):([0-9]+):/include\t\1\t\2\t/'
} | awk -F'\t' '
function trim(text) { gsub(/^[ \t]+|[ \t]+$/, "", text); return text }

# The words of text between backquotes, each followed by one blank.
function quoted(text,    words) {
  words = ""
  while (match(text, /`[^`]+`/)) {
    words = words substr(text, RSTART + 1, RLENGTH - 2) " "
    text = substr(text, RSTART + RLENGTH)
  }
  return words
}

function tableFault(message) { print "docs/architecture.md: " message > "/dev/stderr"; faults++ }

# A row: | folders or files | target or programs | may include | Qt |
function addRow(line,    cell, paths, path, n, i, qt) {
  if (split(line, cell, "|") != 6)
    return
  paths = quoted(cell[2])
  if (paths == "")
    return
  rows++
  n = split(paths, path, " ")
  for (i = 1; i <= n; i++) {
    if (path[i] in rowOf)
      tableFault("`" path[i] "` is in two rows")
    rowOf[path[i]] = rows
    listed[++listedCount] = path[i]
  }
  rowName[rows] = path[1]
  mayInclude[rows] = quoted(cell[4])
  qt = trim(cell[5])
  if (qt ~ /`/)
    qtModules[rows] = " " quoted(qt)
  else if (qt == "all")
    qtAll[rows] = 1
  else if (qt == "none")
    qtModules[rows] = " "
  else
    tableFault("the Qt cell of `" path[1] "` is \"" qt "\", not all, none or `QtModule`s")
}

function holds(listedPath, p) {
  return listedPath == p || (listedPath ~ /\/$/ && index(p, listedPath) == 1)
}

# The listed path a path belongs to: the longest listed folder that holds it, or the file
# itself; "" when none does.
function claimOf(p,    i, best) {
  best = ""
  for (i = 1; i <= listedCount; i++)
    if (holds(listed[i], p) && length(listed[i]) > length(best))
      best = listed[i]
  return best
}

# folder/name with "." and ".." taken out.
function joined(folder, name,    part, n, i, kept, k, result) {
  n = split(folder "/" name, part, "/")
  k = 0
  for (i = 1; i <= n; i++) {
    if (part[i] == "." || part[i] == "")
      continue
    if (part[i] == ".." && k > 0)
      k--
    else
      kept[++k] = part[i]
  }
  result = kept[1]
  for (i = 2; i <= k; i++)
    result = result "/" kept[i]
  return result
}

function allowedList(r, own,    list, s) {
  list = own
  for (s = 1; s <= rows; s++)
    if (s != r && reach[r, s])
      list = list ", " rowName[s]
  return list
}

function qtList(r,    list) {
  list = trim(qtModules[r])
  gsub(/ /, ", ", list)
  return list == "" ? "none" : list
}

$1 == "row" { addRow($2); next }
$1 == "file" { isFile[$2] = 1; files[++fileCount] = $2; next }
$1 == "qt" { if (!($2 in qtModule)) qtModule[$2] = $3; next }
$1 == "include" {
  includer[++includes] = $2
  includeLine[includes] = $3
  includeText[includes] = $0
  sub(/^[^\t]*\t[^\t]*\t[^\t]*\t/, "", includeText[includes])
  next
}

END {
  if (rows == 0) {
    tableFault("no table of layers under \"## Layers\"")
    exit 1
  }
  for (r = 1; r <= rows; r++) {
    n = split(mayInclude[r], name, " ")
    for (i = 1; i <= n; i++) {
      if (name[i] in rowOf)
        reach[r, rowOf[name[i]]] = 1
      else
        tableFault("`" rowName[r] "` may include `" name[i] "`, which no row lists")
    }
  }
  for (k = 1; k <= rows; k++)
    for (r = 1; r <= rows; r++)
      if (reach[r, k])
        for (s = 1; s <= rows; s++)
          if (reach[k, s])
            reach[r, s] = 1

  for (f = 1; f <= fileCount; f++) {
    claim[files[f]] = claimOf(files[f])
    if (claim[files[f]] == "") {
      print files[f] ": in no row of the table of layers in docs/architecture.md" > "/dev/stderr"
      faults++
    }
    layer[files[f]] = rowOf[claim[files[f]]]
    for (i = 1; i <= listedCount; i++)
      if (holds(listed[i], files[f]))
        holdsFiles[listed[i]] = 1
  }
  for (i = 1; i <= listedCount; i++)
    if (!(listed[i] in holdsFiles))
      tableFault("`" listed[i] "` holds no C++ file")

  for (n = 1; n <= includes; n++) {
    file = includer[n]
    r = layer[file]
    if (!r || !match(includeText[n], /include[ \t]*[<"][^>"]+[>"]/))
      continue
    checked++
    spelled = substr(includeText[n], RSTART, RLENGTH)
    sub(/^include[ \t]*/, "", spelled)
    header = substr(spelled, 2, length(spelled) - 2)
    where = file ":" includeLine[n] ": #include " spelled
    # A project header, as the compiler finds it: beside the file, then from the root.
    target = ""
    beside = file
    if (!sub(/\/[^\/]*$/, "", beside))
      beside = ""
    if (spelled ~ /^"/ && isFile[joined(beside, header)])
      target = joined(beside, header)
    else if (isFile[header])
      target = header
    if (target != "") {
      t = layer[target]
      if (t && t != r && !reach[r, t]) {
        print where " is of " claim[target] ", which " claim[file] " may not include (it may " \
              "include " allowedList(r, claim[file]) ")" > "/dev/stderr"
        faults++
      }
      continue
    }
    if (spelled !~ /^</ || qtAll[r])
      continue
    module = ""
    if (header in qtModule)
      module = qtModule[header]
    else if (match(header, /^Qt[A-Z][A-Za-z]*/))
      module = substr(header, 1, RLENGTH)
    else if (header ~ /^(private|qpa)\//)
      module = "private Qt"
    if (module != "" && index(qtModules[r], " " module " ") == 0) {
      print where " is of " module ", which " claim[file] " may not include (of Qt it may " \
            "include " qtList(r) ")" > "/dev/stderr"
      faults++
    }
  }
  if (faults) {
    print "layers: the faults above break the table of layers in docs/architecture.md" > "/dev/stderr"
    exit 1
  }
  printf "layers: %d includes of %d C++ files follow the table of layers\n", checked, fileCount
}
'
