#!/usr/bin/python3
"""Runs build/sofnar-bench and prints each tick as a multiple of the floor measured in the same run.

    tools/perf/bench_ratios.py [BUILD_DIR] [-- extra sofnar-bench arguments]

The figures are medians of five repetitions of CPU time, so that another program busy on the
machine sways them less than it does wall time.
"""
import json
import pathlib
import subprocess
import sys

args = sys.argv[1:]
extra = []
if "--" in args:
    extra = args[args.index("--") + 1:]
    args = args[:args.index("--")]
build = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parents[2] / "build")
command = [str(build / "sofnar-bench"), "--benchmark_repetitions=5",
           "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.5",
           "--benchmark_format=json"] + extra
report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
medians = {}
for b in report["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        medians[b["run_name"]] = b["cpu_time"] * scale
floor = medians["floor_canvas_copy"]
print(f"machine: {report['context']['num_cpus']} cpus at {report['context']['mhz_per_cpu']} MHz, "
      f"load average {', '.join(f'{x:.2f}' for x in report['context'].get('load_avg', []))}")
print()
print("| benchmark | CPU time (median of 5) | multiple of the floor |")
print("|---|---:|---:|")
for name, us in medians.items():
    ratio = "1 (floor)" if name == "floor_canvas_copy" else f"{us / floor:.1f}"
    if name.startswith("solve"):
        ratio = "-"
    figure = f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} µs"
    print(f"| `{name}` | {figure} | {ratio} |")
