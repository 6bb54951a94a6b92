#!/usr/bin/env bash
# Runs our converter beside its peers on one generated corpus and prints speeds and ratios.
#   bench/convert/run-peers.sh [WORKDIR]     (default: a fresh folder under /tmp)
# Big file: 256 MB of windows-1252 text with mixed line ends, converted to UTF-8 in place.
# Tree: 20,000 files of 4 KB. BIG_MB and TREE_FILES change the sizes, ROUNDS the repetitions.
# The floor rows, cat and cp -a, copy the same bytes without converting them; our times are
# also given as multiples of theirs.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
BIG_MB=${BIG_MB:-256}
TREE_FILES=${TREE_FILES:-20000}
work=${1:-$(mktemp -d /tmp/wt-bench-XXXXXX)}
mkdir -p "$work"

# Peers the run needs, installed when missing.
need=()
command -v uconv >/dev/null || need+=(icu-devtools)
command -v unix2dos >/dev/null || need+=(dos2unix)
[ -x /usr/bin/time ] || need+=(time)
command -v iconv >/dev/null || need+=(libc-bin)
command -v bc >/dev/null || need+=(bc)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing peers: ${need[*]}"
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi

# WT_BIN runs an already built program instead of building build/wendtext (any program that
# takes "convert ARGS", such as bench_convert_cli). WT_BIN_BEFORE, when set, times an earlier
# build beside it in the same run, for before/after figures on a shared machine.
if [ -n "${WT_BIN:-}" ]; then wt=$WT_BIN; else make -s release >/dev/null; wt=$root/build/wendtext; fi
before=${WT_BIN_BEFORE:-}

echo "Generating the corpus in $work ..."
[ -f "$work/big.src" ] || python3 bench/convert/gen_corpus.py big "$work/big.src" "$BIG_MB"
[ -d "$work/tree.src" ] || python3 bench/convert/gen_corpus.py tree "$work/tree.src" "$TREE_FILES"
size=$(stat -c %s "$work/big.src")

# The machine is shared, so the contestants take turns: each round runs every command once (the
# input restored and the previous output removed before each, then `sync`, so that neither the
# write-back nor the freeing of earlier files lands in a command's time), and each reports the
# median wall time of ROUNDS rounds and its peak RSS. A burst of load from elsewhere then hits
# all of them alike.
ROUNDS=${ROUNDS:-5}
declare -A times secs rss cmd
measure() {
  local name=$1
  sync
  local t0 t1 m el
  t0=$(date +%s.%N)
  /usr/bin/time -f %M -o "$work/time.out" bash -c "${cmd[$name]}" >/dev/null 2>&1
  t1=$(date +%s.%N)
  m=$(tail -1 "$work/time.out")
  el=$(echo "$t1 - $t0" | bc -l)
  times[$name]="${times[$name]:-} $el"
  if [ -z "${rss[$name]:-}" ] || [ "$m" -gt "${rss[$name]}" ]; then rss[$name]=$m; fi
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The floor of each task is a plain copy of its bytes: `cat big > copy` and `cp -a tree copy`.
big_rows=(cat iconv uconv iconv_unix2dos wendtext_big)
tree_rows=(cp_a unix2dos_tree wendtext_tree wendtext_tree_1job)
cmd[cat]="cat '$work/big.txt' > '$work/out'"
cmd[cp_a]="cp -a '$work/tree' '$work/tree.copy'"
cmd[iconv]="iconv -f CP1252 -t UTF-8 '$work/big.txt' > '$work/out'"
cmd[uconv]="uconv -f windows-1252 -t UTF-8 '$work/big.txt' > '$work/out'"
cmd[iconv_unix2dos]="iconv -f CP1252 -t UTF-8 '$work/big.txt' | unix2dos -q -m > '$work/out'"
cmd[wendtext_big]="WENDTEXT_CODEPAGE=1252 '$wt' convert -q '$work/big.txt'"
cmd[unix2dos_tree]="find '$work/tree' -name '*.txt' -exec unix2dos -q {} +"
cmd[wendtext_tree]="WENDTEXT_CODEPAGE=1252 '$wt' convert -q '$work/tree'"
cmd[wendtext_tree_1job]="WENDTEXT_CODEPAGE=1252 '$wt' convert -q --jobs 1 '$work/tree'"
if [ -n "$before" ]; then
  big_rows+=(before_big)
  tree_rows+=(before_tree)
  cmd[before_big]="WENDTEXT_CODEPAGE=1252 '$before' convert -q '$work/big.txt'"
  cmd[before_tree]="WENDTEXT_CODEPAGE=1252 '$before' convert -q '$work/tree'"
fi

for ((round = 1; round <= ROUNDS; ++round)); do
  for n in "${big_rows[@]}"; do
    cp "$work/big.src" "$work/big.txt"
    rm -f "$work/out"
    measure "$n"
  done
done
for ((round = 1; round <= ROUNDS; ++round)); do
  for n in "${tree_rows[@]}"; do
    rm -rf "$work/tree" "$work/tree.copy"
    cp -r "$work/tree.src" "$work/tree"
    measure "$n"
  done
done
for n in "${big_rows[@]}" "${tree_rows[@]}"; do secs[$n]=$(median "${times[$n]}"); done

mbps() { echo "scale=0; $size / 1048576 / ${secs[$1]}" | bc -l; }
fps() { echo "scale=0; $TREE_FILES / ${secs[$1]}" | bc -l; }
printf '\nBig file: %d MB windows-1252, mixed line ends (median of %d rounds)\n' $((size / 1048576)) "$ROUNDS"
for n in "${big_rows[@]}"; do
  printf '  %-16s %6.2f s  %6s MB/s  peak %6.1f MB\n' "$n" "${secs[$n]}" "$(mbps $n)" "$(echo "${rss[$n]} / 1024" | bc -l)"
done
printf '  wendtext takes %.2fx the time of cat (the copy)\n' "$(echo "${secs[wendtext_big]} / ${secs[cat]}" | bc -l)"
printf '  wendtext / iconv            %.2fx\n' "$(echo "${secs[iconv]} / ${secs[wendtext_big]}" | bc -l)"
printf '  wendtext / uconv            %.2fx\n' "$(echo "${secs[uconv]} / ${secs[wendtext_big]}" | bc -l)"
printf '  wendtext / iconv|unix2dos   %.2fx\n' "$(echo "${secs[iconv_unix2dos]} / ${secs[wendtext_big]}" | bc -l)"
if [ -n "$before" ]; then
  printf '  before / iconv              %.2fx\n' "$(echo "${secs[iconv]} / ${secs[before_big]}" | bc -l)"
  printf '  before takes %.2fx the time of cat\n' "$(echo "${secs[before_big]} / ${secs[cat]}" | bc -l)"
  printf '  wendtext / before           %.2fx\n' "$(echo "${secs[before_big]} / ${secs[wendtext_big]}" | bc -l)"
fi
printf '\nTree: %d files of 4 KB (median of %d rounds)\n' "$TREE_FILES" "$ROUNDS"
for n in "${tree_rows[@]}"; do
  printf '  %-18s %6.2f s  %6s files/s  peak %6.1f MB\n' "$n" "${secs[$n]}" "$(fps $n)" "$(echo "${rss[$n]} / 1024" | bc -l)"
done
printf '  wendtext takes %.2fx the time of cp -a (the copy)\n' "$(echo "${secs[wendtext_tree]} / ${secs[cp_a]}" | bc -l)"
printf '  wendtext / unix2dos         %.2fx\n' "$(echo "${secs[unix2dos_tree]} / ${secs[wendtext_tree]}" | bc -l)"
if [ -n "$before" ]; then
  printf '  before takes %.2fx the time of cp -a\n' "$(echo "${secs[before_tree]} / ${secs[cp_a]}" | bc -l)"
  printf '  before / unix2dos           %.2fx\n' "$(echo "${secs[unix2dos_tree]} / ${secs[before_tree]}" | bc -l)"
  printf '  wendtext / before           %.2fx\n' "$(echo "${secs[before_tree]} / ${secs[wendtext_tree]}" | bc -l)"
fi
rm -rf "$work/out" "$work/time.out" "$work/tree.copy"
