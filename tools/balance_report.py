"""Plays the headless bot over a grid of skill spreads and seeds and writes an HTML report of
what the designer data does to a player population: how long runs last, how scores stand
against the leaderboard table, what ends runs, how fast coins come in against the price ladder,
which quests get done, and how often hypermode and dangeroads happen.

Run through tools/balance-report.sh. The figures depend only on the bot's output, which is fixed
by the seeds, and are drawn without dates or version stamps, so the same grid on the same data
gives byte-identical pictures.
"""

import argparse
import base64
import concurrent.futures
import hashlib
import html
import io
import json
import os
import subprocess
import sys
import tempfile
import threading
from collections import Counter, defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

FRAMES_PER_SECOND = 60
DEFAULT_SIGMAS = [0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5]
CAUSES = ["early", "late", "edge", "limit"]
CAUSE_LABELS = {
    "early": "missed corner: tapped early",
    "late": "missed corner: ran on late",
    "edge": "fell off a narrowed road",
    "limit": "bot's time limit",
}
# Names of the quest types as the quest save numbers them.
QUEST_TYPE_NAMES = {
    1: "GetNPoints", 2: "GetNPointsGlobal", 3: "CompleteNTaps", 4: "CompleteNTapsGlobal",
    6: "CompleteNGreenTapsGlobal", 7: "CompleteNGreenTapsInARow", 8: "CompleteNTapsHypermode",
    9: "CompleteNTapsHypermodeGlobal", 10: "CompleteNTapsHypermodeInARow", 11: "CompleteNTapsDangeroad",
    12: "CompleteNTapsDangeroadGlobal", 13: "CompleteNTapsDangeroadInARow", 14: "CollapseRoadNTimes",
    15: "CollapseRoadNTimesGlobal", 16: "CollapseRoadNTimesInARow", 17: "PlayNTimesGlobal",
    18: "FallNTimesGlobal", 19: "CreateNDangeroadsGlobal", 20: "BeatBestScore", 21: "UnblockSkin",
    22: "CompleteNGreenTaps", 23: "CompleteNYellowTaps", 24: "CompleteNRedTaps",
    25: "CompleteNTrafficLightsGlobal",
}


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True, help="the cornerline program")
    parser.add_argument("--data", required=True, help="designer-data folder to measure")
    parser.add_argument("--against", help="a second designer-data folder, drawn beside the first")
    parser.add_argument("--sigmas", default=",".join(str(s) for s in DEFAULT_SIGMAS),
                        help="comma-separated skill spreads (default %(default)s)")
    parser.add_argument("--seeds", type=int, default=6, help="seeds per spread, 1..N (default %(default)s)")
    parser.add_argument("--runs", type=int, default=40, help="runs per seed: one player's career (default %(default)s)")
    parser.add_argument("--max-run-seconds", type=float, default=600, help="the bot's run limit (default %(default)s)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="bot processes at once (default: cores)")
    parser.add_argument("--out", help="report folder (default: a new folder under /tmp)")
    parser.add_argument("--commit", default="unknown", help="the commit the program was built from")
    return parser.parse_args()


# --- playing the grid ----------------------------------------------------------------------

def play_one(exe, data_dir, sigma, seed, runs, max_run_seconds):
    """One player's career: a fresh save folder, `runs` runs of the bot. Returns its run lines,
    the quest save it left and the quests it completed (from the analytics outbox)."""
    with tempfile.TemporaryDirectory(prefix="cornerline-balance-") as save_dir:
        env = dict(os.environ, CORNERLINE_DATA_DIR=os.path.abspath(data_dir))
        command = [exe, "--headless", "--bot", str(sigma), "--runs", str(runs), "--seed", str(seed),
                   "--max-run-seconds", str(max_run_seconds), "--data-dir", save_dir]
        done = subprocess.run(command, env=env, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()[-500:]}")
        lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
        run_lines = [line for line in lines if "run" in line]
        quest_save = read_json(os.path.join(save_dir, "questSave.json"), {})
        completed = []
        outbox = os.path.join(save_dir, "analytics-product.jsonl")
        if os.path.exists(outbox):
            with open(outbox, encoding="utf-8") as events:
                for line in events:
                    event = json.loads(line)
                    if event.get("event_type") == "QuestComplete":
                        completed.append(event["event_properties"]["quest_type"])
    open_quests = [(slot, QUEST_TYPE_NAMES.get(quest.get("QuestType"), str(quest.get("QuestType"))),
                    runs - quest.get("CreationTryNumber", 0))
                   for slot, quest in enumerate(quest_save.get("questSaveDatas", []))
                   if not quest.get("IsCompleted")]
    return {"runs": run_lines, "completed": completed, "open": open_quests}


def read_json(path, fallback):
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except (OSError, ValueError):
        return fallback


def play_grid(args, data_sets, sigmas):
    jobs = [(label, data_dir, sigma, seed) for label, data_dir in data_sets for sigma in sigmas
            for seed in range(1, args.seeds + 1)]
    results = defaultdict(list)
    lock = threading.Lock()
    finished = 0

    def progress():
        width = 40
        filled = width * finished // len(jobs)
        sys.stderr.write(f"\r[{'#' * filled}{'.' * (width - filled)}] {finished}/{len(jobs)} bot careers")
        sys.stderr.flush()

    progress()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(play_one, args.exe, data_dir, sigma, seed, args.runs, args.max_run_seconds):
                   (label, sigma, seed) for label, data_dir, sigma, seed in jobs}
        for future in concurrent.futures.as_completed(futures):
            label, sigma, seed = futures[future]
            try:
                career = future.result()
            except (RuntimeError, OSError, ValueError) as problem:
                pool.shutdown(cancel_futures=True)
                sys.exit(f"\nbalance report: {problem}")
            with lock:
                results[(label, sigma)].append((seed, career))
                finished += 1
                progress()
    sys.stderr.write("\n")
    # Completion order varies; seed order keeps every figure the same from one report to the next.
    return {key: [career for _, career in sorted(careers, key=lambda c: c[0])] for key, careers in results.items()}


# --- the figures' numbers -------------------------------------------------------------------

def runs_of(careers):
    return [run for career in careers for run in career["runs"]]


def survival_curve(runs):
    seconds = sorted(run["frames"] / FRAMES_PER_SECOND for run in runs)
    count = len(seconds)
    return [0.0] + seconds, [1.0] + [1.0 - (i + 1) / count for i in range(count)]


def claimed_percent(score, leaderboard):
    """The share of players the game says a score beats."""
    percent = 0
    for threshold, share in zip(leaderboard["scoreThresholds"], leaderboard["percents"]):
        if score >= threshold:
            percent = share
    return percent


def played_hours(careers):
    return sum(run["frames"] for run in runs_of(careers)) / FRAMES_PER_SECOND / 3600


def coins_per_hour(careers):
    """Coins earned (the balance at each career's end: the bot buys nothing) over hours in runs."""
    hours = played_hours(careers)
    earned = sum(career["runs"][-1]["coins"] for career in careers if career["runs"])
    return earned / hours if hours > 0 else 0.0


def quest_slots(quests):
    slots = defaultdict(set)
    for index, slot in enumerate(quests.get("slots", [])):
        for difficulty, entries in slot.items():
            if difficulty == "pattern":
                continue
            for entry in entries:
                slots[entry["type"]].add(index)
    return slots


def quest_rates(careers, slots_of_type):
    """Per (slots, type): quests completed and quests offered (completed, or still open at the end)."""
    completed, offered = Counter(), Counter()
    for career in careers:
        for name in career["completed"]:
            key = slot_key(slots_of_type.get(name, set()), name)
            completed[key] += 1
            offered[key] += 1
        for slot, name, _ in career["open"]:
            offered[slot_key(slots_of_type.get(name, {slot}), name)] += 1
    return completed, offered


def slot_key(slots, name):
    return ("+".join(str(slot + 1) for slot in sorted(slots)) or "?", name)


def summarise(careers, leaderboard, prices):
    runs = runs_of(careers)
    seconds = sorted(run["frames"] / FRAMES_PER_SECOND for run in runs)
    taps = sum(run["green"] + run["yellow"] + run["red"] for run in runs) or 1
    rate = coins_per_hour(careers)
    paid_runs = [run for run in runs if run["run"] > 3]
    beats = [claimed_percent(run["score"], leaderboard) for run in runs]
    scores = sorted(run["score"] for run in runs)
    return {
        "runs": len(runs),
        "hours": played_hours(careers),
        "median_seconds": seconds[len(seconds) // 2] if seconds else 0,
        "mean_seconds": sum(seconds) / len(seconds) if seconds else 0,
        "median_score": scores[len(scores) // 2] if scores else 0,
        "mean_claimed_percent": sum(beats) / len(beats) if beats else 0,
        "green": sum(run["green"] for run in runs) / taps,
        "yellow": sum(run["yellow"] for run in runs) / taps,
        "red": sum(run["red"] for run in runs) / taps,
        "causes": {cause: sum(run.get("cause") == cause for run in runs) / max(1, len(runs)) for cause in CAUSES},
        "coins_per_hour": rate,
        "coins_per_paid_run": sum(run["score"] for run in paid_runs) / max(1, len(paid_runs)),
        "hours_to_unlock": [cumulative / rate if rate > 0 else float("inf") for cumulative in cumulative_prices(prices)],
        "hypermode_runs": sum(run.get("hyper", 0) > 0 for run in runs) / max(1, len(runs)),
        "hyper_taps_per_run": sum(run.get("hyper", 0) for run in runs) / max(1, len(runs)),
        "dangeroad_runs": sum(run.get("dangeroad", 0) for run in runs) / max(1, len(runs)),
    }


def cumulative_prices(prices):
    total, ladder = 0, []
    for price in prices[1:]:
        total += price
        ladder.append(total)
    return ladder


# --- drawing --------------------------------------------------------------------------------

STYLES = ["-", "--"]


def colour(index, count):
    return plt.get_cmap("viridis")(index / max(1, count - 1) * 0.9)


def png(figure):
    buffer = io.BytesIO()
    # No software stamp, no date: the picture is a function of its numbers alone.
    figure.savefig(buffer, format="png", dpi=90, metadata={"Software": None})
    plt.close(figure)
    return buffer.getvalue()


def draw_survival(results, labels, sigmas):
    figure, axes = plt.subplots(figsize=(9, 5))
    for li, label in enumerate(labels):
        for si, sigma in enumerate(sigmas):
            x, y = survival_curve(runs_of(results[(label, sigma)]))
            axes.step(x, y, where="post", color=colour(si, len(sigmas)), linestyle=STYLES[li],
                      label=f"σ {sigma} · {label}")
    axes.set_xscale("symlog", linthresh=10)
    axes.set_xlabel("seconds into the run")
    axes.set_ylabel("share of runs still on the road")
    axes.set_title("Survival: how long runs last, by skill spread σ")
    axes.grid(alpha=0.3)
    axes.legend(fontsize=7, ncol=2 if len(labels) > 1 else 1)
    return png(figure)


def draw_scores(results, labels, sigmas, leaderboards):
    figure, axes = plt.subplots(figsize=(9, 5))
    for li, label in enumerate(labels):
        thresholds = leaderboards[label]["scoreThresholds"]
        axes.plot(thresholds, leaderboards[label]["percents"], color="black", linestyle=STYLES[li], marker="o",
                  linewidth=2, label=f"the table's 'you beat N%' · {label}")
        population = [run["score"] for sigma in sigmas for run in runs_of(results[(label, sigma)])]
        axes.plot(thresholds, [100 * sum(s < t for s in population) / max(1, len(population)) for t in thresholds],
                  color="crimson", linestyle=STYLES[li], marker="s", linewidth=2,
                  label=f"bot population, all σ pooled · {label}")
        for si, sigma in enumerate(sigmas):
            scores = [run["score"] for run in runs_of(results[(label, sigma)])]
            axes.plot(thresholds, [100 * sum(s < t for s in scores) / max(1, len(scores)) for t in thresholds],
                      color=colour(si, len(sigmas)), linestyle=STYLES[li], linewidth=0.9, alpha=0.8,
                      label=f"σ {sigma} · {label}")
    axes.set_xscale("log")
    axes.set_xlabel("score threshold (data/leaderboard.json)")
    axes.set_ylabel("% of runs scoring below it")
    axes.set_title("Scores against the leaderboard table")
    axes.grid(alpha=0.3)
    axes.legend(fontsize=7, ncol=2)
    return png(figure)


def draw_taps(results, labels, sigmas):
    figure, (shares, widths) = plt.subplots(1, 2, figsize=(12, 5))
    bar = 0.8 / len(labels)
    for li, label in enumerate(labels):
        positions = [i + (li - (len(labels) - 1) / 2) * bar for i in range(len(sigmas))]
        bottom = [0.0] * len(sigmas)
        for grade, tint in (("green", "#3cb44b"), ("yellow", "#f2c12e"), ("red", "#e6194b")):
            values = []
            for sigma in sigmas:
                runs = runs_of(results[(label, sigma)])
                taps = sum(run["green"] + run["yellow"] + run["red"] for run in runs) or 1
                values.append(sum(run[grade] for run in runs) / taps)
            shares.bar(positions, values, bar * 0.95, bottom=bottom, color=tint, hatch="//" if li else None,
                       edgecolor="white", label=f"{grade} · {label}")
            bottom = [b + v for b, v in zip(bottom, values)]
        for si, sigma in enumerate(sigmas):
            by_roads = defaultdict(list)
            for run in runs_of(results[(label, sigma)]):
                by_roads[bucket(run["roads"])].append(run["width"])
            xs = sorted(by_roads)
            widths.plot(xs, [sum(by_roads[x]) / len(by_roads[x]) for x in xs], color=colour(si, len(sigmas)),
                        linestyle=STYLES[li], marker=".", label=f"σ {sigma} · {label}")
    shares.set_xticks(range(len(sigmas)), [f"σ {s}" for s in sigmas])
    shares.set_ylabel("share of graded taps")
    shares.set_title("Taps by grade")
    shares.legend(fontsize=7, loc="upper center", bbox_to_anchor=(0.5, -0.08), ncol=3)
    widths.set_xscale("symlog", linthresh=10)
    widths.set_xlabel("roads run (turns) before the fall")
    widths.set_ylabel("road width at the fall (mean)")
    widths.set_title("Road width over a run")
    widths.grid(alpha=0.3)
    widths.legend(fontsize=7, ncol=2 if len(labels) > 1 else 1)
    figure.tight_layout()
    return png(figure)


def bucket(roads):
    """Buckets of run lengths that widen as runs get rarer."""
    if roads < 10:
        return roads
    step = 10 if roads < 100 else 50 if roads < 500 else 250
    return roads // step * step


def draw_causes(summaries, labels, sigmas):
    figure, axes = plt.subplots(figsize=(9, 5))
    bar = 0.8 / len(labels)
    tints = {"early": "#4363d8", "late": "#911eb4", "edge": "#f58231", "limit": "#a9a9a9"}
    for li, label in enumerate(labels):
        positions = [i + (li - (len(labels) - 1) / 2) * bar for i in range(len(sigmas))]
        bottom = [0.0] * len(sigmas)
        for cause in CAUSES:
            values = [summaries[(label, sigma)]["causes"][cause] for sigma in sigmas]
            axes.bar(positions, values, bar * 0.95, bottom=bottom, color=tints[cause], hatch="//" if li else None,
                     edgecolor="white", label=f"{CAUSE_LABELS[cause]} · {label}")
            bottom = [b + v for b, v in zip(bottom, values)]
    axes.set_xticks(range(len(sigmas)), [f"σ {s}" for s in sigmas])
    axes.set_ylabel("share of runs")
    axes.set_title("What ends runs")
    axes.legend(fontsize=7, loc="upper center", bbox_to_anchor=(0.5, -0.08), ncol=2)
    figure.tight_layout()
    return png(figure)


def draw_economy(summaries, labels, sigmas, prices, names):
    figure, (rates, ladder) = plt.subplots(1, 2, figsize=(12, 5))
    bar = 0.8 / len(labels)
    for li, label in enumerate(labels):
        positions = [i + (li - (len(labels) - 1) / 2) * bar for i in range(len(sigmas))]
        rates.bar(positions, [summaries[(label, sigma)]["coins_per_hour"] for sigma in sigmas], bar * 0.95,
                  color="#f2a93b", hatch="//" if li else None, edgecolor="white", label=label)
        for si, sigma in enumerate(sigmas):
            hours = summaries[(label, sigma)]["hours_to_unlock"]
            ladder.plot(range(1, len(hours) + 1), hours, color=colour(si, len(sigmas)), linestyle=STYLES[li],
                        marker="o", label=f"σ {sigma} · {label}")
    rates.set_xticks(range(len(sigmas)), [f"σ {s}" for s in sigmas])
    rates.set_ylabel("coins per hour of play (quest rewards included)")
    rates.set_title("Coin income")
    rates.legend(fontsize=7)
    ladder.set_yscale("log")
    ticks = [(1 / 60, "1 min"), (10 / 60, "10 min"), (1, "1 h"), (10, "10 h"), (100, "100 h"), (1000, "1000 h")]
    low, high = ladder.get_ylim()
    shown = [(hours, text) for hours, text in ticks if low / 10 <= hours <= high * 10]
    ladder.set_yticks([hours for hours, _ in shown], [text for _, text in shown])
    ladder.minorticks_off()
    ladder.set_xticks(range(1, len(names)), [f"{n}\n{p}" for n, p in zip(names[1:], cumulative_prices(prices))],
                      fontsize=7)
    ladder.set_xlabel("character (coins for it and all before it)")
    ladder.set_ylabel("hours of play to unlock")
    ladder.set_title("The price ladder in hours of play")
    ladder.grid(alpha=0.3)
    ladder.legend(fontsize=6, ncol=2)
    figure.tight_layout()
    return png(figure)


def draw_quests(results, labels, sigmas, quests):
    keys = set()
    rates = {}
    for label in labels:
        slots_of_type = quest_slots(quests[label])
        for name, slots in slots_of_type.items():
            keys.add(slot_key(slots, name))
        for sigma in sigmas:
            completed, offered = quest_rates(results[(label, sigma)], slots_of_type)
            keys.update(offered)
            rates[(label, sigma)] = (completed, offered)
    rows = sorted(keys)
    figure, panels = plt.subplots(1, len(labels), figsize=(6.5 * len(labels) + 3, 0.36 * len(rows) + 1.8),
                                  squeeze=False)
    cmap = plt.get_cmap("RdYlGn").copy()
    cmap.set_bad("#dddddd")
    for li, label in enumerate(labels):
        axes = panels[0][li]
        grid = []
        for key in rows:
            row = []
            for sigma in sigmas:
                completed, offered = rates[(label, sigma)]
                row.append(completed[key] / offered[key] if offered[key] else float("nan"))
            grid.append(row)
        axes.imshow(grid, cmap=cmap, vmin=0, vmax=1, aspect="auto")
        for r, key in enumerate(rows):
            for c, sigma in enumerate(sigmas):
                completed, offered = rates[(label, sigma)]
                text = f"{completed[key]}/{offered[key]}" if offered[key] else "–"
                axes.text(c, r, text, ha="center", va="center", fontsize=7)
        axes.set_xticks(range(len(sigmas)), [f"σ {s}" for s in sigmas], fontsize=7)
        axes.set_yticks(range(len(rows)), [f"slot {slot} · {name}" for slot, name in rows] if li == 0 else [],
                        fontsize=7)
        axes.set_title(f"Quests completed / offered · {label}", fontsize=9)
    figure.tight_layout()
    return png(figure)


def draw_modes(summaries, labels, sigmas):
    figure, (shares, taps) = plt.subplots(1, 2, figsize=(12, 4.5))
    for li, label in enumerate(labels):
        xs = range(len(sigmas))
        shares.plot(xs, [summaries[(label, s)]["hypermode_runs"] for s in sigmas], color="#e6194b",
                    linestyle=STYLES[li], marker="o", label=f"runs with hypermode · {label}")
        shares.plot(xs, [summaries[(label, s)]["dangeroad_runs"] for s in sigmas], color="#4363d8",
                    linestyle=STYLES[li], marker="s", label=f"runs with a dangeroad · {label}")
        taps.plot(xs, [summaries[(label, s)]["hyper_taps_per_run"] for s in sigmas], color="#e6194b",
                  linestyle=STYLES[li], marker="o", label=f"hypermode turns per run · {label}")
    for axes in (shares, taps):
        axes.set_xticks(range(len(sigmas)), [f"σ {s}" for s in sigmas])
        axes.grid(alpha=0.3)
        axes.legend(fontsize=7)
    shares.set_ylim(0, 1.05)
    shares.set_ylabel("share of runs")
    shares.set_title("How often hypermode and dangeroads happen")
    taps.set_ylabel("turns")
    taps.set_title("Turns made in hypermode")
    figure.tight_layout()
    return png(figure)


# --- the page -------------------------------------------------------------------------------

def data_hashes(data_dir):
    hashes = {}
    for name in sorted(os.listdir(data_dir)):
        path = os.path.join(data_dir, name)
        if name.endswith(".json") and os.path.isfile(path):
            with open(path, "rb") as file:
                hashes[name] = hashlib.sha256(file.read()).hexdigest()[:16]
    return hashes


def key_figures_table(summaries, labels, sigmas, names):
    head = ("<tr><th>data</th><th>σ</th><th>runs</th><th>hours</th><th>median run (s)</th><th>mean run (s)</th>"
            "<th>median score</th><th>mean 'you beat N%'</th><th>green</th><th>coins/hour</th>"
            f"<th>hours to {html.escape(names[-1])}</th><th>hypermode runs</th><th>dangeroad runs</th></tr>")
    rows = []
    for label in labels:
        for sigma in sigmas:
            s = summaries[(label, sigma)]
            rows.append(
                f"<tr><td>{html.escape(label)}</td><td>{sigma}</td><td>{s['runs']}</td><td>{s['hours']:.2f}</td>"
                f"<td>{s['median_seconds']:.1f}</td><td>{s['mean_seconds']:.1f}</td><td>{s['median_score']}</td>"
                f"<td>{s['mean_claimed_percent']:.0f}%</td><td>{s['green']:.0%}</td>"
                f"<td>{s['coins_per_hour']:.0f}</td><td>{s['hours_to_unlock'][-1]:.1f}</td>"
                f"<td>{s['hypermode_runs']:.0%}</td><td>{s['dangeroad_runs']:.0%}</td></tr>")
    return f"<table>{head}{''.join(rows)}</table>"


def stuck_quests(results, labels, sigmas):
    """The quests still open when careers end, and how many runs they had been open."""
    rows = []
    for label in labels:
        open_for = defaultdict(list)
        for sigma in sigmas:
            for career in results[(label, sigma)]:
                for slot, name, runs in career["open"]:
                    open_for[(slot + 1, name)].append(runs)
        for (slot, name), runs in sorted(open_for.items()):
            rows.append(f"<tr><td>{html.escape(label)}</td><td>{slot}</td><td>{html.escape(name)}</td>"
                        f"<td>{len(runs)}</td><td>{sum(runs) / len(runs):.1f}</td></tr>")
    return ("<table><tr><th>data</th><th>slot</th><th>quest</th><th>careers ending with it open</th>"
            f"<th>mean runs open</th></tr>{''.join(rows)}</table>")


def main():
    args = parse_arguments()
    sigmas = [float(s) for s in args.sigmas.split(",") if s.strip()]
    data_sets = [("data", args.data)]
    if args.against:
        data_sets.append(("against", args.against))
    labels = [label for label, _ in data_sets]
    leaderboards = {label: read_json(os.path.join(d, "leaderboard.json"), None) for label, d in data_sets}
    characters = {label: read_json(os.path.join(d, "characters.json"), None) for label, d in data_sets}
    quests = {label: read_json(os.path.join(d, "quests.json"), None) for label, d in data_sets}
    for label, d in data_sets:
        for name, value in (("leaderboard.json", leaderboards[label]), ("characters.json", characters[label]),
                            ("quests.json", quests[label])):
            if value is None:
                sys.exit(f"balance report: {os.path.join(d, name)} is missing or not JSON")

    results = play_grid(args, data_sets, sigmas)
    prices = {label: [c["price"] for c in characters[label]["characters"]] for label in labels}
    names = [c["name"] for c in characters["data"]["characters"]]
    summaries = {(label, sigma): summarise(results[(label, sigma)], leaderboards[label], prices[label])
                 for label in labels for sigma in sigmas}
    for label in labels:
        slots_of_type = quest_slots(quests[label])
        for sigma in sigmas:
            completed, offered = quest_rates(results[(label, sigma)], slots_of_type)
            summaries[(label, sigma)]["quests"] = {f"slot {slot} {name}": [completed[(slot, name)], offered[(slot, name)]]
                                                  for slot, name in sorted(offered)}

    figures = [
        ("survival", "Survival curves of run length",
         "The share of runs still on the road t seconds in (a run's frames over 60). Runs that reach the "
         "bot's limit end there, so the curves of the steadiest spreads drop at once at the limit.",
         draw_survival(results, labels, sigmas)),
        ("scores", "Scores against the leaderboard table",
         "Black: the share of players the post-game screen says a score at each threshold beats. Where the "
         "coloured curve of a population lies below the black one, the screen flatters that population.",
         draw_scores(results, labels, sigmas, leaderboards)),
        ("taps", "Taps by grade and the road's width",
         "Left: graded turns by grade. Right: the road's width when the runner fell, against how many roads "
         "the run lasted: how far a run has worn the road down by then.",
         draw_taps(results, labels, sigmas)),
        ("causes", "What ends runs",
         "Early: the tap came before the runner was over the corner and turned it off the road. Late: it ran "
         "on past the corner before the tap. Edge: it slid off the side of a road cut narrow.",
         draw_causes(summaries, labels, sigmas)),
        ("economy", "Coins per hour and the price ladder",
         "Coins are the balance at a career's end (the bot buys nothing; quest rewards included, the three "
         "unpaid tutorial runs counted as play) over the hours spent in runs; the ladder is the cumulative "
         "price of each character in sale order over that rate.",
         draw_economy(summaries, labels, sigmas, prices["data"], names)),
        ("quests", "Quest completion by slot and type",
         "Completed over offered (completed, or still open when the career ended) per type and the slots "
         "that hold it; grey: never offered. A red row is a quest that holds its slot for the rest of a career.",
         draw_quests(results, labels, sigmas, quests)),
        ("modes", "Hypermode and dangeroads",
         "The share of runs with at least one turn in hypermode, and with the road cut below the dangeroad "
         "threshold; right, the turns made in hypermode per run.",
         draw_modes(summaries, labels, sigmas)),
    ]

    out = args.out or tempfile.mkdtemp(prefix="cornerline-balance-report-")
    os.makedirs(out, exist_ok=True)
    total_hours = sum(s["hours"] for s in summaries.values())
    provenance = "".join(
        f"<tr><td>{html.escape(label)}</td><td>{html.escape(os.path.abspath(d))}</td><td class=\"hashes\">"
        + "<br>".join(f"{html.escape(n)} <code>{h}</code>" for n, h in data_hashes(d).items()) + "</td></tr>"
        for label, d in data_sets)
    sections = "".join(
        f'<h2 id="{key}">{html.escape(title)}</h2><p>{html.escape(caption)}</p><img alt="{key}" '
        f'src="data:image/png;base64,{base64.b64encode(picture).decode()}">'
        for key, title, caption, picture in figures)
    page = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Cornerline balance report</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1150px}}table{{border-collapse:collapse;font-size:13px;margin:1em 0}}
td,th{{border:1px solid #ccc;padding:2px 6px;text-align:right}}td.hashes{{text-align:left}}img{{max-width:100%;display:block}}</style></head><body>
<h1>Cornerline balance report</h1>
<p>Commit {html.escape(args.commit)}. Grid: σ {", ".join(str(s) for s in sigmas)}; seeds 1–{args.seeds};
{args.runs} runs per seed from a fresh save (one bot player's career); runs end at the bot's limit of
{args.max_run_seconds:g} s. {total_hours:.1f} simulated hours of runs in all.
Line styles: solid is <b>data</b>{", dashed (and hatched bars) is <b>against</b>" if args.against else ""}.</p>
<table><tr><th>data</th><th>folder</th><th>sha-256 (first 16) of each file</th></tr>{provenance}</table>
<h2>Key figures</h2>{key_figures_table(summaries, labels, sigmas, names)}
{sections}
<h2>Quests still open when careers end</h2>{stuck_quests(results, labels, sigmas)}
</body></html>
"""
    for key, _, _, picture in figures:
        with open(os.path.join(out, f"{key}.png"), "wb") as file:
            file.write(picture)
    with open(os.path.join(out, "numbers.json"), "w", encoding="utf-8") as file:
        json.dump({f"{label} {sigma}": summaries[(label, sigma)] for label, sigma in sorted(summaries)}, file,
                  indent=1, sort_keys=True)
    with open(os.path.join(out, "report.html"), "w", encoding="utf-8") as file:
        file.write(page)
    print(os.path.join(out, "report.html"))
    sys.stderr.write(f"balance report: {total_hours:.1f} simulated hours; report in {out}\n")


if __name__ == "__main__":
    main()
