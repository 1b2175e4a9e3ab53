#!/bin/sh
# Checks the floors of src/: every folder leans only on the folders of the
# floors below it, and no unit leans on itself through others.
#
#   floor 0  platform
#   floor 1  common
#   floor 2  ledgers
#   floor 3  shell, registers
#   floor 4  orders
#   floor 5  closing, finance, stock
#   floor 6  quotes, reports
#   (src/main.cpp, tests/ and fuzz/ stand above them all)
#
# It reads every #include "..." of src/, tests/ and fuzz/ and reports, one line
# each:
#   up      an include from a folder to one of a higher floor (or from src/ to
#           tests/ or fuzz/)
#   side    an include between two folders of the same floor
#   floor?  a folder of src/ that has no floor yet (add it above and to
#           docs/architecture.md)
#   circle  units that include each other, directly or through others; a unit
#           is a header with its .cpp (A.cpp including B.h and B.cpp including
#           A.h is a circle)
# Exit status 0 when there is nothing to report, 1 otherwise.
# Needs only sh, find, sort and awk.
set -eu
cd "$(dirname "$0")/.."

FLOORS="platform:0 common:1 ledgers:2 shell:3 registers:3 orders:4
closing:5 finance:5 stock:5 quotes:6 reports:6"

list=$(mktemp)
trap 'rm -f "$list"' EXIT
find src tests fuzz \( -name '*.h' -o -name '*.cpp' \) -type f 2>/dev/null | sort >"$list"

# shellcheck disable=SC2046 # the file names are the project's own, without blanks
awk -v floors="$FLOORS" -v listfile="$list" '
function dirof(path) { sub(/\/[^\/]*$/, "", path); return path }
function unitof(path) { sub(/\.(h|cpp)$/, "", path); return path }
# The floor of a unit: a number, "top" for what stands above src/ folders,
# or "" for a src/ folder that has none.
function floorof(unit,   parts, n) {
    n = split(unit, parts, "/")
    if (parts[1] != "src") return "top"
    if (n == 2) return "top"            # src/main.cpp
    return (parts[2] in floor) ? floor[parts[2]] : ""
}
function folderof(unit,   parts) { split(unit, parts, "/"); return parts[1] == "src" ? parts[2] : parts[1] }
function shortname(path) { sub(/^src\//, "", path); return path }

BEGIN {
    n = split(floors, f, /[ \n]+/)
    for (i = 1; i <= n; i++) if (f[i] != "") { split(f[i], kv, ":"); floor[kv[1]] = kv[2] + 0 }
    while ((getline line < listfile) > 0) known[line] = 1
    close(listfile)
    bad = 0; files = 0; includes = 0
}

FNR == 1 { files++ }

/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", inc)
    sub(/".*$/, "", inc)
    from = FILENAME
    # An include names a file of src/ ("folder/File.h"), one beside the file,
    # or one of tests/ ("support/File.h").
    if (("src/" inc) in known) to = "src/" inc
    else if ((dirof(from) "/" inc) in known) to = dirof(from) "/" inc
    else if (("tests/" inc) in known) to = "tests/" inc
    else next                            # generated or outside the project
    includes++
    a = unitof(from); b = unitof(to)
    if (a == b) next
    if (!((a SUBSEP b) in edge)) { edge[a, b] = 1; adj[a] = adj[a] " " b; nodes[a] = 1; nodes[b] = 1 }

    fa = floorof(a); fb = floorof(b)
    if (fa == "top") next
    if (fa == "") { if (!(folderof(a) in nofloor)) { nofloor[folderof(a)] = 1
                        print "floor?  src/" folderof(a) "/ has no floor"; bad++ }
                    next }
    if (fb == "top") { print "up      " shortname(from) " -> " inc " (src/ never includes tests or fuzz)"; bad++; next }
    if (fb == "") next                   # reported once as its own folder
    if (fb + 0 > fa + 0) {
        print "up      " shortname(from) " -> " inc " (" folderof(a) " is floor " fa ", " folderof(b) " is floor " fb ")"
        bad++
    } else if (fb == fa && folderof(a) != folderof(b)) {
        print "side    " shortname(from) " -> " inc " (" folderof(a) " and " folderof(b) " are both floor " fa ")"
        bad++
    }
}

# Tarjan: the strongly connected components of the unit graph.
function connect(v,   k, m, w, ws, comp, size) {
    index_[v] = counter; low[v] = counter; counter++
    stack[++sp] = v; onstack[v] = 1
    m = split(adj[v], ws, " ")
    for (k = 1; k <= m; k++) {
        w = ws[k]
        if (!(w in index_)) { connect(w); if (low[w] < low[v]) low[v] = low[w] }
        else if ((w in onstack) && index_[w] < low[v]) low[v] = index_[w]
    }
    if (low[v] == index_[v]) {
        size = 0; comp = ""
        do { w = stack[sp--]; delete onstack[w]; incomp[w] = ncomp; size++; comp = comp " " w } while (w != v)
        compsize[ncomp] = size; compmembers[ncomp] = comp; ncomp++
    }
}
# The shortest way from s back to s inside its component, as "a -> b -> a".
function cycle(s,   c, head, tail, q, u, m, k, ws, w, path, seen) {
    c = incomp[s]; head = 1; tail = 0
    split("", seen); split("", prev)
    m = split(adj[s], ws, " ")
    for (k = 1; k <= m; k++) { w = ws[k]; if (incomp[w] == c && !(w in seen)) { seen[w] = 1; prev[w] = s; q[++tail] = w } }
    while (head <= tail) {
        u = q[head++]
        if (u == s) break
        m = split(adj[u], ws, " ")
        for (k = 1; k <= m; k++) {
            w = ws[k]
            if (incomp[w] == c && !(w in seen)) { seen[w] = 1; prev[w] = u; q[++tail] = w }
        }
    }
    path = shortname(s); u = prev[s]
    while (u != s) { path = shortname(u) " -> " path; u = prev[u] }
    return shortname(s) " -> " path
}

END {
    counter = 0; sp = 0; ncomp = 0
    for (v in nodes) if (!(v in index_)) connect(v)
    for (c = 0; c < ncomp; c++) {
        if (compsize[c] < 2) continue
        m = split(compmembers[c], ms, " ")
        first = ms[1]
        for (k = 2; k <= m; k++) if (ms[k] < first) first = ms[k]
        line = "circle  " cycle(first)
        if (compsize[c] > 2) {
            rest = ""
            for (k = 1; k <= m; k++) rest = rest " " shortname(ms[k])
            line = line " (tangled with each other:" rest ")"
        }
        print line
        bad++
    }
    if (bad) { print bad " thing(s) to mend: see the floors at the top of scripts/check-floors.sh"; exit 1 }
    print "floors kept: no include up or sideways, no circle (" files " files, " includes " includes)"
}
' $(cat "$list")
