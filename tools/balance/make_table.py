#!/usr/bin/env python3
"""Writes docs/levels.md, the balance sheet of resources/levels, from sugarloop-sim runs.

Every level is played 100 times with seeds 1..100 (the sim is deterministic for a seed); the
short column the balance test re-runs counts the wins among seeds 1..30 of those runs.

    python3 tools/balance/make_table.py [--sim build/bin/sugarloop-sim] [--runs 100] [--jobs N]
"""

import argparse
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SHORT_RUNS = 30
GOALS = {0: "score", 1: "collect", 2: "ingredients", 3: "blocks"}


def read_level(path):
    """The few settings the table shows, read the way the game reads them."""
    level = {"mode": 0, "size": (9, 9), "limit": (0, 30), "stars": (0, 0, 0), "counts": [], "items": [], "layers": 0}
    for line in path.read_text().splitlines():
        numbers = [int(n) for n in re.findall(r"-?\d+", line)]
        if line.startswith("MODE"):
            level["mode"] = numbers[0]
        elif line.startswith("SIZE "):
            level["size"] = tuple(numbers[:2])
        elif line.startswith("LIMIT"):
            level["limit"] = tuple(numbers[:2])
        elif line.startswith("STARS"):
            level["stars"] = tuple(numbers[:3])
        elif line.startswith("COLLECT COUNT "):
            level["counts"] = numbers
        elif line.startswith("COLLECT ITEMS "):
            level["items"] = numbers
        elif line.strip() and not line.startswith("COLOR LIMIT "):
            level["layers"] += sum({"2": 1, "5": 2}.get(code[0], 0) for code in line.split())
    return level


def describe_goal(level):
    mode = level["mode"]
    if mode == 0:
        return f"score {level['stars'][0]}"
    if mode == 3:
        return f"clear {level['layers']} block layers"
    thing = "colour" if mode == 1 else "kind"
    slots = [f"{count}× {thing} {item}" for count, item in zip(level["counts"], level["items"]) if count > 0]
    return f"{GOALS[mode]} " + ", ".join(slots)


def describe_limit(level):
    kind, amount = level["limit"]
    return f"{amount} moves" if kind == 0 else f"{amount} s"


def simulate_all(sim, files, runs, jobs):
    """Every level's row from one sim, which plays its runs on `jobs` threads from seed 1."""
    run = subprocess.run([str(sim), *map(str, files), "--runs", str(runs), "--seed", "1", "--jobs", str(jobs), "--json"],
                         capture_output=True, text=True)
    # Exit status 1 only says some runs did not finish; the table still holds them.
    if run.returncode not in (0, 1) or not run.stdout.strip():
        sys.exit(f"sugarloop-sim failed: {run.stderr.strip()}")
    return {pathlib.Path(row["level"]).name: row for row in json.loads(run.stdout)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=ROOT / "build" / "bin" / "sugarloop-sim", type=pathlib.Path)
    parser.add_argument("--runs", default=100, type=int)
    parser.add_argument("--out", default=ROOT / "docs" / "levels.md", type=pathlib.Path)
    parser.add_argument("--jobs", default=os.cpu_count() or 1, type=int, help="runs played at once (threads of the sim)")
    args = parser.parse_args()
    if args.runs < SHORT_RUNS:
        parser.error(f"--runs must be at least {SHORT_RUNS}: the short column counts the wins among seeds 1 to {SHORT_RUNS}")

    files = sorted((ROOT / "resources" / "levels").glob("*.txt"), key=lambda p: int(p.stem))
    full = simulate_all(args.sim, files, args.runs, args.jobs)

    lines = [
        "# Level balance",
        "",
        f"How the move search, playing as the player in `sugarloop-sim`, does on every level: {args.runs} runs",
        f"per level with seeds 1 to {args.runs}, and the wins among seeds 1 to {SHORT_RUNS} alone (the balance test",
        "re-runs those). Mean stars count every run by the score it reached; a won run has at least one.",
        "Unfinished runs are runs whose game did not end within the sim's hour and count as not won.",
        "",
        "Regenerate after changing a level or the game rules (the sim is deterministic for a seed):",
        "",
        "```sh",
        "cmake --build build --target sugarloop-sim",
        "python3 tools/balance/make_table.py --sim build/bin/sugarloop-sim",
        "```",
        "",
        f"| Level | Board | Goal | Limit | Win rate, seeds 1–{args.runs} | Mean stars | Mean moves used | Unfinished | Wins in seeds 1–{SHORT_RUNS} |",
        "|---:|:---:|---|---|---:|---:|---:|---:|---:|",
    ]
    for path in files:
        level = read_level(path)
        row = full[path.name]
        stars = row["stars"]
        mean_stars = sum(k * count for k, count in enumerate(stars)) / row["runs"]
        short_wins = sum(1 for seed in row["wonSeeds"] if seed <= SHORT_RUNS)
        lines.append(f"| {path.stem} | {level['size'][0]}×{level['size'][1]} | {describe_goal(level)} | {describe_limit(level)} "
                     f"| {100 * row['winRate']:.0f} % | {mean_stars:.2f} | {row['meanMovesUsed']:.1f} | {row['unfinished']} "
                     f"| {short_wins} |")
    args.out.write_text("\n".join(lines) + "\n")
    print(f"wrote {args.out} ({len(files)} levels)")


if __name__ == "__main__":
    main()
