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

# Median wall time and median CPU time (user + system, all threads) of a command, in seconds.
median_time() {
  python3 - "$@" <<'PY'
import resource, statistics, subprocess, sys, time
walls, cpus = [], []
for _ in range(7):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], check=True)
    walls.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpus.append((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))
print(statistics.median(walls), statistics.median(cpus))
PY
}
resize=$(median_time "$magick" "$work/image.pam" -filter Lanczos -resize 50% "$work/half.pam")
copy=$(median_time "$magick" "$work/image.pam" "$work/copy.pam")

python3 - "$work/bench.json" "$resize" "$copy" "$magick" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
(resize, resize_cpu), (copy, copy_cpu) = map(float, sys.argv[2].split()), map(float, sys.argv[3].split())
magick = sys.argv[4]
unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
# CPU time of the benchmark thread: steadier than wall time on a machine shared with others.
median, wall = {}, {}
for b in data["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"]] = b["cpu_time"] * unit[b["time_unit"]]
        wall[b["run_name"]] = b["real_time"] * unit[b["time_unit"]]

def line(name, base, goal=None):
    if name not in median or base not in median:
        return
    ratio = median[name] / median[base]
    verdict = "" if goal is None else ("  ok" if ratio <= goal else f"  OVER {goal}x")
    print(f"{name:30s} {median[name]*1e3:9.3f} ms   {ratio:5.2f} x {base}{verdict}")

print(f"{'operation (1920 x 1080)':30s} {'CPU time':>12s}   ratio (medians of 5 runs)")
line("BM_FillRect32", "BM_Memset", 1.5)
line("BM_BlendBitmaps", "BM_MemcpyTwoInputs", 2)
for mode in (1, 2, 3):
    line(f"BM_CopyKeyedPart/mode:{mode}", "BM_Memcpy", 3)
for mode in (1, 2, 3, 4):
    line(f"BM_CopyMaskedPart/mode:{mode}", "BM_Memcpy", 3)
for name in ("BM_CopyAlphaPart", "BM_PutBitmap32", "BM_LayerOver", "BM_BlendColorRect", "BM_GrayBitmap"):
    line(name, "BM_Memcpy")
ours, ours_wall = median["BM_ResampleHalf/filter:5"], wall["BM_ResampleHalf/filter:5"]
print(f"\nResampleBitmap Lanczos to 960 x 540 (one thread): {ours*1e3:.1f} ms CPU, {ours_wall*1e3:.1f} ms wall "
      f"(24-bit: {median['BM_ResampleHalf24']*1e3:.1f} ms CPU)")
print(f"{magick} -filter Lanczos -resize 50% (its own threads): whole command {resize*1e3:.1f} ms wall, "
      f"{resize_cpu*1e3:.1f} ms CPU; beyond reading and writing the image {(resize - copy)*1e3:.1f} ms wall, "
      f"{(resize_cpu - copy_cpu)*1e3:.1f} ms CPU")
verdict = "ok" if ours_wall <= 4 * resize else "OVER 4x"
print(f"wall-time ratio to the whole command: {ours_wall/resize:.2f} x ({verdict}); "
      f"to the resize alone: {ours_wall/max(resize - copy, 1e-9):.2f} x")
print(f"CPU-time ratio to the whole command: {ours/max(resize_cpu, 1e-9):.2f} x; "
      f"to the resize alone: {ours/max(resize_cpu - copy_cpu, 1e-9):.2f} x")
PY
