#!/usr/bin/env python3
"""Builds experiment trees of realistic size for the benchmark, deterministic from a seed.

    gen_tree.py SHAPE SEED FOLDER

Shapes:
  digits     10 categories, 70 000 images (60 000 train, 10 000 test), 5 runs,
             architectures 3 to 5, train and test result files: 1 050 000 blocks
  wide       1000 categories of 1300 images, 1 run, 1 architecture, test files
             only: value lists of 1000 values wrapped over 100 lines
  two-class  2 categories, 400 000 images, 1 run, 1 architecture, test files only
  large      10 categories, 400 000 images, 5 runs, architectures 1 to 3, test files
             only: 6 000 000 blocks, the size at which the explorer is measured
  label-limit  50 categories, 400 000 images, 1 run, 1 architecture, test files
             only: 20 000 000 image x class scores, the most of which confident
             learning looks for mislabelled images
  label-beyond the same with one image more: confident learning is skipped
  folds      a "train.pat" of 60 000 patterns with 784 input values each
  predictions  a predictions CSV "preds.csv" for predimport: 1 000 000 rows, 10
             categories, 100 000 images per run (80 000 train, 20 000 test), 5 runs,
             architectures 1 and 2

The report shapes get the folders pat/ and res/ as reportgen expects them:
  pat/train0.pat             the training set (header only when the shape has no
                             train files; reportgen reads only its header)
  pat/<kind><run>.pat        the patterns of one run, each run in its own order
  res/<kind><arch>_<run>.res one result file per kind, architecture and run

Pattern files have the annotated layout that Foldwright writes: CR LF line
ends, eight header lines, four lines per pattern, no line end after the last
line. reportgen looks only at the image comment lines and the output-unit
count, so the input values of the report shapes are short dummy lines of 16
values (the header says 16 input units); the folds shape has 784 real-looking
gray values per pattern.

Result files follow what the simulator writes with teaching output included:
LF line ends, nine header lines, then per pattern the mark "#<p>.1", the
teaching values and the network outputs. Outputs carry five decimals with
trailing zeros cut ("0.0444", "0"). A value is followed by a line end when it
is the 10th of its line and by a blank otherwise; a teaching list whose length
is not a multiple of 10 gets a line end after its trailing blank, and every
output list gets one more line end after it (so 10 outputs are followed by an
empty line, 2 outputs end in a blank on their own line).

Error rates: every image has a fixed difficulty. Most are easy (a few percent
wrong on test data), some are medium, about 4 % are hard and fail in nearly
every run and architecture. Wrong answers mostly name one fixed other category
per image, as a blended image would. Architecture 3 is the weakest.

The predictions shape is one CSV file with LF line ends and the header
architecture,run,kind,image,target,predicted: the rows of each architecture,
run and kind together, images in the run's order, the predicted class wrong
as in the result files and empty ("no winner") for one row in 500.

Everything comes from random.Random(seed), so the same shape and seed give
the same bytes on every machine.
"""
import os
import random
import sys

# Bump when the bytes a shape produces change, so cached trees are rebuilt.
GENERATOR_VERSION = 4

PATTERN_DATE = "Fri Nov  7 16:20:05 2025"
RESULT_DATE = "Mon Dec 21 08:15:31 2026"
DUMMY_INPUTS = 16
CHUNK = 8 << 20  # characters gathered before each write

SHAPES = {
    "digits": {"categories": 10, "train": 60000, "test": 10000, "runs": 5,
               "archs": (3, 4, 5), "kinds": ("train", "test")},
    "wide": {"categories": 1000, "per_category": 1300, "runs": 1,
             "archs": (1,), "kinds": ("test",)},
    "wide-small": {"categories": 1000, "per_category": 130, "runs": 1,
                   "archs": (1,), "kinds": ("test",)},
    "two-class": {"categories": 2, "test": 400000, "runs": 1,
                  "archs": (1,), "kinds": ("test",)},
    "large": {"categories": 10, "test": 400000, "runs": 5,
              "archs": (1, 2, 3), "kinds": ("test",)},
    "label-limit": {"categories": 50, "test": 400000, "runs": 1,
                    "archs": (1,), "kinds": ("test",)},
    "label-beyond": {"categories": 50, "test": 400001, "runs": 1,
                     "archs": (1,), "kinds": ("test",)},
    "folds": {"categories": 10, "patterns": 60000, "inputs": 784, "folds": 10},
    "predictions": {"categories": 10, "train": 80000, "test": 20000, "runs": 5,
                    "archs": (1, 2), "kinds": ("train", "test")},
}

# reportgen's command line for each report shape: runs, first and last
# architecture, PatternURL, partial row limit, train/test/vali flags.
PATTERN_URL = "file:///data/images"


def reportgen_args(shape):
    s = SHAPES[shape]
    flags = ["1" if k in s["kinds"] else "0" for k in ("train", "test", "vali")]
    return [str(s["runs"]), str(s["archs"][0]), str(s["archs"][-1]), PATTERN_URL, "20"] + flags


def fmt5(v):
    """A value as the simulator prints it: five decimals, trailing zeros cut."""
    s = "%.5f" % v
    s = s.rstrip("0").rstrip(".")
    return s or "0"


def fmt3(v):
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return s or "0"


def wrap_values(tokens):
    """Joins values the simulator's way: a line end after every 10th value, a blank otherwise."""
    parts = []
    for i, tok in enumerate(tokens):
        parts.append(tok)
        parts.append("\n" if i % 10 == 9 else " ")
    return "".join(parts)


def teaching_text(n, target):
    tokens = ["0"] * n
    tokens[target] = "1"
    text = wrap_values(tokens)
    return text if n % 10 == 0 else text + "\n"


def output_text(tokens):
    return wrap_values(tokens) + "\n"


class Writer:
    """Gathers text and writes it in large chunks (the files are written in binary mode)."""

    def __init__(self, path):
        self.f = open(path, "wb")
        self.parts = []
        self.size = 0
        self.written = 0

    def add(self, text):
        self.parts.append(text)
        self.size += len(text)
        if self.size >= CHUNK:
            self.flush()

    def flush(self):
        data = "".join(self.parts).encode("ascii")
        self.f.write(data)
        self.written += len(data)
        self.parts = []
        self.size = 0

    def close(self):
        self.flush()
        self.f.close()
        return self.written


def image_name(category, number):
    return 'C:\\data\\class%d\\img_%06d.png' % (category, number)


def pattern_header(count, inputs, outputs):
    return ("SNNS pattern definition file V3.2\r\n"
            "generated at %s\r\n\r\n\r\n"
            "No. of patterns : %d\r\n"
            "No. of input units : %d\r\n"
            "No. of output units : %d\r\n" % (PATTERN_DATE, count, inputs, outputs))


def result_header(count, inputs, outputs):
    return ("SNNS result file V1.4-3D\n"
            "generated at %s\n\n"
            "No. of patterns     : %d\n"
            "No. of input units  : %d\n"
            "No. of output units : %d\n"
            "startpattern        : 1\n"
            "endpattern          : %d\n"
            "teaching output included\n" % (RESULT_DATE, count, inputs, outputs, count))


def write_pattern_file(path, numbers, cats, n_out, input_lines, rnd):
    """numbers: pattern numbers (1-based image numbers) in file order."""
    onehot = []
    for c in range(n_out):
        t = ["0"] * n_out
        t[c] = "1"
        onehot.append(" ".join(t))
    pick = len(input_lines) - 1
    w = Writer(path)
    w.add(pattern_header(len(numbers), DUMMY_INPUTS, n_out))
    getrandbits = rnd.getrandbits
    bits = pick.bit_length()
    for n in numbers:
        c = cats[n - 1]
        w.add('\r\n# Patron de entrada %d, Imagen:"%s"\r\n%s\r\n# Patron de salida %d:\r\n%s'
              % (n, image_name(c, n), input_lines[getrandbits(bits) & pick], n, onehot[c]))
    return w.close()


def dummy_input_lines(rnd, count=64):
    return [" ".join(fmt3(rnd.random()) for _ in range(DUMMY_INPUTS)) for _ in range(count)]


def small_output_pool(rnd, n, per_winner=256):
    """For each winning class, output lists whose unique largest value is at that class."""
    pool = []
    for win in range(n):
        lists = []
        while len(lists) < per_winner:
            top = 1.0 - 0.65 * rnd.random() ** 2
            tokens = []
            for k in range(n):
                if k == win:
                    tokens.append(fmt5(top))
                else:
                    tokens.append(fmt5(top * 0.97 * rnd.random() ** 5))
            values = [float(t) for t in tokens]
            best = values[win]
            if all(v < best for k, v in enumerate(values) if k != win):
                lists.append(output_text(tokens))
        pool.append(lists)
    return pool


class WideOutputs:
    """1000-value output lists: a pool of quiet backgrounds, one line re-rendered for the winner."""

    def __init__(self, rnd, n, backgrounds=64):
        self.n = n
        self.rnd = rnd
        self.bg_tokens = []
        self.bg_lines = []
        for _ in range(backgrounds):
            toks = []
            for _ in range(n):
                u = rnd.random()
                toks.append("0" if u < 0.75 else fmt5(0.09 * rnd.random() ** 4))
            rows = [toks[i:i + 10] for i in range(0, n, 10)]
            self.bg_tokens.append(rows)
            self.bg_lines.append([" ".join(r) for r in rows])
        self.winners = [fmt5(1.0 - 0.65 * rnd.random() ** 2) for _ in range(256)]
        assert n % 10 == 0

    def text(self, win):
        rnd = self.rnd
        b = rnd.getrandbits(6)
        lines = self.bg_lines[b][:]
        row = win // 10
        toks = self.bg_tokens[b][row][:]
        toks[win % 10] = self.winners[rnd.getrandbits(8)]
        lines[row] = " ".join(toks)
        return "\n".join(lines) + "\n\n"


def difficulty(rnd, cats, n_cats):
    """Per image: chance of being wrong on test data, and the category it is mistaken for."""
    cat_factor = [0.5 + 1.5 * rnd.random() for _ in range(n_cats)]
    # Each category has a look-alike that most of its hard images resemble
    # (an index among the other categories), which gives the confusion table
    # its typical strong off-diagonal cells.
    look_alike = [rnd.randrange(n_cats - 1) for _ in range(n_cats)]
    p_wrong = []
    partner = []
    for c in cats:
        u = rnd.random()
        if u < 0.04:
            p_wrong.append(0.96)
        elif u < 0.12:
            p_wrong.append(0.25 + 0.3 * rnd.random())
        else:
            p_wrong.append(0.025 * rnd.random())
        partner.append(look_alike[c] if rnd.random() < 0.6 else rnd.randrange(n_cats - 1))
    return cat_factor, p_wrong, partner


def draw_output(i, t, factor, diff, n_classes, random_, randrange):
    """The class a network gives pattern i of true class t: wrong with the
    pattern's chance (scaled by `factor` and its category's, unless the
    pattern is hopeless), then mostly as its look-alike."""
    cat_factor, p_wrong, partner = diff
    pw = p_wrong[i]
    if pw < 0.9:
        pw *= factor * cat_factor[t]
    if random_() >= pw:
        return t
    win = partner[i] if random_() < 0.75 else randrange(n_classes - 1)
    return win + 1 if win >= t else win


def write_result_file(path, order, cats, n_out, kind, arch_factor, diff, outputs, rnd):
    teach = [teaching_text(n_out, c) for c in range(n_out)]
    kind_factor = 0.5 if kind == "train" else 1.0
    w = Writer(path)
    w.add(result_header(len(order), DUMMY_INPUTS, n_out))
    random_ = rnd.random
    randrange = rnd.randrange
    small = isinstance(outputs, list)
    getrandbits = rnd.getrandbits
    wrong = 0
    p = 0
    for n in order:
        p += 1
        t = cats[n - 1]
        win = draw_output(n - 1, t, arch_factor * kind_factor, diff, n_out, random_, randrange)
        wrong += win != t
        out = outputs[win][getrandbits(8)] if small else outputs.text(win)
        w.add("#%d.1\n%s%s" % (p, teach[t], out))
    return w.close(), wrong


def generate_report_shape(shape, seed, folder, log):
    s = SHAPES[shape]
    rnd = random.Random("%s:%d" % (shape, seed))
    n_cats = s["categories"]
    if "per_category" in s:
        cats = [c for c in range(n_cats) for _ in range(s["per_category"])]
        rnd.shuffle(cats)
    else:
        total = s.get("train", 0) + s.get("test", 0)
        cats = [rnd.randrange(n_cats) for _ in range(total)]
    n_images = len(cats)
    n_train = s.get("train", 0)
    sets = {"train": list(range(1, n_train + 1)), "test": list(range(n_train + 1, n_images + 1))}
    diff = difficulty(rnd, cats, n_cats)
    outputs = small_output_pool(rnd, n_cats) if n_cats <= 10 else WideOutputs(rnd, n_cats)
    inputs = dummy_input_lines(rnd)
    pat = os.path.join(folder, "pat")
    res = os.path.join(folder, "res")
    os.makedirs(pat)
    os.makedirs(res)
    files = []
    blocks = 0
    total_bytes = 0

    def record(path, size):
        nonlocal total_bytes
        files.append(os.path.relpath(path, folder))
        total_bytes += size

    path = os.path.join(pat, "train0.pat")
    record(path, write_pattern_file(path, sets["train"], cats, n_cats, inputs, rnd))
    n_archs = len(s["archs"])
    for run in range(1, s["runs"] + 1):
        for kind in s["kinds"]:
            order = sets[kind][:]
            rnd.shuffle(order)
            path = os.path.join(pat, "%s%d.pat" % (kind, run))
            record(path, write_pattern_file(path, order, cats, n_cats, inputs, rnd))
            for ai, arch in enumerate(s["archs"]):
                # The first architecture is the weakest.
                arch_factor = 1.6 - 0.6 * ai / max(1, n_archs - 1) if n_archs > 1 else 1.0
                path = os.path.join(res, "%s%d_%d.res" % (kind, arch, run))
                size, wrong = write_result_file(path, order, cats, n_cats, kind, arch_factor,
                                                diff, outputs, rnd)
                record(path, size)
                blocks += len(order)
                log("  %s: %d blocks, %d wrong (%.1f %%)"
                    % (os.path.relpath(path, folder), len(order), wrong, 100.0 * wrong / len(order)))
    return {"files": files, "blocks": blocks, "bytes": total_bytes}


def gray_quarters(rnd, count, values):
    """Pieces of input lines: gray values 0 to 1 with at most three decimals."""
    pieces = []
    for _ in range(count):
        toks = []
        for _ in range(values):
            u = rnd.random()
            if u < 0.03:
                toks.append("0")
            elif u < 0.05:
                toks.append("1")
            else:
                toks.append(fmt3(0.001 + 0.998 * rnd.random()))
        pieces.append(" ".join(toks))
    return pieces


def generate_folds(seed, folder, log):
    s = SHAPES["folds"]
    rnd = random.Random("folds:%d" % seed)
    n = s["patterns"]
    n_in = s["inputs"]
    assert n_in % 4 == 0
    quarters = gray_quarters(rnd, 4096, n_in // 4)
    onehot = []
    for c in range(s["categories"]):
        t = ["0"] * s["categories"]
        t[c] = "1"
        onehot.append(" ".join(t))
    os.makedirs(folder)
    path = os.path.join(folder, "train.pat")
    w = Writer(path)
    w.add(pattern_header(n, n_in, s["categories"]))
    getrandbits = rnd.getrandbits
    for num in range(1, n + 1):
        c = rnd.randrange(s["categories"])
        line = " ".join((quarters[getrandbits(12)], quarters[getrandbits(12)],
                         quarters[getrandbits(12)], quarters[getrandbits(12)]))
        w.add('\r\n# Patron de entrada %d, Imagen:"%s"\r\n%s\r\n# Patron de salida %d:\r\n%s'
              % (num, image_name(c, num), line, num, onehot[c]))
    size = w.close()
    log("  train.pat: %d patterns, %.1f MB" % (n, size / 1e6))
    return {"files": ["train.pat"], "blocks": n, "bytes": size}


def csv_image_name(category, number):
    return "data/class%d/img_%06d.png" % (category, number)


def generate_predictions(seed, folder, log):
    s = SHAPES["predictions"]
    rnd = random.Random("predictions:%d" % seed)
    n_cats = s["categories"]
    n_train = s["train"]
    cats = [rnd.randrange(n_cats) for _ in range(n_train + s["test"])]
    sets = {"train": list(range(1, n_train + 1)), "test": list(range(n_train + 1, len(cats) + 1))}
    diff = difficulty(rnd, cats, n_cats)
    orders = {(run, kind): rnd.sample(sets[kind], len(sets[kind]))
              for run in range(1, s["runs"] + 1) for kind in s["kinds"]}
    os.makedirs(folder)
    path = os.path.join(folder, "preds.csv")
    w = Writer(path)
    w.add("architecture,run,kind,image,target,predicted\n")
    random_ = rnd.random
    rows = 0
    n_archs = len(s["archs"])
    for ai, arch in enumerate(s["archs"]):
        arch_factor = 1.6 - 0.6 * ai / max(1, n_archs - 1) if n_archs > 1 else 1.0
        for run in range(1, s["runs"] + 1):
            for kind in s["kinds"]:
                kind_factor = 0.5 if kind == "train" else 1.0
                prefix = "%d,%d,%s," % (arch, run, kind)
                for n in orders[(run, kind)]:
                    t = cats[n - 1]
                    win = draw_output(n - 1, t, arch_factor * kind_factor, diff, n_cats, random_,
                                      rnd.randrange)
                    predicted = "" if random_() < 0.002 else str(win)
                    w.add("%s%s,%d,%s\n" % (prefix, csv_image_name(t, n), t, predicted))
                    rows += 1
    size = w.close()
    log("  preds.csv: %d rows, %.1f MB" % (rows, size / 1e6))
    return {"files": ["preds.csv"], "blocks": rows, "bytes": size}


def generate(shape, seed, folder, log=print):
    if shape not in SHAPES:
        raise ValueError("unknown shape %r (known: %s)" % (shape, ", ".join(SHAPES)))
    if shape == "folds":
        return generate_folds(seed, folder, log)
    if shape == "predictions":
        return generate_predictions(seed, folder, log)
    return generate_report_shape(shape, seed, folder, log)


def main(argv):
    if len(argv) != 4 or argv[1] not in SHAPES:
        print("usage: gen_tree.py {%s} SEED FOLDER" % "|".join(SHAPES), file=sys.stderr)
        return 2
    info = generate(argv[1], int(argv[2]), argv[3])
    print("%d files, %d blocks, %.1f MB" % (len(info["files"]), info["blocks"], info["bytes"] / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
