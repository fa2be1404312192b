#!/usr/bin/env bash
# Checks the relative links of Markdown files: every linked file exists, and
# every anchor (#section) names a heading of the file it points into, as
# GitHub makes anchors from headings. Links to web addresses and anything in
# code (fenced blocks, `spans`) are left alone.
#
#   check_links.sh FILE.md...
#
# Prints one line per broken link ("FILE:LINE: TARGET: what is wrong") and
# ends with exit code 1 when there is one.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: check_links.sh FILE.md..." >&2; exit 2; }

# The files twice: the first time to collect every file's anchors, the second
# to check the links against them.
awk -v files=$# '
function normalized(path,    parts, n, i, out, k, result) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = parts[i]
    }
    result = ""
    for (i = 1; i <= k; i++) result = result (i > 1 ? "/" : "") out[i]
    return result
}
function directory(path) {
    return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "."
}
# GitHub: lower case, ASCII punctuation but "-" and "_" dropped, spaces to
# "-", and "-1", "-2"... after a heading that repeats an earlier one.
function anchor(heading,    s) {
    s = tolower(heading)
    gsub(/[!-,.\/:-@[-^`{-~]/, "", s)
    gsub(/ /, "-", s)
    if ((FILE, s) in seen) s = s "-" seen[FILE, s]++
    else seen[FILE, s] = 1
    return s
}
function exists(path,    line, status) {
    status = (getline line < path)
    close(path)
    return status >= 0
}
FNR == 1 { pass = ++opened <= files ? 1 : 2; FILE = normalized(FILENAME); fenced = 0 }
/^ *```/ { fenced = !fenced; next }
fenced { next }
pass == 1 && /^#+ / {
    heading = $0
    sub(/^#+ +/, "", heading)
    sub(/ +#* *$/, "", heading)
    anchors[FILE, anchor(heading)] = 1
    next
}
pass == 2 {
    line = $0
    gsub(/`[^`]*`/, "", line)
    while (match(line, /\]\([^) ]+\)/)) {
        target = substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
        if (target ~ /^[a-z]+:/) continue
        path = target; section = ""
        if (index(target, "#")) {
            path = substr(target, 1, index(target, "#") - 1)
            section = substr(target, index(target, "#") + 1)
        }
        linked = path == "" ? FILE : normalized(directory(FILE) "/" path)
        if (!exists(linked)) {
            printf "%s:%d: %s: no such file\n", FILENAME, FNR, target
            broken++
        } else if (section != "" && !((linked, section) in anchors)) {
            printf "%s:%d: %s: no heading makes the anchor #%s in %s\n", FILENAME, FNR, target, section, linked
            broken++
        }
    }
}
END { exit broken > 0 }
' "$@" "$@"
