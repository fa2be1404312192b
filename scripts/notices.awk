# Reads a machine-readable Debian copyright file (paragraphs separated by
# blank lines) and prints the Files paragraphs that cover the MinGW-w64 run
# time and winpthreads (not the profiling start-up code nor winpthreads' own
# tests, which no program links), then the stand-alone License paragraphs
# they name, in the file's order.
BEGIN { RS = ""; FS = "\n" }

function linked(files,    count, i, file) {
  count = split(files, file, /[ \t\n]+/)
  for (i = 1; i <= count; i++) {
    if (file[i] == "*")
      return 1
    if (file[i] ~ /^mingw-w64-crt\// && file[i] !~ /^mingw-w64-crt\/profile\//)
      return 1
    if (file[i] ~ /^mingw-w64-libraries\/winpthreads\// && file[i] !~ /\/tests_pthread\//)
      return 1
  }
  return 0
}

$1 ~ /^Files:/ {
  files = ""; licence = ""; inFiles = 0
  for (i = 1; i <= NF; i++) {
    if ($i ~ /^Files:/) { files = substr($i, 7); inFiles = 1; continue }
    if (inFiles && $i ~ /^[ \t]/) { files = files " " $i; continue }
    inFiles = 0
    if ($i ~ /^License:/) licence = substr($i, 10)
  }
  if (linked(files)) {
    print $0 "\n"
    count = split(licence, names, / and | or /)
    for (j = 1; j <= count; j++) {
      gsub(/^ +| +$/, "", names[j])
      named[names[j]] = 1
    }
  }
  next
}

$1 ~ /^License:/ { order[++standalones] = $0; name[standalones] = substr($1, 10) }

END {
  for (i = 1; i <= standalones; i++)
    if (name[i] in named)
      print order[i] "\n"
}
