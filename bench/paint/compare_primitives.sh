#!/usr/bin/env bash
# Runs the bitmap primitive benchmarks and ImageMagick's Lanczos halving of the same 1920 x 1080
# image, and prints each operation's time as a ratio to its bound:
#   FillRect32 / memset, BlendBitmaps / memcpy of both inputs, keyed and masked copies / memcpy,
#   ResampleBitmap (Lanczos, half size) / `convert -filter Lanczos -resize 50%`.
#
#   bench/paint/compare_primitives.sh [BENCH_BINARY]     (default: build/bench/paint/bench_paint_primitives,
#                                                          which `make bench` builds)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${1:-$root/build/bench/paint/bench_paint_primitives}
[ -x "$bench" ] || { echo "no benchmark binary at $bench (run: make bench)" >&2; exit 2; }

# The real ImageMagick (some machines put a stand-in named convert first on the PATH).
magick=""
for candidate in magick convert-im6.q16 /usr/bin/convert convert; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -version 2>/dev/null | grep -q '^Version: ImageMagick'; then
    magick=$(command -v "$candidate")
    break
  fi
done
[ -n "$magick" ] || { echo "ImageMagick is not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-image="$work/image.pam"

echo "Running the benchmarks (a few minutes)..."
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null

# Median wall time of a command over several runs, in seconds.
median_time() {
  python3 - "$@" <<'PY'
import statistics, subprocess, sys, time
times = []
for _ in range(7):
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], check=True)
    times.append(time.perf_counter() - start)
print(statistics.median(times))
PY
}
resize=$(median_time "$magick" "$work/image.pam" -filter Lanczos -resize 50% "$work/half.pam")
copy=$(median_time "$magick" "$work/image.pam" "$work/copy.pam")

python3 - "$work/bench.json" "$resize" "$copy" "$magick" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
resize, copy, magick = float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
median = {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"]] = b["real_time"] * unit[b["time_unit"]]

def line(name, base, goal=None):
    if name not in median or base not in median:
        return
    ratio = median[name] / median[base]
    verdict = "" if goal is None else ("  ok" if ratio <= goal else f"  OVER {goal}x")
    print(f"{name:30s} {median[name]*1e3:9.3f} ms   {ratio:5.2f} x {base}{verdict}")

print(f"{'operation (1920 x 1080)':30s} {'median':>12s}   ratio")
line("BM_FillRect32", "BM_Memset", 1.5)
line("BM_BlendBitmaps", "BM_MemcpyTwoInputs", 2)
for mode in (1, 2, 3):
    line(f"BM_CopyKeyedPart/mode:{mode}", "BM_Memcpy", 3)
for mode in (1, 2, 3, 4):
    line(f"BM_CopyMaskedPart/mode:{mode}", "BM_Memcpy", 3)
for name in ("BM_CopyAlphaPart", "BM_PutBitmap32", "BM_LayerOver", "BM_BlendColorRect", "BM_GrayBitmap"):
    line(name, "BM_Memcpy")
ours = median["BM_ResampleHalf/filter:5"]
print(f"\nResampleBitmap Lanczos to 960 x 540: {ours*1e3:.1f} ms (24-bit: {median['BM_ResampleHalf24']*1e3:.1f} ms)")
print(f"{magick} -filter Lanczos -resize 50%: {resize*1e3:.1f} ms whole command, "
      f"{(resize - copy)*1e3:.1f} ms beyond reading and writing the image")
verdict = "ok" if ours <= 4 * resize else "OVER 4x"
print(f"ratio to the whole command: {ours/resize:.2f} x ({verdict}); "
      f"to the resize alone: {ours/max(resize - copy, 1e-9):.2f} x")
PY
