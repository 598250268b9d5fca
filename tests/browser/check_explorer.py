#!/usr/bin/env python3
"""Opens the explorer (html/explore.html) in headless Chromium and checks
what it shows against the result and pattern files, read here:

    check_explorer.py --reportgen EXE --example DIR --work DIR

1. The bundled example is reported into --work/example. The explorer loads
   from file:// without a script, console or load error and draws its
   first page: at most 100 cards, lazy thumbnails that load.
2. For every filter (architecture, file kind, class, mistaken-for class,
   failure-rate range, confidence range, name) and some of them together,
   #match-count holds the number of images that this script counts from
   the .res and .pat files itself: every block decoded with the float rule
   (the best value so far held as a 32-bit float), its winning value
   rounded to five decimals as the explorer holds it. The first page of
   each sort order lists exactly the images this script's own order puts
   first. The controls write the filter into the address, and the pager
   steps through the pages.
3. Pattern views: the paired patterns of two architectures, the patterns
   of a class and output, counted here the same way.
4. Every count link of index.html and of the confusion pages opens a view
   whose #match-count is the link's number (each by a change of the
   address's fragment, the first of each kind also by loading it afresh);
   the same on experiments generated with blocks left out, numbers written
   twice, no winners, missing files and blocks whose number names no
   pattern.
5. An experiment made here with image and class names full of markup,
   quotes, backslashes and non-ASCII letters: the explorer shows them as
   text, and no markup of theirs becomes an element or runs.
6. Cards made for the orders and their ties (equal failure rates with more
   or fewer failures, equal means, links whose byte order is not their
   letters' order nor their names' order, one link under two classes, no
   wrong output with a winner) and for the ends of every filter: every
   image view in all three orders, card by card with each card's table,
   and every filter of the pattern view (architecture, paired architecture,
   kind, run, target, output, no winner, result, the paired result, with an
   image), row by row.
7. The view of the images confident learning flags (view=issues): per
   scope its cards in label_issues.csv's rank order, each marked with its
   suggested class and rank, with the given and suggested class filters;
   the same marks on the images view's cards of the scope.
8. A winning value beyond what the explorer's codes hold is shown as a
   lower bound; a target value below 0 is held exactly, as its filter's
   ends show.
9. The explorer's link check on a table of 59 links, most of them made to
   run a script in every spelling a browser reads: it keeps a link exactly
   when Chromium's own URL parser gives it no scheme, a drive letter,
   http, https or file; and every link reportgen wrote from image names
   made of the same links is one that Chromium opens as such.

Exits 0 when every check holds, 1 otherwise, 77 (skipped) without Chromium.
"""
import argparse
import csv
import json
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
from fractions import Fraction

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent.parent / "examples"))
sys.path.insert(0, str(HERE.parent / "overview"))

import cdp  # noqa: E402
from check_example import as_float, decode_with_value  # noqa: E402  (the report's own decoding rule)

failures = []
KINDS = ["train", "test", "vali"]
PER_PAGE = 100


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)
    return condition


# ---------------------------------------------------------------- the files

def value_code(value):
    """A value to five decimals as the explorer holds it: round(|value| x
    100000), half up, with the value's sign."""
    code = math.floor(abs(value) * 100000 + 0.5)
    return -code if value < 0 else code


def target_value(line, target):
    """The value of the target's output as the report holds it: the token's
    decimal value rounded to a 32-bit float; 0 where the list ends before
    it."""
    tokens = line.split()
    if target >= len(tokens):
        return 0.0
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", tokens[target])
    return as_float(float(m.group(0))) if m else 0.0


def read_blocks(path, classes):
    """[(pattern number, target, output, value code, target value code)] of
    the blocks with a target class; value lists on one line each, as in the
    files used here."""
    if not path.exists():
        return None
    lines = path.read_bytes().decode("utf-8").split("\n")
    blocks = []
    for i, line in enumerate(lines):
        if line.startswith("#") and i + 2 < len(lines):
            target, _ = decode_with_value(lines[i + 1])
            output, value = decode_with_value(lines[i + 2])
            if 0 <= target < classes:
                blocks.append((int(line[1:line.index(".")]), target, output,
                               math.floor(value * 100000 + 0.5),
                               value_code(target_value(lines[i + 2], target))))
    return blocks


def read_names(path):
    return re.findall(r'# Patron de entrada [^"]*"([^"]*)"', path.read_bytes().decode("utf-8"))


def link_of(url, name):
    """The image's link: the url, then the name after its first colon with
    backslashes as slashes and without blanks."""
    if ":" in name:
        name = name.split(":", 1)[1]
    return url + name.replace("\\", "/").replace(" ", "")


class Experiment:
    """The blocks of every result file, each with its image's link and name."""

    def __init__(self, work, url, archs, runs, kinds, classes):
        self.archs, self.kinds = archs, kinds
        self.files = {}
        self.name_of = {}
        for run in runs:
            for kind in kinds:
                names = read_names(work / "pat" / ("%s%d.pat" % (kind, run)))
                for arch in archs:
                    blocks = read_blocks(work / "res" / ("%s%d_%d.res" % (kind, arch, run)), classes)
                    if blocks is None:
                        continue
                    rows = []
                    for number, target, output, code, true_code in blocks:
                        link = link_of(url, names[number - 1]) if 1 <= number <= len(names) else None
                        if link is not None:
                            self.name_of.setdefault(link, names[number - 1])
                        rows.append((number, target, output, code, link, true_code))
                    self.files[(arch, kind, run)] = rows

    def cards(self, arch=None, kind=None):
        """{(link, target): [classified, failed, {output: count}, [codes],
        without a winner, [codes of every target value]]}."""
        cards = {}
        for (a, k, _), rows in sorted(self.files.items(), key=lambda item: (item[0][0], item[0][2],
                                                                               KINDS.index(item[0][1]))):
            if (arch is not None and a != arch) or (kind is not None and k != kind):
                continue
            for _, target, output, code, link, true_code in rows:
                if link is None:
                    continue
                card = cards.setdefault((link, target), [0, 0, {}, [], 0, []])
                card[0] += 1
                card[5].append(true_code)
                if output != target:
                    card[1] += 1
                    if output >= 0:
                        card[2][output] = card[2].get(output, 0) + 1
                        card[3].append(code)
                    else:
                        card[4] += 1
        return cards

    def pattern_rows(self, arch, kind=None, target=None, output=None, result=None, imaged=False,
                     run=None):
        """The blocks of an architecture's pattern view: (kind, run, number,
        target, output, code, link)."""
        chosen = []
        for (a, k, r), rows in self.files.items():
            if a != arch or (kind is not None and k != kind) or (run is not None and r != run):
                continue
            for number, t, o, code, link, _ in rows:
                if target is not None and t != target:
                    continue
                if output == "none" and o != -1:
                    continue
                if isinstance(output, int) and o != output:
                    continue
                if result == "right" and o != t or result == "wrong" and o == t:
                    continue
                if imaged and link is None:
                    continue
                chosen.append((k, r, number, t, o, code, link))
        return chosen

    def patterns(self, arch, **filters):
        return len(self.pattern_rows(arch, **filters))

    def paired(self, first, second, kind, first_result=None, second_result=None, run=None):
        """Blocks of two architectures paired by run and pattern number, the
        n-th block numbered p with the n-th block numbered p."""
        count = 0
        for (a, k, r), rows in self.files.items():
            if (a != first or (kind is not None and k != kind) or (run is not None and r != run)
                    or (second, k, r) not in self.files):
                continue

            def keyed(blocks):
                seen, out = {}, {}
                for number, t, o, _, _, _ in blocks:
                    seen[number] = seen.get(number, 0) + 1
                    out[(number, seen[number])] = o == t
                return out
            x, y = keyed(rows), keyed(self.files[(second, k, r)])
            for key in x.keys() & y.keys():
                if first_result is not None and x[key] != (first_result == "right"):
                    continue
                if second_result is not None and y[key] != (second_result == "right"):
                    continue
                count += 1
        return count


def mistaken_for(card):
    taken = card[2]
    if not taken:
        return None
    most = max(taken.values())
    return min(o for o, c in taken.items() if c == most)


def select(cards, cls=None, mistaken=None, fmin=None, fmax=None, cmin=None, cmax=None, name=None,
           name_of=None, failed_once=False, tmin=None, tmax=None):
    """The cards the filters leave; mistaken "none": those with a wrong
    classification without a winner."""
    chosen = []
    for key, card in cards.items():
        n, failed, _, codes, no_winner, true_codes = card
        if cls is not None and key[1] != cls:
            continue
        if mistaken == "none":
            if not no_winner:
                continue
        elif mistaken is not None and mistaken_for(card) != mistaken:
            continue
        if failed_once and not failed:
            continue
        if fmin is not None and Fraction(100 * failed, n) < Fraction(fmin):
            continue
        if fmax is not None and Fraction(100 * failed, n) > Fraction(fmax):
            continue
        if cmin is not None or cmax is not None:
            if not codes:
                continue
            mean = Fraction(sum(codes), len(codes))
            if cmin is not None and mean < round(cmin * 100000):
                continue
            if cmax is not None and mean > round(cmax * 100000):
                continue
        # The mean target value, both ends of the range included.
        if tmin is not None and Fraction(sum(true_codes), n) < round(tmin * 100000):
            continue
        if tmax is not None and Fraction(sum(true_codes), n) > round(tmax * 100000):
            continue
        if name is not None and name.lower() not in name_of[key[0]].lower():
            continue
        chosen.append(key)
    return chosen


def ordered(cards, keys, sort):
    """The explorer's orders: by failure rate (then failures, then link),
    by the mean winning value of the wrong classifications (those without
    last, then link), by the mean target value, lowest first (then link),
    or by link; equal links by target."""
    def failures_key(key):
        n, failed = cards[key][0], cards[key][1]
        return (-Fraction(failed, n), -failed, key[0].encode("utf-8"), key[1])

    def confidence_key(key):
        codes = cards[key][3]
        mean = Fraction(sum(codes), len(codes)) if codes else None
        return (mean is None, -(mean or 0), key[0].encode("utf-8"), key[1])
    def true_value_key(key):
        card = cards[key]
        return (Fraction(sum(card[5]), card[0]), key[0].encode("utf-8"), key[1])
    if sort == "name":
        return sorted(keys, key=lambda key: (key[0].encode("utf-8"), key[1]))
    if sort == "truevalue":
        return sorted(keys, key=true_value_key)
    return sorted(keys, key=confidence_key if sort == "confidence" else failures_key)


# ---------------------------------------------------------------- the page

def show(page, fragment):
    """Opens `fragment` in the loaded explorer by changing the address, as
    a link within the page would; returns #match-count's text."""
    return page.evaluate("""new Promise(done => {
      const want = %s;
      const count = () => document.getElementById("match-count").textContent;
      if (location.hash === want) { done(count()); return; }
      addEventListener("hashchange", () => done(count()), {once: true});
      location.hash = want;
    })""" % json.dumps(fragment))


def first_number(text):
    m = re.match(r"(\d+) ", text or "")
    return int(m.group(1)) if m else None


def card_names(page):
    return page.evaluate("""Array.from(document.querySelectorAll("#cards .card")).map(c =>
        [c.querySelector(".name").textContent, c.querySelector(".class").textContent])""")


def check_filters(page, exp, classes):
    """Each case: the fragment, the scope of the files (without a kind the
    test files, the explorer's first view; "kind": None for kind=all) and
    the filters."""
    cases = [
        ("", {}, {}),
        ("#arch=4", {"arch": 4}, {}),
        ("#kind=test", {"kind": "test"}, {}),
        ("#kind=vali&arch=3", {"arch": 3, "kind": "vali"}, {}),
        ("#class=3", {}, {"cls": 3}),
        ("#arch=3&mistaken=5", {"arch": 3}, {"mistaken": 5}),
        ("#mistaken=8", {}, {"mistaken": 8}),
        ("#fmin=50&fmax=100", {}, {"fmin": 50, "fmax": 100}),
        ("#arch=4&fmax=0", {"arch": 4}, {"fmax": 0}),
        ("#arch=5&fmin=33.4", {"arch": 5}, {"fmin": Fraction(334, 10)}),
        ("#arch=5&cmin=0.5&cmax=0.9", {"arch": 5}, {"cmin": 0.5, "cmax": 0.9}),
        ("#cmin=0.3", {}, {"cmin": 0.3}),
        ("#name=CLASS7", {}, {"name": "CLASS7"}),
        ("#name=img_03", {}, {"name": "img_03"}),
        ("#arch=3&kind=train&class=8&fmin=1", {"arch": 3, "kind": "train"}, {"cls": 8, "fmin": 1}),
        ("#kind=all", {"kind": None}, {}),
        ("#arch=4&kind=all", {"arch": 4, "kind": None}, {}),
        ("#kind=all&mistaken=8", {"kind": None}, {"mistaken": 8}),
        ("#kind=all&fmin=50&fmax=100", {"kind": None}, {"fmin": 50, "fmax": 100}),
        ("#kind=all&name=img_03", {"kind": None}, {"name": "img_03"}),
        ("#failed=1", {}, {"failed_once": True}),
        ("#kind=all&failed=1", {"kind": None}, {"failed_once": True}),
        ("#arch=3&kind=train&failed=1&class=2", {"arch": 3, "kind": "train"},
         {"failed_once": True, "cls": 2}),
        ("#kind=all&mistaken=none", {"kind": None}, {"mistaken": "none"}),
        ("#tmax=0.5", {}, {"tmax": 0.5}),
        ("#arch=4&kind=all&tmin=0.2&tmax=0.8", {"arch": 4, "kind": None},
         {"tmin": 0.2, "tmax": 0.8}),
        ("#kind=all&tmin=0.9&fmin=1", {"kind": None}, {"tmin": 0.9, "fmin": 1}),
    ]
    # Both true-value bounds at the mean of an image with one classification
    # by architecture 4 on test: a range holds its ends.
    once = sorted(key for key, card in exp.cards(arch=4, kind="test").items() if card[0] == 1)
    check(once, "the example has no image that architecture 4 classified once on test")
    if once:
        bound = "%.5f" % (exp.cards(arch=4, kind="test")[once[0]][5][0] / 100000)
        cases.append(("#arch=4&kind=test&tmin=%s&tmax=%s" % (bound, bound),
                      {"arch": 4, "kind": "test"}, {"tmin": float(bound), "tmax": float(bound)}))
    # Both confidence bounds at the mean of an image with one wrong
    # classification: a range holds its ends, so that image is among those
    # shown.
    single = sorted(key for key, card in exp.cards(arch=5).items() if len(card[3]) == 1)
    check(single, "the example has no image that architecture 5 got wrong just once")
    if single:
        bound = "%.5f" % (exp.cards(arch=5)[single[0]][3][0] / 100000)
        cases.append(("#arch=5&kind=all&cmin=%s&cmax=%s" % (bound, bound), {"arch": 5, "kind": None},
                      {"cmin": float(bound), "cmax": float(bound)}))
        check(len(select(exp.cards(arch=5), cmin=float(bound), cmax=float(bound),
                         name_of=exp.name_of)) > 0,
              "no image has the mean confidence %s that one of them has" % bound)
    for fragment, scope, chosen in cases:
        cards = exp.cards(**dict({"kind": "test"}, **scope))
        want = len(select(cards, name_of=exp.name_of, **chosen))
        got = show(page, fragment)
        check(first_number(got) == want and got.endswith(" images"),
              "explorer %r: #match-count %r, the files give %d images" % (fragment, got, want))
    # The filters that leave something are not all trivial.
    check(len(select(exp.cards(arch=3), mistaken=5, name_of=exp.name_of)) > 0,
          "the example has no image that architecture 3 mistook for class 5")

    # The first page of every order, by name and class, of the test files
    # and of every kind.
    for kind, prefix in (("test", "#"), (None, "#kind=all&")):
        cards = exp.cards(kind=kind)
        for sort in ("failures", "confidence", "name", "truevalue"):
            fragment = prefix + "sort=" + sort if sort != "failures" else prefix.rstrip("&")
            show(page, fragment)
            want = [[exp.name_of[link], classes[target]]
                    for link, target in ordered(cards, list(cards), sort)[:PER_PAGE]]
            got = card_names(page)
            check(got == want, "explorer %r sorted by %s: first cards %r, want %r"
                  % (fragment, sort, got[:3], want[:3]))
    # Each card shows its mean target value under the filters, three decimals.
    show(page, "#arch=5&kind=test&sort=truevalue")
    test5 = exp.cards(arch=5, kind="test")
    first = ordered(test5, list(test5), "truevalue")[:PER_PAGE]
    want = ["true-class value %.3f" % (sum(test5[key][5]) / test5[key][0] / 100000)
            for key in first]
    got = page.evaluate("""Array.from(document.querySelectorAll("#cards .card .true-value"))
        .map(n => n.textContent)""")
    check(got == want and [n for n, _ in card_names(page)] == [exp.name_of[k[0]] for k in first],
          "explorer, architecture 5 on test by true-class value: %r, want %r" % (got[:3], want[:3]))
    show(page, "#arch=3&sort=confidence&kind=test")
    test3 = exp.cards(arch=3, kind="test")
    want = [exp.name_of[link] for link, _ in
            ordered(test3, list(test3), "confidence")[:PER_PAGE]]
    check([n for n, _ in card_names(page)] == want,
          "explorer, architecture 3 on test by confidence: not the files' order")


def check_controls(page, exp):
    """The controls write their filter into the address and draw it; the
    pager steps through the pages."""
    show(page, "#")
    got = page.evaluate("""(() => {
      const arch = document.getElementById("f-arch");
      arch.value = "5";
      arch.dispatchEvent(new Event("change"));
      const fmin = document.getElementById("f-fmin");
      fmin.value = "50";
      fmin.dispatchEvent(new Event("change"));
      return [location.hash, document.getElementById("match-count").textContent];
    })()""")
    want = len(select(exp.cards(arch=5, kind="test"), fmin=50))
    check(got[0] == "#arch=5&fmin=50" and first_number(got[1]) == want,
          "explorer controls: address %r and count %r, want #arch=5&fmin=50 and %d" % (got[0], got[1], want))
    show(page, "#kind=all")
    total = len(exp.cards())
    pages = (total + PER_PAGE - 1) // PER_PAGE
    seen = []
    for k in range(pages):
        state = page.evaluate("""[document.getElementById("page-info").textContent,
            document.querySelectorAll("#cards .card").length, location.hash]""")
        check(state[0] == "page %d of %d" % (k + 1, pages),
              "explorer pager: %r on page %d" % (state[0], k + 1))
        check(state[1] == min(PER_PAGE, total - k * PER_PAGE),
              "explorer page %d: %d cards" % (k + 1, state[1]))
        seen += [tuple(c) for c in card_names(page)]
        page.evaluate("document.getElementById('next').click()")
    check(len(set(seen)) == total, "explorer pages showed %d distinct cards of %d"
          % (len(set(seen)), total))
    check(page.evaluate("location.hash") == "#kind=all&page=%d" % pages,
          "explorer: the pager's address %r" % page.evaluate("location.hash"))


def check_patterns(page, exp):
    cases = [
        ("#view=patterns&arch=5&vs=3&kind=train&result=right&vsresult=wrong",
         exp.paired(5, 3, "train", "right", "wrong")),
        ("#view=patterns&arch=5&vs=3&kind=train&result=wrong&vsresult=right",
         exp.paired(5, 3, "train", "wrong", "right")),
        ("#view=patterns&arch=4&vs=5&kind=test", exp.paired(4, 5, "test")),
        ("#view=patterns&arch=3&kind=all&target=2&output=7&imaged=1",
         exp.patterns(3, target=2, output=7, imaged=True)),
        ("#view=patterns&arch=3&target=2&output=7", exp.patterns(3, kind="test", target=2, output=7)),
        ("#view=patterns&arch=4&kind=vali&result=wrong", exp.patterns(4, kind="vali", result="wrong")),
        ("#view=patterns&arch=3&target=0&output=0", exp.patterns(3, kind="test", target=0, output=0)),
        ("#view=patterns&arch=3&kind=all&target=0&output=0", exp.patterns(3, target=0, output=0)),
    ]
    for fragment, want in cases:
        got = show(page, fragment)
        check(first_number(got) == want, "explorer %r: #match-count %r, the files give %d"
              % (fragment, got, want))
    # The figures of the overview's train comparison, 5 against 3.
    check((cases[0][1], cases[1][1]) == (19, 2), "train pairs 5/3: %r" % ((cases[0][1], cases[1][1]),))
    rows = page.evaluate("document.querySelectorAll('#pattern-rows tr').length")
    check(rows == min(PER_PAGE, cases[-1][1]), "explorer pattern view: %d rows" % rows)


def options(page, control):
    return page.evaluate("""Array.from(document.getElementById(%s).options)
        .map(o => [o.value, o.textContent])""" % json.dumps(control))


def problems_shown(page):
    """The problems paragraph: [shown, text, [[link text, fragment]]]."""
    return page.evaluate("""(() => { const p = document.getElementById("problems");
        return [!p.hidden, p.textContent, Array.from(p.querySelectorAll("a"))
          .map(a => [a.textContent, a.getAttribute("href")])]; })()""")


def images_csv_failed(html):
    """Per scope of images.csv ("all" or an architecture number), its rows
    with a failure."""
    with open(html / "images.csv", newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    failed = {}
    for row in rows:
        failed.setdefault(row["scope"], 0)
        if int(row["failures"]) > 0:
            failed[row["scope"]] += 1
    return failed


def check_kinds_and_failed(page, exp, html):
    """The explorer opens on the test files and says so in its control,
    which offers every kind, the held-out ones first, and all; kind=all is
    every kind; failed=1 leaves the images.csv rows of the scope with a
    failure."""
    page.goto("about:blank")
    page.goto((html / "explore.html").resolve().as_uri())
    got = page.evaluate("""[document.getElementById("match-count").textContent,
        document.getElementById("f-kind").value, location.hash]""")
    want = len(exp.cards(kind="test"))
    check(first_number(got[0]) == want and got[1] == "test" and got[2] == "",
          "explorer opened afresh: %r, want %d images of the test files" % (got, want))
    kinds = options(page, "f-kind")
    check(kinds == [["all", "all"], ["test", "test"], ["vali", "vali"], ["train", "train"]],
          "explorer: the file kind control offers %r" % kinds)
    got = page.evaluate("""(() => { const kind = document.getElementById("f-kind");
        kind.value = "all"; kind.dispatchEvent(new Event("change"));
        return [location.hash, document.getElementById("match-count").textContent]; })()""")
    check(got[0] == "#kind=all" and first_number(got[1]) == len(exp.cards()),
          "explorer: the control's all gives %r, want #kind=all and %d" % (got, len(exp.cards())))
    # The page's own link to all images: every kind.
    show(page, "#class=2")
    got = page.evaluate("""new Promise(done => {
      addEventListener("hashchange", () => done(document.getElementById("match-count").textContent),
                       {once: true});
      document.getElementById("all-images").click();
    })""")
    check(first_number(got) == len(exp.cards()), "explorer: all images shows %r, the files give %d"
          % (got, len(exp.cards())))
    failed = images_csv_failed(html)
    check(sorted(failed) == ["3", "4", "5", "all"], "images.csv scopes %r" % sorted(failed))
    for scope, want in sorted(failed.items()):
        fragment = "#kind=all&failed=1" + ("" if scope == "all" else "&arch=" + scope)
        got = show(page, fragment)
        mine = len(select(exp.cards(arch=None if scope == "all" else int(scope)), failed_once=True))
        check(first_number(got) == want == mine, "explorer %r: %r, images.csv has %d rows with a "
              "failure, the result files %d" % (fragment, got, want, mine))
    show(page, "#kind=all")
    got = page.evaluate("""(() => { const box = document.getElementById("f-failed");
        box.checked = true; box.dispatchEvent(new Event("change"));
        return [location.hash, document.getElementById("match-count").textContent]; })()""")
    check(got[0] == "#kind=all&failed=1" and first_number(got[1]) == failed["all"],
          "explorer: the failed box gives %r, want #kind=all&failed=1 and %d" % (got, failed["all"]))


def check_page_box(page, exp):
    """The page box jumps to its page, and to the last or first beyond
    them."""
    cards = exp.cards()
    order = ordered(cards, list(cards), "failures")
    pages = (len(order) + PER_PAGE - 1) // PER_PAGE
    check(pages >= 3, "the example has only %d pages of cards" % pages)
    for typed, want in ((3, 3), (pages + 50, pages), (0, 1), (2, 2)):
        show(page, "#kind=all")
        got = page.evaluate("""(() => { const box = document.getElementById("page-box");
            box.value = %s; box.dispatchEvent(new Event("change"));
            return [document.getElementById("page-info").textContent, location.hash, box.value]; })()"""
                            % json.dumps(str(typed)))
        names = card_names(page)
        shown_want = [[exp.name_of[link], "class %d" % target]
                      for link, target in order[(want - 1) * PER_PAGE:want * PER_PAGE]]
        fragment = "#kind=all" + ("&page=%d" % want if want > 1 else "")
        check(got == ["page %d of %d" % (want, pages), fragment, str(want)] and names == shown_want,
              "explorer page box %s: %r, want page %d of %d" % (typed, got, want, pages))


def check_refused(page, exp):
    """A pattern view without an architecture, or with one the experiment
    lacks, says so and links the valid ones; a class not in the experiment
    is left out with a word, and not added to the list."""
    for fragment, says in (("#view=patterns", "names none"),
                           ("#view=patterns&vs=9", "(vs=9) to pair with; it is left out"),
                           ("#view=patterns&arch=9", "no architecture 9 (arch=9)"),
                           ("#view=patterns&arch=x&kind=all", "no architecture x (arch=x)")):
        got = show(page, fragment)
        shown, text, links = problems_shown(page)
        hidden = page.evaluate("""[document.getElementById("patterns").hidden,
            document.getElementById("pattern-description").hidden]""")
        check(shown and says in text and "null" not in text and hidden == [True, True] and
              first_number(got) == 0 and [t for t, _ in links] == ["3", "4", "5"],
              "explorer %r: %r says %r, links %r" % (fragment, got, text, links))
        # Each link opens that architecture's pattern view of the same kind.
        kind = "test" if "kind=all" not in fragment else None
        for label, href in links:
            got = show(page, href)
            want = exp.patterns(int(label), kind=kind)
            check(first_number(got) == want and not problems_shown(page)[0],
                  "explorer %r, link %s: %r, the files give %d" % (fragment, href, got, want))
    # An unknown architecture to pair with: left out, the others offered.
    got = show(page, "#view=patterns&arch=4&vs=9&kind=train")
    shown, text, links = problems_shown(page)
    check(shown and "no architecture 9 (vs=9)" in text and [t for t, _ in links] == ["3", "5"] and
          first_number(got) == exp.patterns(4, kind="train"),
          "explorer vs=9: %r says %r, links %r" % (got, text, links))
    got = show(page, links[-1][1] if links else "#")
    check(first_number(got) == exp.paired(4, 5, "train"),
          "explorer vs=9, the link to 5: %r, the files give %d" % (got, exp.paired(4, 5, "train")))
    got = show(page, "#arch=9&kind=all")
    shown, text, links = problems_shown(page)
    check(shown and "no architecture 9" in text and "all architectures" in text and
          first_number(got) == len(exp.cards()) and [t for t, _ in links] == ["3", "4", "5"],
          "explorer #arch=9: %r says %r" % (got, text))
    before = options(page, "f-class")
    for fragment, says, field in (("#class=999", "target class 999", "f-class"),
                                  ("#class=-1", "target class -1", "f-class"),
                                  ("#mistaken=99", "class 99", "f-mistaken"),
                                  ("#kind=nine", "kind=nine", "f-kind")):
        got = show(page, fragment)
        shown, text, _ = problems_shown(page)
        value = page.evaluate("document.getElementById(%s).value" % json.dumps(field))
        check(shown and says in text and first_number(got) == len(exp.cards(kind="test")) and
              value in ("", "test") and options(page, "f-class") == before,
              "explorer %r: %r, %s shows %r, says %r" % (fragment, got, field, value, text))
    # The classes a classification can name are those of the mistaken-for
    # control; the next number is none of them, the last one is.
    outputs = [v for v, _ in options(page, "f-mistaken") if v.isdigit()]
    check(outputs == [str(c) for c in range(len(outputs))] and len(outputs) >= 10,
          "explorer: the mistaken-for control offers %r" % outputs)
    got = show(page, "#kind=all&mistaken=%d" % len(outputs))
    shown, text, _ = problems_shown(page)
    check(shown and "mistaken=%d" % len(outputs) in text and first_number(got) == len(exp.cards()),
          "explorer #mistaken=%d: %r says %r" % (len(outputs), got, text))
    last = len(outputs) - 1
    got = show(page, "#kind=all&mistaken=%d" % last)
    check(not problems_shown(page)[0] and
          first_number(got) == len(select(exp.cards(), mistaken=last)) and
          page.evaluate("document.getElementById('f-mistaken').value") == str(last),
          "explorer #mistaken=%d: %r" % (last, got))
    # A flag is 1 or absent: failed=0, failed=yes and imaged=true are left
    # out with a word, never read as set.
    for fragment, key in (("#kind=all&failed=0", "failed=0"),
                          ("#kind=all&failed=yes", "failed=yes")):
        got = show(page, fragment)
        shown, text, _ = problems_shown(page)
        check(shown and key in text and first_number(got) == len(exp.cards()) and
              not page.evaluate("document.getElementById('f-failed').checked"),
              "explorer %r: %r says %r" % (fragment, got, text))
    got = show(page, "#view=patterns&arch=4&kind=train&imaged=true")
    shown, text, _ = problems_shown(page)
    check(shown and "imaged=true" in text and first_number(got) == exp.patterns(4, kind="train"),
          "explorer imaged=true: %r says %r" % (got, text))
    # A change of the controls writes an address without them, and the word goes.
    show(page, "#class=999")
    got = page.evaluate("""(() => { const arch = document.getElementById("f-arch");
        arch.value = "4"; arch.dispatchEvent(new Event("change"));
        return [location.hash, document.getElementById("problems").hidden]; })()""")
    check(got == ["#arch=4", True], "explorer: after a refused class, the controls give %r" % (got,))
    # mistaken=-1, as the report's files number no winner, is no winner.
    got = show(page, "#mistaken=-1&kind=all")
    check(first_number(got) == len(select(exp.cards(), mistaken="none")) and
          page.evaluate("document.getElementById('f-mistaken').value") == "none",
          "explorer #mistaken=-1: %r" % got)


def check_name_pause(page, exp):
    """The name filter waits for a pause in typing, or applies at once on
    Enter."""
    show(page, "#kind=all")
    got = page.evaluate("""(async () => {
      const box = document.getElementById("f-name"), app = EXPLORER.app, before = app.redraws;
      const wait = ms => new Promise(done => setTimeout(done, ms));
      const seen = [];
      for (const text of ["i", "im", "img", "img_0", "img_03"]) {
        box.value = text;
        box.dispatchEvent(new Event("input"));
        await wait(40);
        seen.push(app.redraws - before);
      }
      await wait(400);
      seen.push(app.redraws - before, location.hash,
                document.getElementById("match-count").textContent);
      box.value = "class7";
      box.dispatchEvent(new Event("input"));
      box.dispatchEvent(new KeyboardEvent("keydown", {key: "Enter"}));
      seen.push(app.redraws - before, document.getElementById("match-count").textContent);
      await wait(400);
      seen.push(app.redraws - before);
      return seen;
    })()""")
    want = [0, 0, 0, 0, 0, 1, "#kind=all&name=img_03",
            "%d images" % len(select(exp.cards(), name="img_03", name_of=exp.name_of)),
            2, "%d images" % len(select(exp.cards(), name="class7", name_of=exp.name_of)), 2]
    check(got == want, "explorer name typing: redraws and views %r, want %r" % (got, want))


def count_links(page, html):
    links = []
    for path in [html / "index.html"] + sorted(html.glob("Architecture_*/confusions.html")):
        page.goto(path.resolve().as_uri())
        found = page.evaluate("""Array.from(document.querySelectorAll("a.count"))
            .map(a => [a.href, a.textContent])""")
        links += [(path.relative_to(html).as_posix(), href, text) for href, text in found]
    return links


def check_count_links(page, html):
    links = count_links(page, html)
    check(len(links) > 100, "only %d count links on index.html and the confusion pages" % len(links))
    explorer = (html / "explore.html").resolve().as_uri()
    for source, href, text in links:
        check(href.startswith(explorer + "#"), "%s: count link %r leads elsewhere" % (source, href))
    page.goto(explorer)
    for source, href, text in links:
        got = show(page, "#" + urllib.parse.urlparse(href).fragment)
        check(first_number(got) == int(text),
              "%s: the link %s reads %s, the explorer shows %r" % (source, href, text, got))
    # The first link of each kind once more, loaded afresh.
    kinds_seen = set()
    for source, href, text in links:
        kind = (source.split("/")[-1], re.sub(r"=[^&]*", "", urllib.parse.urlparse(href).fragment))
        if kind in kinds_seen:
            continue
        kinds_seen.add(kind)
        page.goto("about:blank")
        page.goto(href)
        got = page.evaluate("document.getElementById('match-count').textContent")
        check(first_number(got) == int(text), "%s: %s loaded afresh shows %r, not %s"
              % (source, href, got, text))
        check(not page.errors, "%s: errors opening %s: %s" % (source, href, page.errors))
    return len(links)


def issue_rows(html):
    """label_issues.csv's rows per scope, in rank order."""
    with open(html / "label_issues.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    scopes = {}
    for row in rows:
        scopes.setdefault(row["scope"], []).append(row)
    return scopes


def shown_issues(page):
    return page.evaluate("""Array.from(document.querySelectorAll("#cards .card")).map(c => [
        c.querySelector(".name").textContent, c.querySelector(".class").textContent,
        (c.querySelector(".mislabelled") || {}).textContent || null])""")


def check_issues(page, html):
    """The view of the flagged images (view=issues): every scope's cards in
    label_issues.csv's rank order, each marked with its suggested class and
    rank, its given and suggested class filters; the marks on the images
    view's cards of the same scope, and on none other."""
    scopes = issue_rows(html)
    check(sorted(scopes) == ["3", "4", "5", "all"], "label_issues.csv scopes %r" % sorted(scopes))

    def want(rows):
        return [[r["image"], "class " + r["class"], "possibly mislabelled: suggested class %s "
                 "(rank %s)" % (r["suggested_class"], r["rank"])] for r in rows][:PER_PAGE]
    for scope, rows in sorted(scopes.items()):
        fragment = "#view=issues" + ("" if scope == "all" else "&arch=" + scope)
        count = show(page, fragment)
        check(count == "%d images" % len(rows), "explorer %s: %r, want %d" % (fragment, count,
                                                                            len(rows)))
        got = shown_issues(page)
        check(got == want(rows), "explorer %s: cards %r, want %r" % (fragment, got[:2],
                                                                   want(rows)[:2]))
        text = page.evaluate("document.getElementById('issue-description').textContent")
        check(text.startswith("Possibly mislabelled images of " + (
            "all architectures together" if scope == "all" else "architecture " + scope)),
            "explorer %s: description %r" % (fragment, text))
        check(page.evaluate("document.getElementById('filters').hidden"),
              "explorer %s: the images view's filters show" % fragment)
        first = rows[0]
        pair = [r for r in rows if r["class"] == first["class"]
                and r["suggested_class"] == first["suggested_class"]]
        fragment += "&class=%s&suggested=%s" % (first["class"], first["suggested_class"])
        count = show(page, fragment)
        check(count == "%d images" % len(pair) and shown_issues(page) == want(pair),
              "explorer %s: %r, want %d in rank order" % (fragment, count, len(pair)))
    # The images view marks the flagged cards of its scope, those only.
    flagged = {(r["image"], "class " + r["class"]): r for r in scopes["4"]}
    show(page, "#arch=4&kind=all&failed=1")
    cards = shown_issues(page)
    marked = [(n, c) for n, c, mark in cards if mark]
    check(marked and all(mark == "possibly mislabelled: suggested class %s (rank %s)" % (
        flagged[(n, c)]["suggested_class"], flagged[(n, c)]["rank"]) if (n, c) in flagged
        else mark is None for n, c, mark in cards),
        "explorer #arch=4&kind=all&failed=1: marks %r" % marked[:3])
    show(page, "#view=issues&arch=3&suggested=99")
    shown, text, _ = problems_shown(page)
    check(shown and text == "The address's suggested=99 is not a value of suggested; it is left "
          "out.", "explorer: suggested=99 said as %r" % text)
    print("explorer: the flagged images of %d scopes in rank order, their marks and filters"
          % len(scopes))


def check_example(browser, reportgen, example, work):
    import run_example  # examples/run_example.py
    status, stderr = run_example.run(reportgen, example, work, quiet=True)
    if not check(status == 0, "reportgen ended with status %s on the example" % status):
        return
    html = work / "html"
    url = "file://" + urllib.parse.quote(str((work / "images").resolve()))
    exp = Experiment(work, url, [3, 4, 5], [1, 2, 3], KINDS, 10)
    exp.url = url
    page = browser.open_page()
    page.set_viewport(1400, 900)
    page.goto((html / "explore.html").resolve().as_uri())
    check(not page.errors, "explore.html: errors while loading: %s" % page.errors)
    cards = page.evaluate("""Array.from(document.querySelectorAll("#cards .card img"))
        .map(i => [i.loading, i.getAttribute("src")])""")
    check(len(cards) == PER_PAGE and all(lazy == "lazy" and src for lazy, src in cards),
          "explore.html: first page %d cards, lazy thumbnails %r" % (len(cards), cards[:2]))
    loaded = page.evaluate("""new Promise(done => setTimeout(() => done(
        Array.from(document.querySelectorAll("#cards .card img")).slice(0, 6)
          .map(i => i.complete && i.naturalWidth > 0)), 500))""")
    check(all(loaded), "explore.html: the first thumbnails did not load: %r" % loaded)
    check_filters(page, exp, ["class %d" % c for c in range(10)])
    check_controls(page, exp)
    check_patterns(page, exp)
    check_kinds_and_failed(page, exp, html)
    check_page_box(page, exp)
    check_refused(page, exp)
    check_name_pause(page, exp)
    check_issues(page, html)
    check(not page.errors, "explore.html: errors after the filters: %s" % page.errors)
    links = check_count_links(page, html)
    print("explorer: the example's filters, orders, patterns and %d count links checked" % links)


# The names of the named copy of the example: architecture 4 without one,
# class 9 without one, markup as text.
ARCHITECTURE_NAMES = "\ufeff3 logistic regression\r\n\r\n5 <i>svc</i>\r\n"
CLASS_NAMES_OF_DIGITS = "zero\none\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n"


def names_of(path, numbered):
    """The names a names file gives, by number: "<number> <name>" lines, or
    one name a line from class 0 (a byte order mark, blanks around and
    empty lines dropped)."""
    lines = path.read_bytes().decode("utf-8").lstrip("\ufeff").splitlines()
    if not numbered:
        return {i: line.strip() for i, line in enumerate(lines) if line.strip()}
    return {int(line.split(None, 1)[0]): line.split(None, 1)[1].strip()
            for line in lines if line.strip()}


def check_names(browser, reportgen, example, work):
    """The example again with res/architectures.txt and pat/classes.txt:
    the architectures by name in the control, on the cards and in the
    pattern views' headings, the classes as "0 zero" and "class 9"."""
    import run_example
    status, _ = run_example.run(reportgen, example, work, quiet=True)
    if not check(status == 0, "reportgen on the example: status %s" % status):
        return
    (work / "res" / "architectures.txt").write_bytes(ARCHITECTURE_NAMES.encode("utf-8"))
    (work / "pat" / "classes.txt").write_bytes(CLASS_NAMES_OF_DIGITS.encode("utf-8"))
    run = subprocess.run([str(reportgen), "3", "3", "5", run_example.image_url(work / "images"), "20",
                          "1", "1", "1"], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if not check(run.returncode == 0, "reportgen on the named example: %r" % run.stderr[:300]):
        return
    archs = names_of(work / "res" / "architectures.txt", True)
    classes = names_of(work / "pat" / "classes.txt", False)

    def arch_label(a, word=""):
        return "%d %s" % (a, archs[a]) if a in archs else ("%s %d" % (word, a)).strip()

    def class_label(c):
        return "%d %s" % (c, classes[c]) if c in classes else "class %d" % c
    url = "file://" + urllib.parse.quote(str((work / "images").resolve()))
    exp = Experiment(work, url, [3, 4, 5], [1, 2, 3], KINDS, 10)
    page = browser.open_page()
    page.goto((work / "html" / "explore.html").resolve().as_uri())
    check(options(page, "f-arch") == [["", "all"]] + [[str(a), arch_label(a)] for a in (3, 4, 5)],
          "named: the architecture control offers %r" % options(page, "f-arch"))
    check(options(page, "f-class") == [["", "any"]] + [[str(c), class_label(c)] for c in range(10)],
          "named: the class control offers %r" % options(page, "f-class"))
    check(options(page, "f-mistaken") == [["", "any"], ["none", "no winner"]] +
          [[str(c), class_label(c)] for c in range(10)],
          "named: the mistaken-for control offers %r" % options(page, "f-mistaken"))
    # Every card of the first page of every kind: its class and, per
    # architecture with classifications, a row with the label.
    show(page, "#kind=all&sort=name")
    got = page.evaluate("""Array.from(document.querySelectorAll("#cards .card")).map(c =>
        [c.querySelector(".name").textContent, c.querySelector(".class").textContent,
         Array.from(c.querySelectorAll("tr")).slice(1).map(r => r.cells[0].textContent)])""")
    cards = {}
    for (a, k, r), rows in exp.files.items():
        for _, target, _, _, link, _ in rows:
            if link is not None:
                cards.setdefault((link, target), set()).add(a)
    order = sorted(cards, key=lambda key: (key[0].encode("utf-8"), key[1]))[:PER_PAGE]
    want = [[exp.name_of[link], class_label(target), [arch_label(a) for a in sorted(cards[(link, target)])]]
            for link, target in order]
    check(got == want, "named: the first cards %r, want %r" % (got[:2], want[:2]))
    for fragment, heading, heads in (
            ("#view=patterns&arch=5", "Patterns of " + arch_label(5, "architecture") + ":",
             [arch_label(5, "Architecture")]),
            ("#view=patterns&arch=4&vs=3&result=wrong", "Patterns paired between %s and %s by run"
             % (arch_label(4, "architecture"), arch_label(3, "architecture")),
             [arch_label(4, "Architecture"), arch_label(3, "Architecture")])):
        show(page, fragment)
        got = page.evaluate("""[document.getElementById("pattern-description").textContent,
            document.getElementById("arch-head").textContent,
            document.getElementById("vs-head").hidden ? null : document.getElementById("vs-head").textContent]""")
        check(got[0].startswith(heading) and [h for h in got[1:] if h is not None] == heads,
              "named %r: heading %r, want %r and %r" % (fragment, got, heading, heads))
    check(page.evaluate("document.querySelectorAll('#cards i, #patterns i, select i').length") == 0,
          "named: an architecture's markup became an element")
    check(not page.errors, "named: errors %s" % page.errors)
    print("explorer: architecture and class names checked")


def check_generated(browser, reportgen, work):
    """Experiments generated as tests/overview/check_generated.py makes them
    (blocks left out, numbers written twice, no winners, missing files),
    with blocks whose numbers name no pattern added: every count link of
    the overview and the confusion pages still opens its number."""
    import random
    import check_generated as generated
    total = no_winner = 0
    # Seed 18 has train and vali files but no test files: the first view is
    # every kind.
    for seed in (3, 5, 6, 8, 18):
        folder = work / ("seed%d" % seed)
        if folder.exists():
            shutil.rmtree(folder)
        exp = generated.generate(random.Random(seed), str(folder))
        # Blocks numbered beyond the pattern list and 0, as one of the file's
        # own confusions and a right answer: paired and counted, but
        # without an image, so no confusion page counts them.
        classes = int(re.search(rb"No. of output units : (\d+)",
                                (folder / "pat" / "train0.pat").read_bytes()).group(1))
        key, (_, _, target, output, _) = next(
            (key, b) for key, blocks in sorted(exp["files"].items()) for b in blocks
            if b[2] >= 0 and b[3] >= 0 and b[3] != b[2])
        res = folder / "res" / ("%s%d_%d.res" % (key[1], key[0], key[2]))
        extra = ["#999.1", generated.one_hot(classes, target), generated.one_hot(classes, output),
                 "#0.1", generated.one_hot(classes, target), generated.one_hot(classes, target)]
        with open(res, "ab") as f:
            f.write(("\r\n".join(extra) + "\r\n").encode())
        args = [str(exp["runs"]), str(exp["first"]), str(exp["last"]), generated.URL, "All"] + \
            [str(f) for f in exp["flags"]]
        run = subprocess.run([str(reportgen)] + args, cwd=folder, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
        if not check(run.returncode == 0, "generated seed %d: status %d %r"
                     % (seed, run.returncode, run.stderr[:300])):
            continue
        page = browser.open_page()
        links = count_links(page, folder / "html")
        page.goto((folder / "html" / "explore.html").resolve().as_uri())
        no_winner += check_generated_views(page, exp, folder, classes, seed)
        for source, href, text in links:
            got = show(page, "#" + urllib.parse.urlparse(href).fragment)
            check(first_number(got) == int(text), "generated seed %d, %s: %s reads %s, the "
                  "explorer shows %r" % (seed, source, href, text, got))
        # The thumbnails lead to a made-up host; any other error counts.
        errors = [e for e in page.errors if "pics.example" not in e]
        check(not errors, "generated seed %d: errors %s" % (seed, errors))
        total += len(links)
    check(no_winner > 0, "the generated experiments have no image without a winner")
    print("explorer: %d count links of generated experiments checked, %d images without a winner "
          "among them" % (total, no_winner))


def check_generated_views(page, generated_exp, folder, classes, seed):
    """On a generated experiment, counted here from its files: the first
    view (the test files where the experiment has them, else every kind),
    no winner in the mistaken-for filter, and failed=1 against images.csv."""
    import check_generated as generated
    kinds = [k for k, flag in zip(KINDS, generated_exp["flags"]) if flag]
    archs = list(range(generated_exp["first"], generated_exp["last"] + 1))
    exp = Experiment(folder, generated.URL, archs, range(1, generated_exp["runs"] + 1), kinds,
                     classes)
    first = "test" if "test" in kinds else None
    got = page.evaluate("document.getElementById('match-count').textContent")
    check(first_number(got) == len(exp.cards(kind=first)),
          "generated seed %d (kinds %s): the first view %r, the files give %d"
          % (seed, kinds, got, len(exp.cards(kind=first))))
    failed = images_csv_failed(folder / "html")
    cases = [("#kind=all&mistaken=none", len(select(exp.cards(), mistaken="none"))),
             ("#mistaken=-1", len(select(exp.cards(kind=first), mistaken="none"))),
             ("#kind=all&failed=1", failed.get("all", 0))]
    for a in archs:
        cases += [("#kind=all&mistaken=none&arch=%d" % a,
                   len(select(exp.cards(arch=a), mistaken="none"))),
                  ("#kind=all&failed=1&arch=%d" % a, failed.get(str(a), 0))]
    for fragment, want in cases:
        got = show(page, fragment)
        check(first_number(got) == want, "generated seed %d: %s shows %r, the files give %d"
              % (seed, fragment, got, want))
    # The first page of each order, with images wrong only without a
    # winner among them.
    cards = exp.cards()
    for sort in ("failures", "confidence", "name", "truevalue"):
        show(page, "#kind=all&sort=" + sort)
        got = [name for name, _ in card_names(page)]
        want = [exp.name_of[link] for link, _ in ordered(cards, list(cards), sort)[:PER_PAGE]]
        check(got == want, "generated seed %d sorted by %s: first cards %r, want %r"
              % (seed, sort, got[:4], want[:4]))
    return cases[0][1]


# ---------------------------------------------------------------- ties

def right(target):
    return (target, 0.9)


# Cards made for the sort orders, their ties and every filter's ends: per
# image its name, its target class and its blocks by (architecture, kind,
# run), each (output class or -1 for no winner, winning value).
T = "train"
E = "test"
TIES = [
    # Failure rates: 3/4 > 2/3 > 2/4 = 2/4 = 1/2 > 2/6 = 1/3; among equal
    # rates more failures first, then the link's bytes.
    ("rate/a.png", 0, {(1, E, 1): [right(0)], (1, E, 2): [(1, 0.6)]}),
    ("rate/b.png", 0, {(1, T, 1): [right(0)], (1, T, 2): [(1, 0.6)], (1, E, 1): [right(0)],
                       (1, E, 2): [(2, 0.7)]}),
    ("rate/c.png", 0, {(1, T, 1): [(3, 0.65)], (1, T, 2): [right(0)], (1, E, 1): [right(0)],
                       (1, E, 2): [(1, 0.61)]}),
    ("rate/d.png", 1, {(1, T, 1): [(0, 0.8)], (1, T, 2): [(0, 0.8)], (1, E, 1): [(2, 0.6)],
                       (1, E, 2): [right(1)]}),
    ("rate/e.png", 1, {(1, T, 1): [(0, 0.7)], (1, E, 1): [(0, 0.7)], (1, E, 2): [right(1)]}),
    ("rate/f.png", 1, {(1, T, 1): [(2, 0.5)], (1, E, 1): [right(1)], (1, E, 2): [right(1)]}),
    ("rate/g.png", 1, {(1, T, 1): [right(1)], (1, T, 2): [(3, 0.5)], (1, E, 1): [right(1)],
                       (1, E, 2): [right(1)], (2, E, 1): [(3, 0.55)], (2, E, 2): [right(1)]}),
    # Link order against name order: the link drops what comes before the
    # name's first colon; bytes, not letters ("B2" before "a2", "f2" before
    # "\u00e9").
    ("z:order/h.png", 2, {(1, E, 1): [(0, 0.5)]}),
    ("a:order/i.png", 2, {(1, E, 1): [(0, 0.5)]}),
    ("order/B2.png", 2, {(1, E, 1): [(0, 0.5)]}),
    ("order/a2.png", 2, {(1, E, 1): [(0, 0.5)]}),
    ("order/\u00e9.png", 2, {(1, E, 1): [(0, 0.5)]}),
    ("order/f2.png", 2, {(1, E, 1): [(0, 0.5)]}),
    # One link, a target class in each run: two cards, by class, though
    # the higher class comes first in the files.
    ("same/x.png", 3, {(1, E, 1): [(1, 0.5)]}),
    ("same/x.png", 2, {(1, E, 2): [(1, 0.5)]}),
    # Confidence: means 0.6 > 0.5 = 0.5 = 0.5 (by link), though p's largest
    # value is 0.9; never wrong with a winner last.
    ("conf/p.png", 2, {(2, E, 1): [(0, 0.9)], (2, E, 2): [(1, 0.1)]}),
    ("conf/q.png", 2, {(2, E, 1): [(0, 0.6)], (2, E, 2): [right(2)]}),
    ("conf/r.png", 2, {(2, E, 1): [(0, 0.5)]}),
    ("conf/s.png", 2, {(2, E, 1): [(-1, 0)], (2, E, 2): [right(2)]}),
    ("conf/t.png", 2, {(2, E, 1): [right(2)]}),
    ("conf/u.png", 2, {(2, E, 1): [(1, 0.3)], (2, E, 2): [(0, 0.7)]}),
    # Mistaken for: two classes as often (the lower one), or one more often.
    ("tie/m.png", 3, {(1, T, 1): [(1, 0.6)], (1, T, 2): [(0, 0.6)], (2, T, 1): [(1, 0.6)],
                      (2, T, 2): [(0, 0.6)]}),
    ("tie/n.png", 3, {(1, T, 1): [(2, 0.6)], (1, T, 2): [(1, 0.6)], (1, E, 1): [(2, 0.6)]}),
]
TIE_CLASSES = 4
# The thumbnails lead to a made-up host, whose errors do not count.
TIE_URL = "http://pics.example/"


def write_ties(work):
    """The pattern files (every image of a kind and run that some result
    file names, in TIES's order) and the result files; (1, test, 1) has a
    block numbered 99, which names no pattern, and (2, test, 1) a number
    written twice."""
    files = {}
    for name, target, blocks in TIES:
        for key, outcomes in blocks.items():
            files.setdefault(key, []).append((name, target, outcomes))
    head = "SNNS pattern definition file V3.2\ngenerated at Mon Mar  4 10:00:00 2024\n\n\n"
    units = "No. of input units : 1\nNo. of output units : %d\n\n" % TIE_CLASSES
    write(work / "pat" / "train0.pat", head + "No. of patterns : 0\n" + units)
    numbers = {}
    for kind in (T, E):
        for run in (1, 2):
            names = []
            for (a, k, r), entries in sorted(files.items()):
                if (k, r) == (kind, run):
                    names += [n for n, _, _ in entries if n not in names]
            text = head + "No. of patterns : %d\n" % len(names) + units
            for i, name in enumerate(names, 1):
                numbers[(kind, run, name)] = i
                text += '# Patron de entrada %d, Imagen:"%s"\n0.5\n# Patron de salida %d:\n%s\n' % (
                    i, name, i, " ".join(["0"] * TIE_CLASSES))
            write(work / "pat" / ("%s%d.pat" % (kind, run)), text)

    def values(output, value):
        return " ".join(("%.5f" % value) if c == output else "0" for c in range(TIE_CLASSES))
    for (arch, kind, run), entries in sorted(files.items()):
        text = "SNNS result file V1.4-3D\ngenerated at Mon Mar  4 11:00:00 2024\n\nteaching output included\n"
        for name, target, outcomes in entries:
            for output, value in outcomes:
                text += "#%d.1\n%s\n%s\n" % (numbers[(kind, run, name)], values(target, 1),
                                              values(output, value))
        if (arch, kind, run) == (1, E, 1):
            text += "#99.1\n%s\n%s\n" % (values(0, 1), values(0, 0.9))
        if (arch, kind, run) == (2, E, 1):
            text += "#1.1\n%s\n%s\n" % (values(0, 1), values(2, 0.7))
        write(work / "res" / ("%s%d_%d.res" % (kind, arch, run)), text)


def js_fixed(x, places):
    """Number.prototype.toFixed: the nearest, the larger of two as near."""
    from decimal import Decimal, ROUND_HALF_UP
    return str(Decimal(x).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))


def value_text(code):
    return js_fixed(code / 100000, 5).rstrip("0").rstrip(".")


def card_rows(exp, link, target, kind):
    """A card's table as the explorer draws it: per architecture with
    classifications, its counts, what it was mistaken for and its
    confidence when wrong and its mean target value."""
    rows = []
    for arch in exp.archs:
        cards = exp.cards(arch=arch, kind=kind)
        if (link, target) not in cards:
            continue
        n, failed, taken, codes, no_winner, true_codes = cards[(link, target)]
        mistaken = mistaken_for(cards[(link, target)])
        # The class mistaken for most often, then the wrong ones without a
        # winner, each with its count.
        parts = [] if mistaken is None else ["class %d \u00d7%d" % (mistaken, taken[mistaken])]
        parts += ["no winner \u00d7%d" % no_winner] if no_winner else []
        rows.append([str(arch), str(n), str(failed), "; ".join(parts) or "\u2013",
                     "\u2013" if not codes else "%s, max %s" % (
                         js_fixed(sum(codes) / len(codes) / 100000, 3), value_text(max(codes))),
                     js_fixed(sum(true_codes) / n / 100000, 3)])
    return rows


def shown_cards(page):
    return page.evaluate("""Array.from(document.querySelectorAll("#cards .card")).map(c => [
        c.querySelector(".name").textContent, c.querySelector(".class").textContent,
        Array.from(c.querySelectorAll("tr")).slice(1).map(tr =>
          Array.from(tr.children).map(td => td.textContent))])""")


def output_text(output, code):
    return "no winner" if output < 0 else "class %d (%s)" % (output, value_text(code))


def check_ties(browser, reportgen, work):
    """Sort orders, their ties and every filter of both views on cards made
    for them: each view's cards or rows, in order where the view has one,
    against this script's own rules."""
    if work.exists():
        shutil.rmtree(work)
    write_ties(work)
    run = subprocess.run([str(reportgen), "2", "1", "2", TIE_URL, "20", "1", "1", "0"], cwd=work,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if not check(run.returncode == 0, "ties: reportgen ended with %d %r" % (run.returncode, run.stderr)):
        return
    exp = Experiment(work, TIE_URL, [1, 2], [1, 2], [T, E], TIE_CLASSES)
    page = browser.open_page()
    page.goto((work / "html" / "explore.html").resolve().as_uri())
    check(not [e for e in page.errors if "pics.example" not in e],
          "ties: errors while loading: %s" % page.errors)
    # Each view: its fragment, the scope of the files ("kind": None for
    # every kind; without a kind the explorer shows the test files) and the
    # filters.
    image_views = [
        ("", {"kind": E}, {}), ("kind=all", {"kind": None}, {}),
        ("arch=1&kind=all", {"arch": 1, "kind": None}, {}),
        ("arch=2&kind=all", {"arch": 2, "kind": None}, {}),
        ("kind=train", {"kind": T}, {}), ("arch=1&kind=test", {"arch": 1, "kind": E}, {}),
        ("arch=2", {"arch": 2, "kind": E}, {}),
        ("kind=all&class=2", {"kind": None}, {"cls": 2}),
        ("kind=all&class=0&arch=2", {"arch": 2, "kind": None}, {"cls": 0}),
        ("kind=all&mistaken=0", {"kind": None}, {"mistaken": 0}),
        ("kind=all&mistaken=1", {"kind": None}, {"mistaken": 1}),
        ("kind=all&mistaken=2", {"kind": None}, {"mistaken": 2}),
        ("arch=1&kind=all&mistaken=1", {"arch": 1, "kind": None}, {"mistaken": 1}),
        ("kind=all&mistaken=none", {"kind": None}, {"mistaken": "none"}),
        ("kind=all&failed=1", {"kind": None}, {"failed_once": True}),
        ("arch=2&failed=1", {"arch": 2, "kind": E}, {"failed_once": True}),
        ("kind=all&fmin=50", {"kind": None}, {"fmin": 50}),
        ("kind=all&fmax=50", {"kind": None}, {"fmax": 50}),
        ("kind=all&fmin=50&fmax=50", {"kind": None}, {"fmin": 50, "fmax": 50}),
        ("kind=all&fmin=50.001", {"kind": None}, {"fmin": Fraction("50.001")}),
        ("kind=all&fmax=33.3333", {"kind": None}, {"fmax": Fraction("33.3333")}),
        ("kind=all&fmin=33.3333&fmax=33.3334", {"kind": None},
         {"fmin": Fraction("33.3333"), "fmax": Fraction("33.3334")}),
        ("kind=all&fmax=0", {"kind": None}, {"fmax": 0}),
        ("kind=all&fmin=100", {"kind": None}, {"fmin": 100}),
        ("kind=all&cmin=0.5", {"kind": None}, {"cmin": 0.5}),
        ("kind=all&cmax=0.5", {"kind": None}, {"cmax": 0.5}),
        ("kind=all&cmin=0.5&cmax=0.5", {"kind": None}, {"cmin": 0.5, "cmax": 0.5}),
        ("kind=all&cmin=0.50001", {"kind": None}, {"cmin": 0.50001}),
        ("kind=all&cmax=0.49999", {"kind": None}, {"cmax": 0.49999}),
        ("arch=2&cmin=0.55", {"arch": 2, "kind": E}, {"cmin": 0.55}),
        ("kind=all&name=B2", {"kind": None}, {"name": "B2"}),
        ("kind=all&name=ORDER%2FA", {"kind": None}, {"name": "ORDER/A"}),
        ("kind=all&name=z%3A", {"kind": None}, {"name": "z:"}),
        ("kind=all&name=%C3%A9", {"kind": None}, {"name": "\u00e9"}),
    ]
    views = 0
    for fragment, scope, chosen in image_views:
        for sort in ("failures", "confidence", "name"):
            address = "#" + fragment + ("&" if fragment else "") + "sort=" + sort
            got = show(page, address)
            # The name filter waits a moment after the last change.
            if "name" in chosen:
                got = page.evaluate("""new Promise(done => setTimeout(() => done(
                    document.getElementById("match-count").textContent), 600))""")
            cards = exp.cards(**scope)
            keys = ordered(cards, select(cards, name_of=exp.name_of, **chosen), sort)
            want = [[exp.name_of[link], "class %d" % target, card_rows(exp, link, target, scope.get("kind"))]
                    for link, target in keys]
            shown = shown_cards(page)
            check(first_number(got) == len(keys) and shown == want,
                  "ties %s: %r and cards %r, want %d and %r" % (address, got, shown[:4], len(keys), want[:4]))
            views += 1
    # The filters that matter are not empty, and the tie rules are met.
    check(len(select(exp.cards(), mistaken=0)) >= 1 and len(select(exp.cards(), mistaken="none")) >= 1
          and not any(exp.name_of[k[0]] == "tie/m.png" for k in select(exp.cards(), mistaken=1)),
        "ties: tie/m.png is not mistaken for the lower of its two classes")

    def pattern_view(arch, versus=None, **filters):
        """The rows of a pattern view as the page shows them, kept apart by
        everything but their order."""
        rows = exp.pattern_rows(arch, **{k: v for k, v in filters.items() if k != "vsresult"})
        other = {}
        if versus is not None:
            for (a, k, r), blocks in exp.files.items():
                if a == versus:
                    seen = {}
                    for number, t, o, code, _, _ in blocks:
                        seen[number] = seen.get(number, 0) + 1
                        other[(k, r, number, seen[number])] = (t, o, code)
        out, seen = [], {}
        for k, r, number, t, o, code, link in rows:
            seen[(k, r, number)] = seen.get((k, r, number), 0) + 1
            cells = [exp.name_of[link] if link else "(no image)", k, str(r), str(number),
                     "class %d" % t, output_text(o, code)]
            if versus is not None:
                partner = other.get((k, r, number, seen[(k, r, number)]))
                if partner is None:
                    continue
                vs = filters.get("vsresult")
                if vs is not None and (partner[1] == partner[0]) != (vs == "right"):
                    continue
                cells.append(output_text(partner[1], partner[2]))
            out.append(cells)
        return sorted(out)
    pattern_views = [
        ("arch=1", 1, None, {"kind": E}), ("arch=1&kind=all", 1, None, {}),
        ("arch=2&kind=all", 2, None, {}), ("arch=1&kind=test", 1, None, {"kind": E}),
        ("arch=1&kind=all&run=2", 1, None, {"run": 2}),
        ("arch=1&kind=train&run=1", 1, None, {"kind": T, "run": 1}),
        ("arch=1&kind=all&target=2", 1, None, {"target": 2}),
        ("arch=1&kind=all&output=0", 1, None, {"output": 0}),
        ("arch=2&kind=all&output=none", 2, None, {"output": "none"}),
        ("arch=1&kind=all&target=1&result=wrong", 1, None, {"target": 1, "result": "wrong"}),
        ("arch=2&kind=all&result=right", 2, None, {"result": "right"}),
        ("arch=1&kind=test&imaged=1", 1, None, {"kind": E, "imaged": True}),
        ("arch=1&vs=2&kind=test", 1, 2, {"kind": E}),
        ("arch=2&vs=1&kind=all&run=1", 2, 1, {"run": 1}),
        ("arch=1&vs=2&kind=all&result=right&vsresult=wrong", 1, 2,
         {"result": "right", "vsresult": "wrong"}),
        ("arch=1&vs=2&kind=test&result=wrong&vsresult=right", 1, 2,
         {"kind": E, "result": "wrong", "vsresult": "right"}),
    ]
    for fragment, arch, versus, filters in pattern_views:
        address = "#view=patterns&" + fragment
        got = show(page, address)
        want = pattern_view(arch, versus, **filters)
        shown = sorted(page.evaluate("""Array.from(document.querySelectorAll("#pattern-rows tr")).map(tr =>
            Array.from(tr.children).slice(1).map(td => td.textContent))"""))
        check(first_number(got) == len(want) and shown == want,
              "ties %s: %r and rows %r, want %d and %r" % (address, got, shown[:3], len(want), want[:3]))
        views += 1
    check(exp.patterns(1, kind=E, imaged=False) > exp.patterns(1, kind=E, imaged=True),
          "ties: no block without an image")
    errors = [e for e in page.errors if "pics.example" not in e]
    check(not errors, "ties: errors: %s" % errors)
    print("explorer: %d views of the tie cards checked" % views)


# ---------------------------------------------------------------- hostile names

# (A name ends at its second double quote, so none holds one.)
HOSTILE = ["C:\\odd\\<img src=x onerror=window.__hit=1>.png", "odd/it's.png",
           "odd/back\\slash & amp;.png", "odd/</script><script>window.__hit=2</script>.png",
           "odd/caf\u00e9 \u00f1and\u00fa.png", "odd/plain.png"]
CLASS_NAMES = ["<b>zero</b>", "o'ne \"1\""]
# A PNG of one white pixel.
PIXEL = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                      "1f15c4890000000d49444154789c63f8ffff3f0005fe02fea7d69b4a00"
                      "00000049454e44ae426082")


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.replace("\n", "\r\n").encode("utf-8"))


def check_hostile(browser, reportgen, work):
    if work.exists():
        shutil.rmtree(work)
    head = "SNNS pattern definition file V3.2\ngenerated at Mon Mar  4 10:00:00 2024\n\n\n"
    patterns = head + "No. of patterns : %d\nNo. of input units : 1\nNo. of output units : 2\n\n" % len(HOSTILE)
    result = "SNNS result file V1.4-3D\ngenerated at Mon Mar  4 11:00:00 2024\n\nteaching output included\n"
    for i, name in enumerate(HOSTILE, 1):
        patterns += '# Patron de entrada %d, Imagen:"%s"\n0.5\n# Patron de salida %d:\n1 0\n' % (i, name, i)
        result += "#%d.1\n%s\n%s\n" % (i, "1 0" if i % 2 else "0 1", "0.3 0.7" if i < 4 else "0.8 0.2")
    write(work / "pat" / "train0.pat", patterns)
    write(work / "pat" / "train1.pat", patterns)
    write(work / "pat" / "classes.txt", "\n".join(CLASS_NAMES) + "\n")
    write(work / "res" / "train1_1.res", result)
    # Every thumbnail is there, under its odd name: a thumbnail that does
    # not load would be an error of its own.
    images = work / "images"
    url = "file://" + urllib.parse.quote(str(images)) + "/"
    for name in HOSTILE:
        target = images / link_of("", name).lstrip("/")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(PIXEL)
    run = subprocess.run([str(reportgen), "1", "1", "1", url, "20", "1", "0", "0"],
                         cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if not check(run.returncode == 0, "reportgen on the hostile names: %d %r" % (run.returncode, run.stderr)):
        return
    page = browser.open_page()
    page.goto((work / "html" / "explore.html").resolve().as_uri())
    check(not page.errors, "hostile names: errors while loading: %s" % page.errors)
    got = page.evaluate("""[Array.from(document.querySelectorAll("#cards .name")).map(n => n.textContent),
        Array.from(document.querySelectorAll("#cards .class")).map(n => n.textContent),
        document.querySelectorAll("#cards img").length, document.querySelectorAll("#cards b, script[src='x']").length,
        window.__hit === undefined]""")
    names, labels, images, injected, untouched = got
    check(sorted(names) == sorted(HOSTILE), "hostile names shown as %r" % names)
    check(set(labels) <= {"0 " + CLASS_NAMES[0], "1 " + CLASS_NAMES[1]} and len(set(labels)) == 2,
          "hostile class names shown as %r" % labels)
    check(images == len(HOSTILE) and injected == 0 and untouched,
          "hostile names made elements or ran: %d images, %d injected, untouched %s"
          % (images, injected, untouched))
    rows = show(page, "#view=patterns&arch=1")
    shown = page.evaluate("""Array.from(document.querySelectorAll("#pattern-rows td.name")).map(n => n.textContent)""")
    check(first_number(rows) == len(HOSTILE) and sorted(shown) == sorted(HOSTILE),
          "hostile names in the pattern view: %r %r" % (rows, shown))
    check(page.evaluate("window.__hit === undefined") and not page.errors,
          "hostile names: something ran (%s)" % page.errors)


def check_value_codes(browser, reportgen, work):
    """A winning value beyond what the explorer's value codes hold (a few
    digits of 64 of hundred-thousandths, far below 1e14) is shown as a
    lower bound, with a sign, below the value; a value within them as it
    is. A target value below 0 is held to the hundred-thousandth: a filter
    of the true value from and to it keeps its image."""
    if work.exists():
        shutil.rmtree(work)
    head = "SNNS pattern definition file V3.2\ngenerated at Mon Mar  4 10:00:00 2024\n\n\n"
    names = ["huge.png", "small.png", "below.png"]
    patterns = head + "No. of patterns : 3\nNo. of input units : 1\nNo. of output units : 2\n\n"
    result = "SNNS result file V1.4-3D\ngenerated at Mon Mar  4 11:00:00 2024\n\nteaching output included\n"
    for i, (name, wrong) in enumerate(zip(names, ["0 100000000000000", "0.25 0.5", "-0.5 0.25"]), 1):
        patterns += '# Patron de entrada %d, Imagen:"%s"\n0.5\n# Patron de salida %d:\n1 0\n' % (i, name, i)
        result += "#%d.1\n1 0\n%s\n" % (i, wrong)
    write(work / "pat" / "train0.pat", patterns)
    write(work / "pat" / "train1.pat", patterns)
    write(work / "res" / "train1_1.res", result)
    run = subprocess.run([str(reportgen), "1", "1", "1", TIE_URL, "20", "1", "0", "0"],
                         cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if not check(run.returncode == 0, "value codes: reportgen ended with %d %r" % (run.returncode, run.stderr)):
        return
    page = browser.open_page()
    page.goto((work / "html" / "explore.html").resolve().as_uri())
    show(page, "#kind=all&sort=name")
    cells = {name: [row[4] for row in rows] for name, _, rows in shown_cards(page)}
    huge, small = cells.get("huge.png", [""]), cells.get("small.png", [""])
    check(len(huge) == 1 and ", max \u2265 " in huge[0] and 1 < float(huge[0].split()[-1]) < 1e14,
          "value codes: a winning value of 1e14 is shown as %r" % huge)
    check(small == ["0.500, max 0.5"], "value codes: a winning value of 0.5 is shown as %r" % small)
    # A file whose largest winning value takes its widest code exactly
    # (0.04095 is 64 x 64 - 1 hundred-thousandths) shows it as it is.
    exact = work / "exact"
    write(exact / "pat" / "train0.pat", patterns)
    write(exact / "pat" / "train1.pat", patterns)
    write(exact / "res" / "train1_1.res", result.replace("0 100000000000000", "0 0.04095")
          .replace("0.25 0.5", "0.04 0.01").replace("-0.5 0.25", "0.03 0.02"))
    run = subprocess.run([str(reportgen), "1", "1", "1", TIE_URL, "20", "1", "0", "0"],
                         cwd=exact, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if check(run.returncode == 0, "value codes: reportgen ended with %d %r" % (run.returncode, run.stderr)):
        page.goto((exact / "html" / "explore.html").resolve().as_uri())
        show(page, "#kind=all&sort=name")
        widest = {name: [row[4] for row in rows] for name, _, rows in shown_cards(page)}.get("huge.png")
        check(widest == ["0.041, max 0.04095"],
              "value codes: a winning value that takes its widest code exactly is shown as %r" % widest)
        page.goto((work / "html" / "explore.html").resolve().as_uri())
    # The target values: 0 (huge.png), 0.25 (small.png), -0.5 (below.png).
    for fragment, want in (("#kind=all&tmin=-0.5&tmax=-0.5", ["below.png"]),
                           ("#kind=all&tmin=-0.49999", ["huge.png", "small.png"]),
                           ("#kind=all&tmax=-0.50001", []),
                           ("#kind=all&tmax=-0.1", ["below.png"])):
        show(page, fragment)
        got = sorted(name for name, _, _ in shown_cards(page))
        check(got == want, "value codes: %s shows %r, want %r" % (fragment, got, want))


# ---------------------------------------------------------------- links

# Links that would run a script or hand themselves to another program, in
# the spellings a browser still reads as their scheme, and links that are
# fine; whichever each is, the browser's own URL parser says.
LINKS = [
    "javascript:alert(1)", "JAVASCRIPT:alert(1)", "JaVaScRiPt:alert(1)", " javascript:alert(1)",
    "\tjavascript:alert(1)", "\njavascript:alert(1)", "\rjavascript:alert(1)",
    "\x00javascript:alert(1)", "\x01javascript:alert(1)", "\x08javascript:alert(1)",
    "\x1fjavascript:alert(1)", "\x0b\x0cjavascript:alert(1)", "   \t javascript:alert(1)",
    "java\tscript:alert(1)", "java\nscript:alert(1)", "java\rscript:alert(1)",
    "jav\tas\ncr\ript:alert(1)", "javascript\t:alert(1)", "javascript:\talert(1)",
    "\x7fjavascript:alert(1)", "data:text/html,<script>alert(1)</script>",
    "DATA:text/html;base64,PHNjcmlwdD4=", " data:image/svg+xml,<svg onload=alert(1)>",
    "vbscript:msgbox(1)", "livescript:alert(1)", "about:blank", "blob:http://pics.example/x",
    "filesystem:http://pics.example/temporary/x", "ms-settings:", "mailto:a@pics.example",
    "tel:123", "ftp://pics.example/a.png", "ws://pics.example/", "chrome://settings",
    "view-source:http://pics.example/", "jar:file:///x!/y", "x-y+z.w:payload", "a1:b",
    "httpx://pics.example/", "htt:p", "fil:e",
    "http://pics.example/a.png", "HTTPS://pics.example/a.png", "file:///home/me/a.png",
    " \tFiLe:///home/me/a.png", "C:/set/a.png", "c:\\set\\a.png", "images/a.png",
    "../../img/a:b.png", "/srv/a.png", "//pics.example/a.png", "?q=javascript:x",
    "#javascript:x", "a b:c", "1abc:x", "%6Aavascript:alert(1)", "javascript%3Aalert(1)",
    "\u00e9:x", "ja\u00e9:x",
]
ALLOWED = ("http:", "https:", "file:")


def browser_verdicts(page, links):
    """Per link: what safeLink keeps of it, and the scheme the browser's
    URL parser gives it against an http page (null where it is no URL)."""
    return page.evaluate("""(%s).map(link => {
      let protocol = null;
      try { protocol = new URL(link, "http://base.example/dir/page.html").protocol; } catch (e) {}
      return [EXPLORER.app.safeLink(link), protocol];
    })""" % json.dumps(links))


def made_safe(link):
    """The link as reportgen writes it (docs/reference.md): one whose scheme,
    judged as the URL standard's parser judges it, is not allowed gets the
    colon that ends the scheme as %3A; that is its first colon, since
    neither a scheme nor what the parser drops holds one."""
    text = link.lstrip("".join(chr(c) for c in range(0x21)))
    text = text.replace("\t", "").replace("\n", "").replace("\r", "")
    m = re.match(r"([A-Za-z][A-Za-z0-9+.\-]*):", text)
    if m and len(m.group(1)) > 1 and m.group(1).lower() not in ("http", "https", "file"):
        return link.replace(":", "%3A", 1)
    return link


def followed(protocol):
    return protocol in ALLOWED or (protocol is not None and len(protocol) == 2)


def check_safe_links(browser, reportgen, work):
    """The explorer's link check on the table above, against the browser's
    own URL parser; and the links reportgen writes into the explorer's data
    from image names made of the same links: every one leads to an allowed
    scheme."""
    if work.exists():
        shutil.rmtree(work)
    # A name ends at its second double quote and its line: those links
    # cannot be names.
    names = ["x:" + link for link in LINKS if not any(c in link for c in '"\n\r')]
    head = "SNNS pattern definition file V3.2\ngenerated at Mon Mar  4 10:00:00 2024\n\n\n"
    patterns = head + "No. of patterns : %d\nNo. of input units : 1\nNo. of output units : 2\n\n" % len(names)
    result = "SNNS result file V1.4-3D\ngenerated at Mon Mar  4 11:00:00 2024\n\nteaching output included\n"
    for i, name in enumerate(names, 1):
        patterns += '# Patron de entrada %d, Imagen:"%s"\n0.5\n# Patron de salida %d:\n1 0\n' % (i, name, i)
        result += "#%d.1\n1 0\n%s\n" % (i, "0.8 0.2" if i % 2 else "0.2 0.8")
    write(work / "pat" / "train0.pat", patterns)
    write(work / "pat" / "test1.pat", patterns)
    write(work / "res" / "test1_1.res", result)
    run = subprocess.run([str(reportgen), "1", "1", "1", "", "20", "0", "1", "0"], cwd=work,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if not check(run.returncode == 0, "links: reportgen ended with %d %r" % (run.returncode, run.stderr)):
        return
    page = browser.open_page()
    page.goto((work / "html" / "explore.html").resolve().as_uri())
    verdicts = browser_verdicts(page, LINKS)
    unsafe = 0
    for link, (kept, protocol) in zip(LINKS, verdicts):
        if protocol is not None and not followed(protocol):
            unsafe += 1
        if kept:
            check(kept == link and (protocol is None or followed(protocol)),
                  "links: safeLink keeps %r, which the browser opens as %r" % (link, protocol))
        else:
            check(protocol is not None and not followed(protocol),
                  "links: safeLink drops %r, which the browser opens as %r" % (link, protocol))
    check(unsafe >= 35 and len(LINKS) >= 50,
          "links: only %d of the %d links would run or leave the browser" % (unsafe, len(LINKS)))
    written = page.evaluate("EXPLORER.data.links")
    want = {made_safe(link_of("", n)) for n in names}
    check(sorted(written) == sorted(want),
          "links: the explorer's data holds %r, want %r" % (sorted(set(written) ^ want)[:4],
                                                           len(want)))
    for link, (kept, protocol) in zip(written, browser_verdicts(page, written)):
        check(kept == link and (protocol is None or followed(protocol)),
              "links: reportgen wrote %r, which the browser opens as %r" % (link, protocol))
    hrefs = page.evaluate("""Array.from(document.querySelectorAll("#cards a.thumb"))
        .map(a => a.protocol || null)""")
    check(hrefs and all(h is None or followed(h) or h == ":" for h in hrefs),
          "links: the cards link to %r" % sorted(set(hrefs)))
    print("explorer: %d links against the browser's URL parser, %d written by reportgen"
          % (len(LINKS), len(written)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--reportgen", required=True)
    parser.add_argument("--example", default=str(HERE.parent.parent / "examples" / "snns-digits"))
    parser.add_argument("--work", help="working folder (default: a temporary one)")
    args = parser.parse_args()
    executable = cdp.find_chromium()
    if not executable:
        print("SKIPPED: chromium is not installed (Debian: apt-get install chromium); "
              "the explorer was not checked in a browser")
        return cdp.SKIP
    work = pathlib.Path(args.work or tempfile.mkdtemp(prefix="snns-explorer-")).resolve()
    with cdp.Browser.start(executable) as browser:
        check_example(browser, pathlib.Path(args.reportgen).resolve(), pathlib.Path(args.example),
                      work / "example")
        check_names(browser, pathlib.Path(args.reportgen).resolve(), pathlib.Path(args.example),
                    work / "named")
        check_generated(browser, pathlib.Path(args.reportgen).resolve(), work / "generated")
        check_hostile(browser, pathlib.Path(args.reportgen).resolve(), work / "hostile")
        check_ties(browser, pathlib.Path(args.reportgen).resolve(), work / "ties")
        check_value_codes(browser, pathlib.Path(args.reportgen).resolve(), work / "value_codes")
        check_safe_links(browser, pathlib.Path(args.reportgen).resolve(), work / "links")
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all explorer checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
