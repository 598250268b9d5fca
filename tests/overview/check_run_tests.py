#!/usr/bin/env python3
"""Runs reportgen on a copy of the bundled digits example and on experiments
generated at random, and checks the comparisons over the runs against a
computation made here from the result and pattern files alone:

  * comparisons.csv from runs_paired on: per kind every other architecture
    with blocks against the best (the lowest pooled error rate), over the
    runs in which both have blocks; d = its error rate minus the best's per
    run; n_test/n_train the mean over those runs of the patterns the kind's
    pattern file and the run's train<r>.pat count in their headers (runs
    where either is missing or the training file counts none left out); the
    corrected resampled t-test, Holm over the kind's p-values, the Bayesian
    correlated t-test's three probabilities and the rope;
  * ranks.csv: per kind the architectures with blocks, ranked within each
    run in which all of them have blocks (ties averaged), their mean ranks,
    Friedman's chi^2 (Demsar's formula, no tie correction), Iman and
    Davenport's F with its p, Nemenyi's critical difference at 0.05;
  * the overview: the verdict over the runs beside McNemar's in the
    comparison table, the bars of the critical-difference diagram, the lines
    of the per-run chart.

Student's t comes from its finite series for whole degrees of freedom
(Abramowitz and Stegun 26.7.3 and 26.7.4), Fisher's F from the beta integral
by Simpson's rule after u = sin^2(phi), the studentized range beyond
Demsar's table from the integral over the smallest of the values, by
bisection. Some experiments lose a training file, or its count line, or have
twelve architectures (q computed, not from the table). Where Debian's
python3-scipy imports, the p-values and probabilities are compared with
scipy.stats.t, chi^2 with scipy.stats.friedmanchisquare where no run has
ties, F's p with scipy.stats.f and q with scipy.stats.studentized_range as
well; without it that part is skipped and said so.

usage: check_run_tests.py --program REPORTGEN --example DIR [--emulator CMD]
                          [--seeds N]
"""
import argparse
import html
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_example import COMPARISONS, RUN_TESTS, holm, read_csv, result_blocks  # noqa: E402
from check_generated import KINDS, URL, counted, generate, pattern_file, result_file, write  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from debian_python import run_again_under_debian_python  # noqa: E402

try:
    import scipy.stats as scipy_stats
except ImportError:  # the check stands without it
    scipy_stats = None
    run_again_under_debian_python("scipy.stats", "SNNS_SCIPY_TRIED")

RANKS = ["kind", "architecture", "mean_rank", "friedman_chi2", "iman_davenport_f", "p_value",
         "critical_difference"]
ROPE = 0.01  # the default: 1 percentage point
# Demsar (2006), table 5(a): q_0.05 of the Nemenyi test for k = 2 .. 10.
DEMSAR_Q = {2: 1.960, 3: 2.343, 4: 2.569, 5: 2.728, 6: 2.850, 7: 2.949, 8: 3.031, 9: 3.102,
            10: 3.164}


# ---- the distributions, each another way than the program's ----

def t_both_tails(t, df):
    """P(|T| >= |t|) for whole df: 1 - A(t|df), A by Abramowitz and Stegun
    26.7.3 (df odd) and 26.7.4 (df even)."""
    if math.isinf(t):
        return 0.0
    theta = math.atan(abs(t) / math.sqrt(df))
    s, c2 = math.sin(theta), math.cos(theta) ** 2
    if df % 2 == 1:
        series, term = 0.0, math.cos(theta)
        for j in range(1, (df - 1) // 2 + 1):
            series += term
            term *= c2 * (2 * j) / (2 * j + 1)
        inside = 2 / math.pi * (theta + s * series)
    else:
        series, term = 0.0, 1.0
        for j in range(1, df // 2 + 1):
            series += term
            term *= c2 * (2 * j - 1) / (2 * j)
        inside = s * series
    return max(0.0, 1 - inside)


def t_lower(t, df):
    """P(T <= t)."""
    beyond = t_both_tails(t, df) / 2
    return 1 - beyond if t >= 0 else beyond


def f_upper(f, d1, d2):
    """P(F > f) = I_x(d2/2, d1/2), x = d2 / (d2 + d1 f): the beta integral
    with u = sin^2(phi), whose integrand 2 sin^(2a-1) cos^(2b-1) has no
    singularity, by Simpson's rule."""
    if math.isinf(f):
        return 0.0
    a, b = d2 / 2, d1 / 2
    end = math.asin(math.sqrt(d2 / (d2 + d1 * f)))
    log_beta = math.lgamma(a) + math.lgamma(b) - math.lgamma(a + b)

    def g(phi):
        s, c = math.sin(phi), math.cos(phi)
        if (s == 0 and a > 0.5) or (c == 0 and b > 0.5):
            return 0.0
        return math.exp((2 * a - 1) * (math.log(s) if a != 0.5 else 0)
                        + (2 * b - 1) * (math.log(c) if b != 0.5 else 0) - log_beta)
    n = 20000
    h = end / n
    total = g(0) + g(end) + sum((4 if i % 2 else 2) * g(i * h) for i in range(1, n))
    return 2 * total * h / 3


def range_cdf(q, k):
    """P(range of k standard normals <= q): k * integral of phi(z)
    (Phi(z + q) - Phi(z))^(k - 1), z the smallest, trapezoids of 0.002."""
    h, total, z = 0.002, 0.0, -12.0
    while z <= 9:
        between = 0.5 * math.erfc(-(z + q) / math.sqrt(2)) - 0.5 * math.erfc(-z / math.sqrt(2))
        total += math.exp(-z * z / 2) / math.sqrt(2 * math.pi) * between ** (k - 1)
        z += h
    return k * total * h


def nemenyi_q(k):
    if k in DEMSAR_Q:
        return DEMSAR_Q[k]
    low, high = 0.0, 10.0
    for _ in range(50):
        mid = (low + high) / 2
        low, high = (mid, high) if range_cdf(mid, k) < 0.95 else (low, mid)
    return (low + high) / 2 / math.sqrt(2)


# ---- the figures ----

def average_ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    ranks, i = [0.0] * len(values), 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for m in range(i, j + 1):
            ranks[order[m]] = (i + 1 + j + 1) / 2
        i = j + 1
    return ranks


def corrected(diffs, ratio, rope=ROPE):
    """(mean, t, p, p_worse, p_rope, p_better) with None for what there is
    not; the state as the overview names it."""
    j = len(diffs)
    if j == 0:
        return None, None, None, None, None, None, "none"
    mean = sum(diffs) / j
    if j < 2:
        return mean, None, None, None, None, None, "one"
    var = sum((d - mean) * (d - mean) for d in diffs) / (j - 1)
    if ratio is None:
        return mean, None, None, None, None, None, "ratio"
    if var == 0:
        worse, better = float(mean > rope), float(mean < -rope)
        return (mean, None, 1.0 if mean == 0 else None, worse, 1 - worse - better, better,
                "tested" if mean == 0 else "constant")
    scale = math.sqrt((1 / j + ratio) * var)
    t = mean / scale
    worse = 1 - t_lower((rope - mean) / scale, j - 1)
    better = t_lower((-rope - mean) / scale, j - 1)
    return mean, t, t_both_tails(t, j - 1), worse, 1 - worse - better, better, "tested"


def groups_of(ranks, cd):
    """The bars of the diagram: maximal stretches of the sorted ranks less
    than cd apart, of two or more."""
    found = []
    for i in range(len(ranks)):
        j = i
        while j + 1 < len(ranks) and ranks[j + 1] - ranks[i] < cd:
            j += 1
        if j > i and (not found or j > found[-1][1]):
            found.append((i, j))
    return found


def header_count(path):
    """The count after "No. of patterns : " of the header, before the first
    line that begins with '#' or a number; None without one."""
    try:
        lines = open(path, encoding="latin-1").read(65536).splitlines()
    except OSError:
        return None
    for line in lines:
        if "No. of patterns : " in line:
            m = re.match(r"\s*([+-]?\d*)", line.split("No. of patterns : ", 1)[1])
            value = int(m.group(1)) if m.group(1) not in ("", "+", "-") else 0
            return value if value >= 0 else None
        stripped = line.lstrip(" \t")
        if stripped and (stripped[0] in "#+-." or stripped[0].isdigit()):
            return None
    return None


def expectations(rates, counts, archs, kinds, runs):
    """rates {(a, k, r): (blocks, wrong)}; counts {(kind or 'train', r):
    patterns or None}. Returns the rows of comparisons.csv (its new columns)
    and ranks.csv, the verdicts and the diagram's bars."""
    want = {"comparisons": {}, "ranks": {}, "verdicts": {}, "bars": {}, "runs": {}, "points": {}}

    def rate(a, k, r):
        blocks, wrong = rates.get((a, k, r), (0, 0))
        return wrong / blocks if blocks else None

    for k in kinds:
        pooled = {}
        for a in archs:
            blocks = sum(rates.get((a, k, r), (0, 0))[0] for r in runs)
            wrong = sum(rates.get((a, k, r), (0, 0))[1] for r in runs)
            if blocks:
                pooled[a] = wrong / blocks
        if not pooled:
            continue
        best = min(pooled, key=lambda a: (pooled[a], a))
        rows = {}
        for a in [a for a in archs if a in pooled and a != best]:
            paired = [r for r in runs if rate(a, k, r) is not None and rate(best, k, r) is not None]
            diffs = [rate(a, k, r) - rate(best, k, r) for r in paired]
            ratios = [counts[(k, r)] / counts[("train", r)] for r in paired
                      if counts[(k, r)] is not None and counts[("train", r)]]
            ratio = sum(ratios) / len(ratios) if ratios else None
            rows[a] = [len(paired)] + list(corrected(diffs, ratio))
        tested = [a for a in rows if rows[a][3] is not None]
        for a, p_holm in zip(tested, holm([rows[a][3] for a in tested])):
            rows[a].append(p_holm)
        for a, row in rows.items():
            p_holm = row[8] if len(row) > 8 else None
            mean = row[1]
            if p_holm is None:
                verdict = {"none": "no test: no run in which both have patterns",
                           "one": "no test: one paired run",
                           "ratio": "no test: no paired run has both pattern counts",
                           "constant": "no test: every run differs by the same amount (s\u00b2 = 0)"
                           }[row[7]]
            elif p_holm < 0.05 and mean > 0:
                verdict = "worse than the best"
            elif p_holm < 0.05 and mean < 0:
                verdict = "better than the best over the runs"
            else:
                verdict = "not distinguishable from the best at 5 %"
            want["verdicts"][(k, a)] = verdict
            # runs_paired, mean_difference, corrected_t, corrected_p,
            # corrected_p_holm, p_worse, p_rope, p_better, rope
            want["comparisons"][(k, a)] = [row[0], row[1], row[2], row[3], p_holm, row[4], row[5],
                                           row[6], ROPE]
        ranked = [a for a in archs if a in pooled]
        want["points"][k] = {r: sum(1 for a in ranked if rate(a, k, r) is not None) for r in runs}
        full = [r for r in runs if all(rate(a, k, r) is not None for a in ranked)]
        want["runs"][k] = full
        table = [average_ranks([rate(a, k, r) for a in ranked]) for r in full]
        n, kk = len(full), len(ranked)
        means = [sum(row[i] for row in table) / n if n else None for i in range(kk)]
        chi = f = p = cd = None
        if kk >= 3 and n >= 2:
            chi = 12 * n / (kk * (kk + 1)) * (sum(m * m for m in means) - kk * (kk + 1) ** 2 / 4)
            alike = all(row == table[0] for row in table) and all(x == int(x) for x in table[0])
            f = math.inf if alike else (n - 1) * chi / (n * (kk - 1) - chi)
            p = f_upper(f, kk - 1, (kk - 1) * (n - 1))
            cd = nemenyi_q(kk) * math.sqrt(kk * (kk + 1) / (6 * n))
            order = sorted(range(kk), key=lambda i: means[i])
            bars = groups_of([means[i] for i in order], cd)
            want["bars"][k] = [" ".join(str(ranked[order[i]]) for i in range(g[0], g[1] + 1))
                               for g in bars]
        for i, a in enumerate(ranked):
            want["ranks"][(k, a)] = [means[i], chi, f, p, cd]
        want.setdefault("tables", {})[k] = (ranked, table)
    return want


def near(got, want, relative=1e-9):
    if want is None or got is None:
        return got is None and want is None
    if math.isinf(want) or math.isinf(got):
        return got == want
    return abs(got - want) <= relative * abs(want) + 1e-13


def number(text):
    return float(text) if text != "" else None


def check_csv(html_dir, want, problems, label):
    rows = read_csv(os.path.join(html_dir, "comparisons.csv"), COMPARISONS + RUN_TESTS, problems)
    got = {(r["kind"], int(r["architecture"])): r for r in rows}
    if set(got) != set(want["comparisons"]):
        problems.append("%s comparisons.csv rows %r, want %r"
                        % (label, sorted(got), sorted(want["comparisons"])))
    for key in set(got) & set(want["comparisons"]):
        r, w = got[key], want["comparisons"][key]
        values = [number(r[c]) for c in RUN_TESTS[1:]]
        # The program's incomplete beta and these series agree to about
        # 1e-12; its posterior shares are formed from the small tails.
        if int(r["runs_paired"]) != w[0] or not all(
                near(g, e, 1e-7) for g, e in zip(values, w[1:])):
            problems.append("%s comparisons.csv %r: %r, want %r"
                            % (label, key, [r[c] for c in RUN_TESTS], w))
    rows = read_csv(os.path.join(html_dir, "ranks.csv"), RANKS, problems)
    got = {(r["kind"], int(r["architecture"])): r for r in rows}
    if set(got) != set(want["ranks"]):
        problems.append("%s ranks.csv rows %r, want %r" % (label, sorted(got), sorted(want["ranks"])))
    for key in set(got) & set(want["ranks"]):
        r, w = got[key], want["ranks"][key]
        f = math.inf if r["iman_davenport_f"] == "inf" else number(r["iman_davenport_f"])
        values = [number(r["mean_rank"]), number(r["friedman_chi2"]), f, number(r["p_value"]),
                  number(r["critical_difference"])]
        if not all(near(g, e, 1e-7) for g, e in zip(values, w)):
            problems.append("%s ranks.csv %r: %r, want %r" % (label, key, values, w))


def section(page, kind):
    return page.split('<h3 id="kind-%s">' % kind)[1].split("<h3 ")[0]


def check_page(html_dir, want, kinds, problems, label):
    page = open(os.path.join(html_dir, "index.html"), encoding="utf-8").read()
    for k in kinds:
        if '<h3 id="kind-%s">' % k not in page:
            continue
        part = section(page, k)
        table = part.split('id="comparison-%s"' % k)[1].split("</table>")[0] \
            if 'id="comparison-%s"' % k in part else ""
        got = {}
        for m in re.finditer(r'<tr><td class="name" data-value="(\d+)">.*?<td class="name verdict">'
                             r'[^<]*</td><td class="name run-verdict">([^<]*)</td></tr>', table, re.S):
            got[int(m.group(1))] = html.unescape(m.group(2))
        wanted = {a: v for (kind, a), v in want["verdicts"].items() if kind == k}
        if got != wanted:
            problems.append("%s %s verdicts over the runs %r, want %r" % (label, k, got, wanted))
        bars = [m.group(1) for m in re.finditer(r'class="cd-group" data-architectures="([^"]*)"', part)]
        if bars != want["bars"].get(k, []):
            problems.append("%s %s diagram bars %r, want %r" % (label, k, bars, want["bars"].get(k)))
        named = part.count('<g class="cd-architecture"')
        if k in want["bars"] and named != len(want["tables"][k][0]):
            problems.append("%s %s diagram names %d architectures" % (label, k, named))
        # The per-run chart: a group per run, a point per architecture with
        # blocks in it.
        chart = part.split('<svg id="run-chart-%s"' % k)[1].split("</svg>")[0] \
            if '<svg id="run-chart-%s"' % k in part else ""
        points = {int(m.group(1)): m.group(2).count("<circle")
                  for m in re.finditer(r'<g class="run" data-run="(\d+)"[^>]*>(.*?)</g>', chart, re.S)}
        if k in want["points"] and points != want["points"][k]:
            problems.append("%s %s per-run chart points %r, want %r"
                            % (label, k, points, want["points"][k]))


def with_scipy(rates, counts, want, archs, kinds, runs, problems, label):
    """The same p-values and probabilities from scipy.stats."""
    for (k, a), w in want["comparisons"].items():
        if w[2] is None:
            continue
        j = w[0]
        df = j - 1
        t = w[2]
        scale = w[1] / t if t else None
        theirs = [2 * scipy_stats.t.sf(abs(t), df)]
        if scale:
            theirs += [scipy_stats.t.sf((ROPE - w[1]) / scale, df),
                       scipy_stats.t.cdf((-ROPE - w[1]) / scale, df)]
            mine = [w[3], w[5], w[7]]
        else:
            mine = [w[3]]
        if not all(near(x, y, 1e-9) for x, y in zip(mine, theirs)):
            problems.append("%s scipy %r: %r, here %r" % (label, (k, a), theirs, mine))
    for k, (ranked, table) in want.get("tables", {}).items():
        if len(ranked) < 3 or len(table) < 2:
            continue
        w = want["ranks"][(k, ranked[0])]
        n, kk = len(table), len(ranked)
        if not math.isinf(w[2]):
            theirs = scipy_stats.f.sf(w[2], kk - 1, (kk - 1) * (n - 1))
            if not near(w[3], theirs, 1e-7):
                problems.append("%s scipy F %s: %r, here %r" % (label, k, theirs, w[3]))
        if all(len(set(row)) == len(row) for row in table):
            columns = [[row[i] for row in table] for i in range(kk)]
            chi = scipy_stats.friedmanchisquare(*columns).statistic
            if not near(w[1], chi, 1e-9):
                problems.append("%s scipy chi2 %s: %r, here %r" % (label, k, chi, w[1]))
        q = scipy_stats.studentized_range.ppf(0.95, kk, math.inf) / math.sqrt(2)
        if abs(q - nemenyi_q(kk)) > (1e-3 if kk <= 10 else 1e-7):
            problems.append("%s scipy q(%d) %r, here %r" % (label, kk, q, nemenyi_q(kk)))


def run_report(program, emulator, work, args, problems, label):
    cmd = [c for c in emulator.split(";") if c] + [os.path.abspath(program)] + args
    run = subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if run.returncode != 0:
        problems.append("%s: status %d, %r" % (label, run.returncode, run.stderr[:300]))
        return False
    return True


def pattern_counts(work, kinds, runs):
    return {(k, r): header_count(os.path.join(work, "pat", "%s%d.pat" % (k, r)))
            for k in set(kinds) | {"train"} for r in runs}


def check_one(opts, work, args, rates, archs, kinds, runs, problems, label, counts_seen):
    if not run_report(opts.program, opts.emulator, work, args, problems, label):
        return
    counts = pattern_counts(work, kinds, runs)
    counts_seen.update(v is None for v in counts.values())
    want = expectations(rates, counts, archs, kinds, runs)
    html_dir = os.path.join(work, "html")
    check_csv(html_dir, want, problems, label)
    check_page(html_dir, want, kinds, problems, label)
    if scipy_stats:
        with_scipy(rates, counts, want, archs, kinds, runs, problems, label)
    return want


def check_example(opts, scratch, problems, seen):
    work = os.path.join(scratch, "digits")
    for part in ("pat", "res"):
        shutil.copytree(os.path.join(opts.example, part), os.path.join(work, part))
    archs, runs = [3, 4, 5], [1, 2, 3]
    rates = {}
    for a in archs:
        for k in KINDS:
            for r in runs:
                blocks = result_blocks(os.path.join(work, "res", "%s%d_%d.res" % (k, a, r)))
                rates[(a, k, r)] = (len(blocks), sum(1 for _, right in blocks if not right))
    want = check_one(opts, work, ["3", "3", "5", "imgs", "20", "1", "1", "1"], rates, archs, KINDS,
                     runs, problems, "example", seen)
    # The example's figures as they stand: test, 3 against 5 is worse by
    # McNemar but not over three runs that disagree.
    if want and want["verdicts"].get(("test", 3)) != "not distinguishable from the best at 5 %":
        problems.append("example: test, 3 against 5: %r" % want["verdicts"].get(("test", 3)))


def generated_rates(exp):
    rates = {}
    for (a, k, r), blocks in exp["files"].items():
        mine = counted(blocks)
        rates[(a, k, r)] = (len(mine), sum(1 for b in mine if b[3] != b[2]))
    return rates


def damage_training_files(rng, work, runs):
    """Now and then a run's train<r>.pat goes, or loses its count line."""
    for r in runs:
        path = os.path.join(work, "pat", "train%d.pat" % r)
        roll = rng.random()
        if roll < 0.15:
            os.remove(path)
        elif roll < 0.3:
            text = open(path, "rb").read()
            open(path, "wb").write(re.sub(rb"No\. of patterns : \d+\r\n", b"", text))


def check_generated(opts, scratch, problems, seen):
    for seed in range(1, opts.seeds + 1):
        rng = random.Random(seed)
        work = os.path.join(scratch, "seed%d" % seed)
        exp = generate(rng, work)
        archs = list(range(exp["first"], exp["last"] + 1))
        kinds = [k for k, f in zip(KINDS, exp["flags"]) if f]
        runs = list(range(1, exp["runs"] + 1))
        damage_training_files(random.Random(seed * 7919), work, runs)
        args = [str(exp["runs"]), str(exp["first"]), str(exp["last"]), URL, "All"] + \
            [str(f) for f in exp["flags"]]
        check_one(opts, work, args, generated_rates(exp), archs, kinds, runs, problems,
                  "seed %d (reportgen %s)" % (seed, " ".join(args)), seen)


def many_architectures(work, rng, archs, runs, kinds=("test",)):
    """Twelve architectures of one skill each, four runs: Friedman's test
    with q beyond Demsar's table; every run's files, one result file gone."""
    rates = {}
    names = ["img_%03d.png" % i for i in range(80)]
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(names[:1], 2, [0]))
    for r in runs:
        write(os.path.join(work, "pat", "train%d.pat" % r), pattern_file(names * 3, 2, [0] * 240))
        for k in kinds:
            targets = [rng.randrange(2) for _ in names]
            write(os.path.join(work, "pat", "%s%d.pat" % (k, r)), pattern_file(names, 2, targets))
            for a in archs:
                if (a, r) == (archs[-1], runs[-1]):
                    continue  # no result file: the last run drops out of the ranks
                skill = 0.55 + 0.03 * (a - archs[0]) + rng.uniform(-0.05, 0.05)
                blocks = []
                for number, target in enumerate(targets, 1):
                    output = target if rng.random() < skill else 1 - target
                    blocks.append((number, target, output))
                write(os.path.join(work, "res", "%s%d_%d.res" % (k, a, r)), result_file(blocks, 2))
                rates[(a, k, r)] = (len(blocks), sum(1 for b in blocks if b[1] != b[2]))
    return rates


def check_many(opts, scratch, problems, seen):
    work = os.path.join(scratch, "many")
    archs, runs = list(range(1, 13)), [1, 2, 3, 4, 5]
    rates = many_architectures(work, random.Random(36), archs, runs)
    want = check_one(opts, work, ["5", "1", "12", URL, "All", "0", "1", "0"], rates, archs,
                     ["test"], runs, problems, "twelve architectures", seen)
    if want and not (want["ranks"][("test", 1)][4] and want["runs"]["test"] == [1, 2, 3, 4]):
        problems.append("twelve architectures: no critical difference over runs 1-4: %r"
                        % (want["runs"],))


def fixed_experiment(work, wrongs, patterns=128):
    """Result files of `patterns` blocks of class 0 per architecture (from 1)
    and run, the given number of them wrong (the first ones)."""
    names = ["img_%03d.png" % i for i in range(patterns)]
    write(os.path.join(work, "pat", "train0.pat"), pattern_file(names[:1], 2, [0]))
    rates = {}
    for r in range(1, len(wrongs[0]) + 1):
        write(os.path.join(work, "pat", "train%d.pat" % r), pattern_file(names * 4, 2, [0] * 4 * patterns))
        write(os.path.join(work, "pat", "test%d.pat" % r), pattern_file(names, 2, [0] * patterns))
        for a, per_run in enumerate(wrongs, 1):
            wrong = per_run[r - 1]
            blocks = [(n, 0, 1 if n <= wrong else 0) for n in range(1, patterns + 1)]
            write(os.path.join(work, "res", "test%d_%d.res" % (a, r)), result_file(blocks, 2))
            rates[(a, "test", r)] = (patterns, wrong)
    return rates


def check_edges(opts, scratch, problems, seen):
    """Rates that are exact binary fractions: every run ranks three
    architectures alike (F_F infinite, p 0), the others differ from the best
    by the same amount in both runs (s^2 = 0: no p, P(worse) 1), and an
    architecture equal to the best in every run (p 1)."""
    for name, wrongs, check in [
            ("alike", [[16, 32], [32, 48], [48, 64]],
             lambda w: math.isinf(w["ranks"][("test", 1)][2]) and
             w["verdicts"][("test", 2)].endswith("(s\u00b2 = 0)")),
            ("equal", [[16, 32], [16, 32]],
             lambda w: w["comparisons"][("test", 2)][3] == 1.0)]:
        work = os.path.join(scratch, name)
        rates = fixed_experiment(work, wrongs)
        archs, runs = list(range(1, len(wrongs) + 1)), [1, 2]
        want = check_one(opts, work, ["2", "1", str(len(wrongs)), URL, "All", "0", "1", "0"],
                         rates, archs, ["test"], runs, problems, name, seen)
        if want and not check(want):
            problems.append("%s: not the edge it is made for: %r" % (name, want))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--example", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--seeds", type=int, default=16)
    opts = ap.parse_args()

    problems = []
    seen = set()  # whether some run's pattern count was missing, and some known
    scratch = tempfile.mkdtemp(prefix="run-tests-")
    check_example(opts, scratch, problems, seen)
    check_generated(opts, scratch, problems, seen)
    check_many(opts, scratch, problems, seen)
    check_edges(opts, scratch, problems, seen)
    if seen != {True, False}:
        problems.append("the experiments never lacked a pattern count, or never had one: %r" % seen)
    for p in problems[:40]:
        print(p)
    print("scipy: %s" % ("compared" if scipy_stats else "not installed, comparison skipped"))
    print("example, %d seeds, twelve architectures and two edges, %d problems"
          % (opts.seeds, len(problems)))
    if not problems:
        shutil.rmtree(scratch)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
