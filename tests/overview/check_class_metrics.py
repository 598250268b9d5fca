#!/usr/bin/env python3
"""Runs reportgen on a copy of the bundled digits example and on experiments
generated at random, and checks classes.csv, the figures at the end of
runs.csv and architectures.csv, the per-class tables of the overview and the
line under each rates table against a computation made here:

  * for the example, from the simulator's own confusion matrix of every
    result file (analyze/wta_confusion.txt, its "unknown" column the patterns
    without a winner), with a names file added for the class names;
  * for the generated experiments, from every block's true and predicted
    class, known before any file was written (check_generated.py).

Per class: support, predicted, correct, precision and recall with their
Wilson intervals, F1 = 2 correct / (support + predicted). A pattern without
a winner is in its class's support and no prediction; a class never
predicted has no precision (empty), one without patterns no recall, one with
neither no F1. Macro and weighted averages over the classes with patterns or
predictions, an undefined figure counting as 0; Cohen's kappa with
"no winner" an output category of its own, worked out with fractions.

Where scikit-learn imports, every figure is also compared with
precision_recall_fscore_support (zero_division=0) and cohen_kappa_score on
the same patterns; without it that part is skipped and said so.

usage: check_class_metrics.py --program REPORTGEN --example DIR [--emulator CMD]
                              [--seeds N]
"""
import argparse
import html
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import warnings
from fractions import Fraction

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_example import FIGURES, parse_files, read_csv, wilson  # noqa: E402
from check_generated import KINDS, URL, counted, generate  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from debian_python import run_again_under_debian_python  # noqa: E402

try:
    from sklearn.metrics import cohen_kappa_score, precision_recall_fscore_support
except ImportError:  # the check stands without it
    precision_recall_fscore_support = None
    run_again_under_debian_python("sklearn.metrics", "SNNS_SKLEARN_TRIED")

CLASSES_HEADER = ["architecture", "kind", "class", "class_name", "support", "predicted", "correct",
                  "precision", "precision_low", "precision_high", "recall", "recall_low",
                  "recall_high", "f1"]
RUNS_HEADER = ["architecture", "kind", "run", "patterns", "wrong", "no_winner", "error_rate"]
ARCHS_HEADER = ["architecture", "kind", "patterns", "wrong", "error_rate", "ci95_low", "ci95_high",
                "runs_with_patterns", "mean_run_error_rate", "sd_run_error_rate", "best"]


def share(part, whole):
    return part / whole if whole else None


def scores(pairs, n):
    """pairs: {(target, output or None): count} of some result files with n
    classes. Returns the per-class and the whole-table figures."""
    support, predicted, correct = [0] * n, [0] * n, [0] * n
    for (t, o), count in pairs.items():
        support[t] += count
        if o is not None:
            predicted[o] += count
            if o == t:
                correct[t] += count
    classes = []
    for k in range(n):
        classes.append({
            "support": support[k], "predicted": predicted[k], "correct": correct[k],
            "precision": share(correct[k], predicted[k]),
            "precision_ci": wilson(correct[k], predicted[k]) if predicted[k] else (None, None),
            "recall": share(correct[k], support[k]),
            "recall_ci": wilson(correct[k], support[k]) if support[k] else (None, None),
            "f1": share(2 * correct[k], support[k] + predicted[k]),
        })
    total = sum(support)
    table = {"patterns": total, "correct": sum(correct)}
    if not total:
        table.update({f: None for f in FIGURES})
        table["accuracy_ci"] = (None, None)
        return classes, table
    labels = [c for c in classes if c["support"] or c["predicted"]]

    def mean(field, weighted):
        if weighted:
            return sum(c["support"] * (c[field] or 0) for c in labels) / total
        return sum(c[field] or 0 for c in labels) / len(labels)

    # Kappa over the categories of target and output, "no winner" among
    # them: p_o the share on the diagonal, p_e the chance agreement of the
    # two marginal distributions.
    true_share, pred_share = {}, {}
    for (t, o), count in pairs.items():
        true_share[t] = true_share.get(t, 0) + Fraction(count, total)
        pred_share[o] = pred_share.get(o, 0) + Fraction(count, total)
    p_o = Fraction(sum(correct), total)
    p_e = sum(true_share.get(k, 0) * pred_share[k] for k in pred_share)
    table.update({
        "accuracy": sum(correct) / total,
        "accuracy_ci": wilson(sum(correct), total),
        "macro_precision": mean("precision", False), "macro_recall": mean("recall", False),
        "macro_f1": mean("f1", False), "weighted_f1": mean("f1", True),
        "weighted_precision": mean("precision", True),
        "cohen_kappa": float((p_o - p_e) / (1 - p_e)) if p_e != 1 else None,
    })
    return classes, table


def spread(values):
    """(mean, sample sd, count) over the defined values."""
    values = [v for v in values if v is not None]
    if not values:
        return None, None, 0
    m = sum(values) / len(values)
    if len(values) < 2:
        return m, None, len(values)
    return m, (sum((v - m) ** 2 for v in values) / (len(values) - 1)) ** 0.5, len(values)


def expectations(files, n, archs, kinds, runs):
    """files: {(arch, kind, run): pairs}. What the CSV files and the page
    must say."""
    want = {"classes": {}, "archs": {}, "runs": {}, "spread": {}}
    for a in archs:
        for k in kinds:
            pooled = {}
            per_run = []
            for r in runs:
                pairs = files.get((a, k, r), {})
                for key, count in pairs.items():
                    pooled[key] = pooled.get(key, 0) + count
                _, table = scores(pairs, n)
                want["runs"][(a, k, r)] = table
                if table["patterns"]:
                    per_run.append(table)
            classes, table = scores(pooled, n)
            want["archs"][(a, k)] = table
            for c, figures in enumerate(classes):
                want["classes"][(a, k, c)] = figures
            want["spread"][(a, k)] = (len(per_run), [spread([t[f] for t in per_run]) for f in
                                                     ("accuracy", "macro_f1", "cohen_kappa")])
    return want


def close(got, want):
    if want is None:
        return got == ""
    return got != "" and abs(float(got) - want) <= 1e-12 * max(1.0, abs(want))


def check_csv(html_dir, want, names, problems, label):
    rows = read_csv(os.path.join(html_dir, "classes.csv"), CLASSES_HEADER, problems)
    got = {(int(r["architecture"]), r["kind"], int(r["class"])): r for r in rows}
    if len(got) != len(rows) or set(got) != set(want["classes"]):
        problems.append("%s classes.csv rows %r, want %r"
                        % (label, sorted(got)[:6], sorted(want["classes"])[:6]))
    for key in set(got) & set(want["classes"]):
        r, w = got[key], want["classes"][key]
        name = names[key[2]] if key[2] < len(names) else ""
        if ((int(r["support"]), int(r["predicted"]), int(r["correct"]), r["class_name"])
                != (w["support"], w["predicted"], w["correct"], name)
                or not all(close(r[f], w[f]) for f in ("precision", "recall", "f1"))
                or not close(r["precision_low"], w["precision_ci"][0])
                or not close(r["precision_high"], w["precision_ci"][1])
                or not close(r["recall_low"], w["recall_ci"][0])
                or not close(r["recall_high"], w["recall_ci"][1])):
            problems.append("%s classes.csv %r: %r, want %r" % (label, key, r, w))

    for path, header, key_of, table in (
            ("runs.csv", RUNS_HEADER,
             lambda r: (int(r["architecture"]), r["kind"], int(r["run"])), want["runs"]),
            ("architectures.csv", ARCHS_HEADER,
             lambda r: (int(r["architecture"]), r["kind"]), want["archs"])):
        rows = read_csv(os.path.join(html_dir, path), header + FIGURES, problems)
        got = {key_of(r): r for r in rows}
        if set(got) != set(table):
            problems.append("%s %s rows %r, want %r" % (label, path, sorted(got), sorted(table)))
        for key in set(got) & set(table):
            bad = [f for f in FIGURES if not close(got[key][f], table[key][f])]
            if bad:
                problems.append("%s %s %r: %r, want %r" % (
                    label, path, key, {f: got[key][f] for f in bad}, {f: table[key][f] for f in bad}))


def near(text, value, decimals):
    """A figure as the page prints it against the value computed here."""
    if value is None:
        return text == "n/a"
    return text != "n/a" and abs(float(text) - value) <= 0.5 * 10 ** -decimals + 1e-9


def cells_of(row):
    return [html.unescape(re.sub(r"<[^>]+>", "", c)).strip()
            for c in re.findall(r"<td[^>]*>(.*?)</td>", row, re.S)]


def check_page(html_dir, want, names, archs, kinds, problems, label):
    with open(os.path.join(html_dir, "index.html"), encoding="utf-8") as f:
        page = f.read()
    for k in kinds:
        # The per-class table: a row per class with patterns or predictions
        # for some architecture, a group of three cells per architecture.
        m = re.search(r'<table class="sortable" id="classes-%s">(.*?)</table>' % k, page, re.S)
        shown = [c for c in range(len(names)) if any(
            want["classes"][(a, k, c)]["support"] + want["classes"][(a, k, c)]["predicted"]
            for a in archs)]
        if not m:
            if shown:
                problems.append("%s no per-class table for %s" % (label, k))
            continue
        table = m.group(1)
        heads = re.findall(r">Architecture (\d+)</td>", table)
        if heads != [str(a) for a in archs]:
            problems.append("%s %s table architectures %r" % (label, k, heads))
        rows = re.findall(r"<tr><td class=\"name\"[^>]*data-value=\"(\d+)\">.*?</tr>", table, re.S)
        if [int(r) for r in rows] != shown:
            problems.append("%s %s table classes %r, want %r" % (label, k, rows, shown))
        for row in re.finditer(r"<tr><td class=\"name\"[^>]*data-value=\"(\d+)\">.*?</tr>", table,
                               re.S):
            c = int(row.group(1))
            cells = cells_of(row.group(0))
            want_label = "%d %s" % (c, names[c]) if names[c] else "class %d" % c
            supports = [want["classes"][(a, k, c)]["support"] for a in archs]
            want_support = (str(supports[0]) if min(supports) == max(supports)
                            else "%d\u2013%d" % (min(supports), max(supports)))
            if cells[:2] != [want_label, want_support]:
                problems.append("%s %s class %d cells %r, want %r"
                                % (label, k, c, cells[:2], [want_label, want_support]))
            for i, a in enumerate(archs):
                w = want["classes"][(a, k, c)]
                got = cells[2 + 3 * i:5 + 3 * i]
                if len(got) != 3 or not all(near(g, w[f], 3) for g, f in
                                            zip(got, ("precision", "recall", "f1"))):
                    problems.append("%s %s class %d architecture %d: %r, want %r" % (
                        label, k, c, a, got, [w["precision"], w["recall"], w["f1"]]))
        # The line under the rates table.
        section = page.split('<h3 id="kind-%s">' % k)[1].split("<h3 ")[0]
        line = re.search(r'<p class="agreement">(.*?)</p>', section, re.S)
        if not line:
            problems.append("%s %s: no line under the rates table" % (label, k))
            continue
        parts = [html.unescape(re.sub(r"<(?!br)[^>]+>", "", p))
                 for p in line.group(1).split("<br>")]
        if len(parts) != len(archs):
            problems.append("%s %s line: %r" % (label, k, parts))
            continue
        for a, text in zip(archs, parts):
            t = want["archs"][(a, k)]
            if not t["patterns"]:
                if text != "Architecture %d: no patterns" % a:
                    problems.append("%s %s line %r" % (label, k, text))
                continue
            m = re.match(r"Architecture (\d+): accuracy (\S+) % \((\S+)\u2013(\S+)\), macro F1 (\S+), "
                         r"\u03ba (\S+)(?: \(mean \u00b1 sd over (\d+) runs: (\S+) \u00b1 (\S+) %, "
                         r"(\S+) \u00b1 (\S+), (\S+) \u00b1 (\S+)\))?$", text)
            runs, spreads = want["spread"][(a, k)]
            ok = m and int(m.group(1)) == a
            if ok:
                g = m.groups()
                ok = (near(g[1], 100 * t["accuracy"], 2) and near(g[2], 100 * t["accuracy_ci"][0], 2)
                      and near(g[3], 100 * t["accuracy_ci"][1], 2) and near(g[4], t["macro_f1"], 3)
                      and near(g[5], t["cohen_kappa"], 3))
                if runs > 1:
                    scale = [100, 1, 1]
                    ok = ok and g[6] == str(runs) and all(
                        near(g[7 + 2 * i], s[0] and s[0] * scale[i], 3 - (i == 0))
                        and near(g[8 + 2 * i], s[1] and s[1] * scale[i], 3 - (i == 0))
                        for i, s in enumerate(spreads))
                else:
                    ok = ok and g[6] is None
            if not ok:
                problems.append("%s %s line %r; want %r %r" % (label, k, text, t, spreads))


def with_sklearn(files, n, want, archs, kinds, runs, problems, label):
    """The same figures from scikit-learn, on the patterns themselves."""
    for a in archs:
        for k in kinds:
            y_true, y_pred = [], []
            for r in runs:
                for (t, o), count in files.get((a, k, r), {}).items():
                    y_true += [t] * count
                    y_pred += [-1 if o is None else o] * count
            if not y_true:
                continue
            with warnings.catch_warnings():
                warnings.simplefilter("ignore")
                p, rc, f, s = precision_recall_fscore_support(y_true, y_pred, labels=list(range(n)),
                                                              zero_division=0)
                present = sorted({t for t in y_true} | {o for o in y_pred if o >= 0})
                averages = {avg: precision_recall_fscore_support(
                    y_true, y_pred, labels=present, average=avg, zero_division=0)
                    for avg in ("macro", "weighted")}
                kappa = cohen_kappa_score(y_true, y_pred)
            for c in range(n):
                w = want["classes"][(a, k, c)]
                mine = [w["precision"] or 0, w["recall"] or 0, w["f1"] or 0, w["support"]]
                if any(abs(x - y) > 1e-12 for x, y in zip(mine, [p[c], rc[c], f[c], s[c]])):
                    problems.append("%s scikit-learn %r class %d: %r, here %r"
                                    % (label, (a, k), c, [p[c], rc[c], f[c], s[c]], mine))
            t = want["archs"][(a, k)]
            theirs = {"macro_precision": averages["macro"][0], "macro_recall": averages["macro"][1],
                      "macro_f1": averages["macro"][2], "weighted_f1": averages["weighted"][2],
                      "weighted_precision": averages["weighted"][0],
                      "accuracy": averages["weighted"][1],
                      "cohen_kappa": None if kappa != kappa else kappa}
            for field, value in theirs.items():
                if (value is None) != (t[field] is None) or (
                        value is not None and abs(value - t[field]) > 1e-9):
                    problems.append("%s scikit-learn %r %s: %r, here %r"
                                    % (label, (a, k), field, value, t[field]))


def run_report(program, emulator, work, args, problems, label):
    cmd = [c for c in emulator.split(";") if c] + [os.path.abspath(program)] + args
    run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if run.returncode != 0:
        problems.append("%s: status %d, %r" % (label, run.returncode, run.stderr[:300]))
        return False
    return True


def check_example(opts, scratch, problems):
    work = os.path.join(scratch, "digits")
    for part in ("pat", "res"):
        shutil.copytree(os.path.join(opts.example, part), os.path.join(work, part))
    # Names for some classes, one with a comma that CSV has to quote.
    names = ["zero", "", "two, or 2", "", "four", "", "", "", "", "nine"]
    with open(os.path.join(work, "pat", "classes.txt"), "wb") as f:
        f.write("\n".join(names).encode("utf-8") + b"\n")
    label = "example"
    if not run_report(opts.program, opts.emulator, work,
                      ["3", "3", "5", "imgs", "20", "1", "1", "1"], problems, label):
        return
    archs, kinds, runs = [3, 4, 5], ["train", "test", "vali"], [1, 2, 3]
    files = {}
    for key, (_, _, matrix) in parse_files(
            os.path.join(opts.example, "analyze", "wta_confusion.txt")).items():
        files[key] = {(i, j if j < 10 else None): count
                      for i, row in enumerate(matrix) for j, count in enumerate(row) if count}
    want = expectations(files, 10, archs, kinds, runs)
    html_dir = os.path.join(work, "html")
    check_csv(html_dir, want, names, problems, label)
    check_page(html_dir, want, names, archs, kinds, problems, label)
    if precision_recall_fscore_support:
        with_sklearn(files, 10, want, archs, kinds, runs, problems, label)


def check_generated(opts, scratch, problems):
    for seed in range(1, opts.seeds + 1):
        rng = random.Random(seed)
        work = os.path.join(scratch, "seed%d" % seed)
        exp = generate(rng, work)
        archs = list(range(exp["first"], exp["last"] + 1))
        kinds = [k for k, f in zip(KINDS, exp["flags"]) if f]
        runs = list(range(1, exp["runs"] + 1))
        n = exp["classes"]  # the output units of train0.pat
        args = [str(exp["runs"]), str(exp["first"]), str(exp["last"]), URL, "All"] + \
            [str(f) for f in exp["flags"]]
        label = "seed %d (reportgen %s)" % (seed, " ".join(args))
        if not run_report(opts.program, opts.emulator, work, args, problems, label):
            continue
        files = {}
        for (a, k, r), blocks in exp["files"].items():
            pairs = {}
            # Blocks of the generator: number, image, target, output, value.
            for block in counted(blocks):
                t, o = block[2], block[3]
                key = (t, o if o >= 0 else None)
                pairs[key] = pairs.get(key, 0) + 1
            files[(a, k, r)] = pairs
        want = expectations(files, n, archs, kinds, runs)
        names = exp["names"]  # from the pat/classes.txt it wrote, "" where none
        html_dir = os.path.join(work, "html")
        check_csv(html_dir, want, names, problems, label)
        check_page(html_dir, want, names, archs, kinds, problems, label)
        if precision_recall_fscore_support:
            with_sklearn(files, n, want, archs, kinds, runs, problems, label)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--seeds", type=int, default=12)
    opts = ap.parse_args()

    problems = []
    scratch = tempfile.mkdtemp(prefix="class-metrics-")
    check_example(opts, scratch, problems)
    check_generated(opts, scratch, problems)
    for p in problems[:40]:
        print(p)
    print("scikit-learn: %s" % ("compared" if precision_recall_fscore_support
                                else "not installed, comparison skipped"))
    print("example and %d seeds, %d problems" % (opts.seeds, len(problems)))
    if not problems:
        shutil.rmtree(scratch)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
