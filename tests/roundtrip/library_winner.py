#!/usr/bin/env python3
"""The report of a classifier's predictions equals the classification
report of the user's own library: predimport and reportgen, both run as
built, on predictions with tied top scores and with a predicted class that
is not the argmax of the scores.

  library_winner.py --predimport <exe> --reportgen <exe> [--emulator <runner>]

Per architecture, reportgen's html/classes.csv (test kind, pooled over the
runs) must give every class the support, precision, recall and F1 of
scikit-learn's classification_report(y, clf.predict(X)), computed here in
this script's own code from y and the predictions:

  generated  (always) a "forest" of score columns alone whose scores are
             vote shares, so that equal top scores are common, some of them
             equal at five decimals only, in a header whose order is not
             the classes' (the prediction is the first of the largest in the
             header's order, as numpy's argmax takes it); and an "svc" with a
             predicted column beside its scores that often names another
             class than the largest score, sometimes one scored 0.
  digits     (where Debian's python3-sklearn imports) scikit-learn's
             load_digits over five stratified folds, the classes named
             "zero".."nine": a RandomForestClassifier's predict_proba as
             score columns, and an SVC's predict with its predict_proba.
             There the reference is also scikit-learn's own
             classification_report.

Each experiment must hold rows where the report's rule on the plain scores
at five decimals would pick another class than the library (20 of each
generated architecture, one of each of the digits'), so that the check
could fail.
"""
import argparse
import collections
import csv
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import warnings

sys.dont_write_bytecode = True  # the source tree stays as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from debian_python import run_again_under_debian_python  # noqa: E402

try:
    import numpy
    from sklearn.datasets import load_digits
    from sklearn.ensemble import RandomForestClassifier
    from sklearn.metrics import classification_report
    from sklearn.model_selection import StratifiedKFold
    from sklearn.svm import SVC
except ImportError:  # the check stands without it
    load_digits = None
    run_again_under_debian_python("sklearn.svm", "SNNS_SKLEARN_TRIED")

HEADER = ["architecture", "run", "kind", "image", "target"]
DIGIT_NAMES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def as_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def five_decimals(value):
    """A score as the simulator writes an output: five decimals."""
    return float("%.5f" % value)


def report_rule(values):
    """The report's winning place of a list of values: the highest above 0,
    the best so far held as a 32-bit float; -1 for none."""
    best, result = 0.0, -1
    for place, value in enumerate(values):
        if value > best:
            best, result = as_float32(value), place
    return result


def first_largest(values):
    """numpy's argmax: the place of the first of the largest values."""
    best = 0
    for place, value in enumerate(values):
        if value > values[best]:
            best = place
    return best


def class_report(y_true, y_pred, classes):
    """Per class: support, precision, recall and F1 (None for 0 of 0), as
    classification_report gives them (with 0 for 0 of 0)."""
    support = collections.Counter(y_true)
    given = collections.Counter(y_pred)
    correct = collections.Counter(t for t, p in zip(y_true, y_pred) if t == p)
    report = {}
    for c in classes:
        s, g, k = support[c], given[c], correct[c]
        report[c] = {"support": s, "precision": k / g if g else None,
                     "recall": k / s if s else None,
                     "f1": 2 * k / (s + g) if s + g else None}
    return report


class Experiment:
    """The rows of a predictions CSV and, per architecture, the pooled
    targets and the library's predictions."""

    def __init__(self, name, classes, columns):
        self.name = name
        self.classes = classes  # sorted: the report's class order
        self.columns = columns  # the score columns in the header's order
        self.rows = {"scores": [], "predicted": []}
        self.truth = collections.defaultdict(list)
        self.predicted = collections.defaultdict(list)
        self.report_would_differ = collections.Counter()

    def add(self, architecture, run, image, target, scores, predicted=None):
        """One row: scores by class name; `predicted` for a predicted column
        beside them, else the library's prediction is the first largest."""
        ordered = [scores[c] for c in self.columns]
        if predicted is None:
            wins = self.columns[first_largest(ordered)]
            self.rows["scores"].append([architecture, run, "test", image, target]
                                       + [repr(v) for v in ordered])
        else:
            wins = predicted
            self.rows["predicted"].append([architecture, run, "test", image, target, predicted]
                                          + [repr(v) for v in ordered])
        plain = report_rule([five_decimals(scores[c]) for c in self.classes])
        self.report_would_differ[architecture] += plain < 0 or self.classes[plain] != wins
        self.truth[architecture].append(target)
        self.predicted[architecture].append(wins)

    def write(self, folder):
        """The rows as CSV files in `folder`: one of the architectures with
        scores alone, one of those with a predicted column beside them (in
        a file with that column, an empty field would mean no winner)."""
        files = []
        for kind, rows in self.rows.items():
            if not rows:
                continue
            header = HEADER + (["predicted"] if kind == "predicted" else [])
            path = os.path.join(folder, "%s.csv" % kind)
            with open(path, "w", encoding="utf-8", newline="") as f:
                out = csv.writer(f, lineterminator="\n")
                out.writerow(header + ["score_" + c for c in self.columns])
                out.writerows(rows)
            files.append(path)
        return files


def generated_experiment(rnd):
    """Vote shares with many ties for "forest", a predicted column that
    disagrees with the scores for "svc"."""
    classes = ["ant", "bee", "cat", "dog", "eel", "fox"]
    columns = ["dog", "ant", "fox", "bee", "eel", "cat"]  # the header's order
    e = Experiment("generated", classes, columns)
    for run in (1, 2, 3):
        for k in range(150):
            target = classes[k % len(classes)]
            image = "img%d.png" % k
            votes = collections.Counter(rnd.choice([target] * 3 + classes) for _ in range(10))
            scores = {c: votes[c] / 10 for c in classes}
            if k % 13 == 5:  # equal at five decimals only: the larger wins
                top = max(scores.values())
                tied = [c for c in columns if scores[c] == top]
                scores[tied[-1]] = top + 4e-7
                if len(tied) == 1:
                    other = rnd.choice([c for c in classes if c != tied[0]])
                    scores[other] = top - 3e-7
            e.add("forest", run, image, target, scores)
            raw = {c: rnd.random() + (0.8 if c == target else 0) for c in classes}
            total = sum(raw.values())
            scores = {c: raw[c] / total for c in classes}
            order = sorted(classes, key=lambda c: -scores[c])
            predicted = order[0]
            if k % 5 == 1:
                predicted = order[1]
            elif k % 17 == 3:
                scores[order[-1]] = 0.0
                predicted = order[-1]
            elif k % 11 == 2:
                scores[order[1]] = scores[order[0]]
                predicted = order[1] if rnd.random() < 0.5 else order[0]
            e.add("svc", run, image, target, scores, predicted)
    return e


def digits_experiment():
    """scikit-learn's digits, five stratified folds: a random forest's
    probabilities, an SVC's predict beside its probabilities; the
    library's own classification reports."""
    data = load_digits()
    names = numpy.array(DIGIT_NAMES)[data.target]
    classes = sorted(DIGIT_NAMES)
    e = Experiment("digits", classes, classes)
    y_true, y_pred = collections.defaultdict(list), collections.defaultdict(list)
    folds = StratifiedKFold(n_splits=5, shuffle=True, random_state=0)
    for run, (train, test) in enumerate(folds.split(data.data, names), start=1):
        forest = RandomForestClassifier(random_state=run)  # 100 trees, the default
        svc = SVC(probability=True, random_state=run)
        for model in (forest, svc):
            model.fit(data.data[train], names[train])
            assert list(model.classes_) == classes
        forest_scores = forest.predict_proba(data.data[test])
        svc_scores = svc.predict_proba(data.data[test])
        forest_pred = forest.predict(data.data[test])
        svc_pred = svc.predict(data.data[test])
        for i, image in enumerate(test):
            target = names[image]
            path = "digits/%s/%d.png" % (target, image)
            e.add("random forest", run, path, target,
                  {c: float(v) for c, v in zip(classes, forest_scores[i])})
            e.add("svc", run, path, target,
                  {c: float(v) for c, v in zip(classes, svc_scores[i])}, str(svc_pred[i]))
        for architecture, pred in (("random forest", forest_pred), ("svc", svc_pred)):
            y_true[architecture] += list(names[test])
            y_pred[architecture] += [str(p) for p in pred]
    # The library's own predictions are those the experiment computed.
    library = {}
    for architecture in y_true:
        if y_pred[architecture] != e.predicted[architecture]:
            raise SystemExit("digits: %s's predict is not the first largest score it wrote"
                             % architecture)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            library[architecture] = classification_report(
                y_true[architecture], y_pred[architecture], output_dict=True, zero_division=0)
    disagreements = sum(1 for row in e.rows["predicted"]
                        if row[5] != e.columns[first_largest([float(v) for v in row[6:]])])
    return e, library, disagreements


def run(cmd, cwd):
    proc = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=600)
    return proc.returncode, proc.stdout.decode("utf-8"), proc.stderr.decode("utf-8")


def reported(e, predimport, reportgen, folder, problems):
    """predimport on the experiment's CSV files, one tree each (architectures
    by name), then the reportgen command it printed; classes.csv's rows of
    the test kind by (architecture name, class name)."""
    found = {}
    for path in e.write(folder):
        work = os.path.join(folder, os.path.splitext(os.path.basename(path))[0])
        os.makedirs(work)
        shutil.move(path, os.path.join(work, "preds.csv"))
        status, out, err = run(predimport + ["preds.csv"], work)
        if status != 0:
            problems.append("%s: predimport ended with %d: %s" % (e.name, status, err))
            continue
        command = out.splitlines()[-1].split()
        if command[:2] != ["reportgen", "."]:
            problems.append("%s: predimport's last line is %r" % (e.name, out.splitlines()[-1]))
            continue
        status, rout, rerr = run(reportgen + command[1:] + ["--quiet"], work)
        if status != 0:
            problems.append("%s: reportgen ended with %d: %s" % (e.name, status, rerr))
            continue
        with open(os.path.join(work, "html", "classes.csv"), encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f):
                if row["kind"] == "test":
                    found[(row["architecture_name"], row["class_name"])] = row
    return found


def number(text):
    return None if text == "" else float(text)


def compare(e, found, references, problems):
    """Every class of every architecture, against each reference: (label,
    {architecture: {class: figures}}, whether 0 of 0 reads as 0)."""
    for label, reference, zero_for_none in references:
        for architecture, per_class in reference.items():
            for c in e.classes:
                row = found.get((architecture, c))
                want = per_class.get(c)
                if row is None or want is None:
                    problems.append("%s: no row of %s, class %s (%s)"
                                    % (e.name, architecture, c, label))
                    continue
                if int(row["support"]) != int(want["support"]):
                    problems.append("%s: %s, class %s: support %s, %s %s"
                                    % (e.name, architecture, c, row["support"], label,
                                       want["support"]))
                for figure in ("precision", "recall", "f1"):
                    # classification_report calls it "f1-score".
                    expected = want[figure] if figure in want else want[figure + "-score"]
                    got = number(row[figure])
                    if zero_for_none and got is None:
                        got = 0.0
                    if (got is None) != (expected is None) or (
                            got is not None and abs(got - expected) > 1e-12):
                        problems.append("%s: %s, class %s: %s %r, %s %r"
                                        % (e.name, architecture, c, figure, row[figure], label,
                                           expected))


def check(e, predimport, reportgen, scratch, problems, least, library=None):
    folder = os.path.join(scratch, e.name)
    os.makedirs(folder)
    for architecture, count in e.report_would_differ.items():
        if count < least:
            problems.append("%s: only %d rows of %s where the report's rule on the plain scores "
                            "picks another class" % (e.name, count, architecture))
    found = reported(e, predimport, reportgen, folder, problems)
    mine = {a: class_report(e.truth[a], e.predicted[a], e.classes) for a in e.truth}
    references = [("computed here", mine, False)]
    if library is not None:
        references.append(("classification_report", library, True))
    compare(e, found, references, problems)
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--predimport", required=True)
    ap.add_argument("--reportgen", required=True)
    ap.add_argument("--emulator", default="")
    opts = ap.parse_args()
    emulator = [p for p in opts.emulator.split(";") if p]
    predimport = emulator + [os.path.abspath(opts.predimport)]
    reportgen = emulator + [os.path.abspath(opts.reportgen)]
    scratch = tempfile.mkdtemp(prefix="library-winner-")
    problems = []
    said = []
    try:
        generated = generated_experiment(random.Random(20270104))
        check(generated, predimport, reportgen, scratch, problems, 20)
        said.append("generated: %s rows where the plain scores would give another winner"
                    % dict(generated.report_would_differ))
        if load_digits is not None:
            digits, library, disagreements = digits_experiment()
            if disagreements == 0:
                problems.append("digits: the SVC's predict never differs from the argmax of its "
                                "predict_proba")
            # Real data ties less often: a row or two of the forest's.
            check(digits, predimport, reportgen, scratch, problems, 1, library)
            said.append("digits with scikit-learn: %s rows where the plain scores would give "
                        "another winner, %d where the SVC's predict is not its argmax"
                        % (dict(digits.report_would_differ), disagreements))
        else:
            said.append("digits skipped: no scikit-learn")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if problems:
        print("\n".join(problems[:50]))
        return 1
    print("ok: classes.csv is the library's classification report; " + "; ".join(said))
    return 0


if __name__ == "__main__":
    sys.exit(main())
