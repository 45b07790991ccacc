#!/usr/bin/env python3
"""The last lines of `make bench`: one table of the benchmarks' figures and ratios with their goals
beside them, read from the JSON files the benchmark programs wrote (--benchmark_out).

usage: tools/bench-table.py FILE.json...

A row says "ok" when its figure meets its goal, "OVER" when it does not, and "failed" when the
benchmark stopped with an error (two sides whose outputs differ beyond their bound, say)."""
import json
import sys


def load(paths):
    runs = {}
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as error:
            print(f"bench-table: {path}: {error}", file=sys.stderr)
            continue
        for run in data.get("benchmarks", []):
            if run.get("aggregate_name") not in (None, "median"):
                continue
            name = run["run_name"]
            for noise in ("/iterations:1", "/repeats:5", "/manual_time"):
                name = name.replace(noise, "")
            runs[name] = run
    return runs


def microseconds(run):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run.get("time_unit", "ns")]
    return run["real_time"] * scale


def rows(runs):
    """(what, figure, goal, meets) for every figure that has a goal."""
    out = []
    for name, run in sorted(runs.items()):
        if run.get("error_occurred"):
            out.append((name, run.get("error_message", "error"), "", None))
            continue
        c = run
        if name.startswith("BM_Session"):
            out.append((f"{name} worst frame ms", c["worst_ms"], c["worst_goal_ms"], c["worst_ms"] <= c["worst_goal_ms"]))
            out.append((f"{name} p99/median (median {c['median_ms']:.2f} ms, memcpy {c['memcpy_ms']:.2f} ms)",
                        c["p99/median"], 2.0, c["p99/median"] <= 2.0))
        elif "ours/pixman" in c:
            out.append((f"{name} ours/pixman (max diff {c['max_diff']:.0f})", c["ours/pixman"], 1.0,
                        c["ours/pixman"] <= 1.0))
        elif name.startswith("BM_TimerRoundFrame"):
            goal = 2.0 if "/1080/" in name else 0.6
            out.append((f"{name} frame ms (x{c['frame/memcpy']:.2f} memcpy, worst {c['worst_ms']:.2f})",
                        c["frame_ms"], goal, c["frame_ms"] <= goal))
        elif name.startswith("BM_StartToFirstHeadlessFrame"):
            out.append((f"{name} median of 20 ms (/bin/true {c['true_ms']:.2f} ms)", c["median_ms"], 30.0,
                        c["median_ms"] <= 30.0))
        elif name.startswith("BM_PeakMemory"):
            # The goal holds at 720 x 1280; a larger screen's figure (its size in the label) has none.
            label = run.get("label", "")
            goal = None if "1080x1920" in label else 40.0
            out.append((f"{name} {label} peak MiB", c["peak_MiB"], goal, goal is None or c["peak_MiB"] <= goal))
    # The canvas's pairs: ours beside OpenCV doing the same work.
    pairs = [("ExactFill", "ExactFill"), ("ThresholdFill", "ThresholdFill"), ("Stamp64Blended", "Stamp64Blended"),
             ("Stamp64Solid", "Stamp64"), ("BiteStamp", "BiteStamp"), ("Line30", "Line30"), ("Upload", "Upload")]
    for ours, theirs in pairs:
        a, b = runs.get("Ours_" + ours), runs.get("OpenCv_" + theirs)
        if not a or not b:
            continue
        if a.get("error_occurred") or b.get("error_occurred"):
            out.append((f"canvas {ours} ours/OpenCV", (a if a.get("error_occurred") else b).get("error_message"), "",
                        None))
            continue
        ratio = microseconds(a) / microseconds(b)
        out.append((f"canvas {ours} ours/OpenCV", ratio, 1.0, ratio <= 1.0))
    return out


def main(paths):
    table = rows(load(paths))
    width = max((len(r[0]) for r in table), default=10)
    print()
    print(f"{'figure':<{width}}  {'measured':>10}  {'goal':>6}")
    for what, figure, goal, meets in table:
        if meets is None:
            print(f"{what:<{width}}  failed: {figure}")
            continue
        if goal is None:
            print(f"{what:<{width}}  {figure:>10.2f}")
            continue
        print(f"{what:<{width}}  {figure:>10.2f}  {goal:>6.2f}  {'ok' if meets else 'OVER'}")


if __name__ == "__main__":
    main(sys.argv[1:])
