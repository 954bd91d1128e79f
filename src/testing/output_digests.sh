#!/usr/bin/env bash
# Everything the program writes and prints, and each command's exit status, for the
# embedded scenario, the generator's 10, 100 and 1,000 km scenarios and the pairs of the
# diagnostics golden files. The compiled files (.sim, .dat), which are binary, are pinned
# by their SHA-256 in output_digests.txt; every text (messages, driver documents, exported
# descriptions, check text and JSON, dump text and JSON, the report page) by an expected
# file under src/commands/testdata/outputs, which a reader can diff (see its README.md).
# The golden pairs' texts are pinned in their own folders; here only their compiled files
# count. A change that moves code around must leave every digest and every file as it was.
#   output_digests.sh TRACCIATO GENERATOR [DIGESTS OUTPUTS]
# Without DIGESTS and OUTPUTS it prints the digests; with them it compares both and shows
# what differs. TRACCIATO_UPDATE_GOLDEN=1 rewrites OUTPUTS from the program instead of
# comparing them; DIGESTS it never rewrites.
set -euo pipefail
if (($# != 2 && $# != 4)); then
  echo "usage: output_digests.sh TRACCIATO GENERATOR [DIGESTS OUTPUTS]" >&2
  exit 2
fi
program=$(realpath "$1") generator=$(realpath "$2")
digests=${3:+$(realpath "$3")} outputs=${4:+$(realpath "$4")}
golden=$(realpath "$(dirname "$0")/../commands/testdata/diagnostics")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME ARGS...: the command's standard output, error and status as NAME.out, ...
run() {
  local name=$1
  shift
  "$program" "$@" >"$work/digest/$name.out" 2>"$work/digest/$name.err" && status=0 || status=$?
  echo "$status" >"$work/digest/$name.status"
}

# dumps NAME FILE [OPTIONS]: dump of a compiled file as NAME-FILE, with --all as
# NAME-all-FILE and with --json as NAME-json-FILE.
dumps() {
  local name=$1 file=$2
  shift 2
  run "$name-${file##*/}" dump "$file" "$@"
  run "$name-all-${file##*/}" dump "$file" --all "$@"
  run "$name-json-${file##*/}" dump "$file" --json "$@"
}

# scenario NAME LINE TRAIN ROUTE: compile, check and report of a generated pair, dump of
# its .sim and of each compiled file over the kilometre around the route's end, ROUTE
# metres. The whole dumps of the .dat files, megabytes of lines of one kind, are left to
# the files' digests but for the 10 km scenario's.
scenario() {
  local name=$1 line=$2 train=$3 route=$4 file
  mkdir -p "$work/digest/$name/route-end"
  run "$name/compile" compile "$line" "$train" --out "$work/digest/$name" --verbose
  run "$name/check" check "$line" "$train"
  run "$name/check-json" check "$line" "$train" --format json
  run "$name/report" report "$line" "$train" --out "$work/digest/$name/report.html"
  dumps "$name/dump" "$work/digest/$name/Massimale_9001.sim"
  for file in "$work/digest/$name"/*.sim "$work/digest/$name"/*.dat; do
    [[ -f $file ]] || continue
    dumps "$name/route-end/dump" "$file" --from $((route - 500)) --to $((route + 500))
  done
}

mkdir -p "$work/digest/embedded" "$work/digest/export" "$work/in"
cd "$work/in"
run help --help
run embedded/default --out "$work/digest/embedded" --headless
run export export --out "$work/digest/export"
run embedded/check check
run embedded/check-json check --format json
run embedded/report report --out "$work/digest/embedded/report.html"
for km in 10 100 1000; do
  mkdir -p "$work/in/$km"
  "$generator" $((km * 1000)) "$work/in/$km" >/dev/null
  scenario "generated-$km" "$km/Massimale_linea.txt" "$km/Massimale_9001-.txt" $((km * 1000))
done
# The 10 km scenario's .dat files whole, but for every metre of its geometry (--all, --json).
dumps generated-10/dump "$work/digest/generated-10/Massimale_9001.dat"
run generated-10/dump-Massimale_linea.dat dump "$work/digest/generated-10/Massimale_linea.dat"
for pair in "$golden"/*/; do
  name=$(basename "$pair")
  mkdir -p "golden/$name" "$work/binary/diagnostics/$name"
  cp "$pair"/F_* "golden/$name/"
  (cd "golden/$name" && "$program" compile F_linea.txt F_1-.txt --out "$work/binary/diagnostics/$name" \
    >/dev/null 2>&1) || true
done

# The compiled files apart; of the texts, the paths of this run's scratch folder, printed
# in messages, are no part of the output; an empty stream is no file, and the statuses of
# a folder's commands are one file, status.
cd "$work/digest"
find . -type f \( -name '*.sim' -o -name '*.dat' \) -exec cp --parents {} "$work/binary" \; -delete
find . -type f \( -name '*.out' -o -name '*.err' \) -print0 | xargs -0 sed -i "s#$work#WORK#g"
find . -type f \( -name '*.out' -o -name '*.err' \) -empty -delete
find . -type f -name '*.status' | LC_ALL=C sort | while read -r file; do
  echo "$(basename "$file" .status) $(cat "$file")" >>"$(dirname "$file")/status"
  rm "$file"
done
cd "$work/binary"
find . -type f | LC_ALL=C sort | xargs sha256sum >"$work/digests"
if [[ -z $digests ]]; then
  cat "$work/digests"
  exit 0
fi
failed=0
if ! diff "$digests" "$work/digests"; then
  echo "compiled files differ from $digests (lines above: < stored, > now)"
  failed=1
fi
if [[ ${TRACCIATO_UPDATE_GOLDEN:-} == 1 ]]; then
  find "$outputs" -mindepth 1 -maxdepth 1 ! -name README.md -exec rm -rf {} +
  cp -r "$work/digest/." "$outputs/"
  echo "rewrote $outputs from the program: review the change with git diff"
elif ! diff -r -x README.md "$outputs" "$work/digest" >"$work/texts.diff"; then
  head -c 20000 "$work/texts.diff"
  echo "texts differ from $outputs (< expected, > now; TRACCIATO_UPDATE_GOLDEN=1 rewrites them)"
  failed=1
fi
exit "$failed"
