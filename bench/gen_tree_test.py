#!/usr/bin/env python3
"""Checks that the benchmark trees have the layouts the programs read.

    python3 bench/gen_tree_test.py
"""
import os
import re
import tempfile
import unittest
from unittest import mock

import gen_tree

SMALL = {
    "digits": {"categories": 10, "train": 300, "test": 60, "runs": 2,
               "archs": (3, 4), "kinds": ("train", "test")},
    "wide": {"categories": 20, "per_category": 4, "runs": 1, "archs": (1,), "kinds": ("test",)},
    "two-class": {"categories": 2, "test": 50, "runs": 1, "archs": (1,), "kinds": ("test",)},
    "large": {"categories": 10, "test": 60, "runs": 3, "archs": (1, 2, 3), "kinds": ("test",)},
    "folds": {"categories": 10, "patterns": 30, "inputs": 784, "folds": 10},
    "predictions": {"categories": 10, "train": 40, "test": 10, "runs": 2, "archs": (1, 2),
                    "kinds": ("train", "test")},
}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def result_blocks(text, n):
    """Splits a result file as the simulator lays it out: (p, teaching, outputs) per block."""
    lines = text.split("\n")
    assert lines[0] == "SNNS result file V1.4-3D"
    assert lines[8] == "teaching output included"
    rows = (n + 9) // 10
    blocks = []
    i = 9
    while i < len(lines) - 1:
        mark = lines[i]
        assert re.fullmatch(r"#\d+\.1", mark), mark
        teach = lines[i + 1:i + 1 + rows]
        out = lines[i + 1 + rows:i + 1 + 2 * rows]
        i += 1 + 2 * rows
        if n % 10 == 0:
            assert lines[i] == "", "no empty line after a full output line"
            i += 1
        values = [[float(v) for v in " ".join(part).split()] for part in (teach, out)]
        assert all(len(v) == n for v in values)
        blocks.append((int(mark[1:-2]), values[0], values[1]))
    assert lines[-1] == ""  # the file ends in a line end
    return blocks


def image_categories(pattern_text):
    return [int(c) for c in re.findall(r'# Patron de entrada \d+, Imagen:"C:\\data\\class(\d+)\\img_\d+\.png"\r\n',
                                       pattern_text)]


class Formatting(unittest.TestCase):
    def test_values_keep_five_decimals_without_trailing_zeros(self):
        for value, text in [(0.89133, "0.89133"), (0.0001, "0.0001"), (0.0444, "0.0444"),
                            (0.000004, "0"), (0.0, "0"), (1.0, "1"), (0.5, "0.5"),
                            (0.999996, "1")]:
            self.assertEqual(gen_tree.fmt5(value), text, value)

    def test_value_lists_wrap_after_every_tenth_value(self):
        # (count, teaching text of class 1, output text of "v" values)
        cases = [
            (2, "0 1 \n", "v v \n"),
            (10, "0 1 0 0 0 0 0 0 0 0\n", "v v v v v v v v v v\n\n"),
            (12, "0 1 0 0 0 0 0 0 0 0\n0 0 \n", "v v v v v v v v v v\nv v \n"),
            (20, "0 1 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n",
             "v v v v v v v v v v\nv v v v v v v v v v\n\n"),
        ]
        for n, teaching, output in cases:
            self.assertEqual(gen_tree.teaching_text(n, 1), teaching, n)
            self.assertEqual(gen_tree.output_text(["v"] * n), output, n)


class Trees(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.patch = mock.patch.dict(gen_tree.SHAPES, SMALL)
        self.patch.start()

    def tearDown(self):
        self.patch.stop()
        self.tmp.cleanup()

    def make(self, shape, seed=7, name=None):
        folder = os.path.join(self.tmp.name, name or shape)
        info = gen_tree.generate(shape, seed, folder, log=lambda s: None)
        return folder, info

    def check_pattern_file(self, path, count, outputs):
        data = read(path)
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "a line end that is not CR LF")
        # Every record opens with a line end, so a file with records ends in
        # its last output values, and one without ends after line 7.
        self.assertEqual(data.endswith(b"\n"), count == 0)
        text = data.decode("ascii")
        head = text.split("\r\n")[:8]
        self.assertEqual(head[0], "SNNS pattern definition file V3.2")
        self.assertRegex(head[1], r"^generated at [A-Z][a-z]{2} [A-Z][a-z]{2} [ \d]\d \d\d:\d\d:\d\d \d{4}$")
        self.assertEqual(head[2:5], ["", "", "No. of patterns : %d" % count])
        self.assertEqual(head[6], "No. of output units : %d" % outputs)
        self.assertEqual(head[7], "")
        self.assertEqual(len(text.split("\r\n")), 8 + 4 * count)
        return text

    def test_report_shapes_match_their_pattern_files(self):
        for shape in ("digits", "wide", "two-class", "large"):
            with self.subTest(shape=shape):
                s = SMALL[shape]
                n = s["categories"]
                folder, info = self.make(shape)
                self.check_pattern_file(os.path.join(folder, "pat", "train0.pat"),
                                        s.get("train", 0), n)
                blocks = 0
                wrong = 0
                for run in range(1, s["runs"] + 1):
                    for kind in s["kinds"]:
                        pat = os.path.join(folder, "pat", "%s%d.pat" % (kind, run))
                        cats = image_categories(self.check_pattern_file(pat, s[kind] if kind in s else
                                                                        n * s["per_category"], n))
                        for arch in s["archs"]:
                            res = os.path.join(folder, "res", "%s%d_%d.res" % (kind, arch, run))
                            found = result_blocks(read(res).decode("ascii"), n)
                            self.assertEqual([p for p, _, _ in found], list(range(1, len(cats) + 1)))
                            for p, teach, out in found:
                                self.assertEqual(teach.index(1.0), cats[p - 1])
                                best = max(out)
                                self.assertEqual(out.count(best), 1, "a tie at the maximum")
                                wrong += out.index(best) != cats[p - 1]
                            blocks += len(found)
                self.assertEqual(info["blocks"], blocks)
                self.assertGreater(wrong, 0)
                self.assertLess(wrong, blocks / 2)

    def test_folds_shape_has_full_input_lines(self):
        folder, info = self.make("folds")
        text = self.check_pattern_file(os.path.join(folder, "train.pat"), 30, 10)
        lines = text.split("\r\n")[8:]
        self.assertEqual(len(lines), 4 * 30)
        for k in range(30):
            self.assertTrue(lines[4 * k].startswith("# Patron de entrada %d, Imagen:" % (k + 1)))
            values = [float(v) for v in lines[4 * k + 1].split(" ")]
            self.assertEqual(len(values), 784)
            self.assertTrue(all(0 <= v <= 1 for v in values))
            self.assertEqual(lines[4 * k + 2], "# Patron de salida %d:" % (k + 1))
        self.assertEqual(info["files"], ["train.pat"])

    def test_predictions_shape_is_one_row_per_architecture_run_kind_and_image(self):
        folder, info = self.make("predictions")
        self.assertEqual(info["files"], ["preds.csv"])
        lines = read(os.path.join(folder, "preds.csv")).decode("ascii").split("\n")
        self.assertEqual(lines[0], "architecture,run,kind,image,target,predicted")
        self.assertEqual(lines[-1], "")
        rows = [line.split(",") for line in lines[1:-1]]
        self.assertEqual(len(rows), info["blocks"])
        self.assertEqual(len(rows), 2 * 2 * 50)
        seen = {}
        wrong = 0
        for arch, run, kind, image, target, predicted in rows:
            category = int(re.fullmatch(r"data/class(\d+)/img_\d{6}\.png", image).group(1))
            self.assertEqual(int(target), category)
            self.assertIn(predicted, [""] + [str(k) for k in range(10)])
            wrong += predicted != target
            seen.setdefault((run, kind), {}).setdefault(arch, []).append(image)
        for (run, kind), by_arch in seen.items():
            self.assertEqual(sorted(by_arch["1"]), sorted(by_arch["2"]), (run, kind))
            self.assertEqual(len(set(by_arch["1"])), 40 if kind == "train" else 10)
        self.assertGreater(wrong, 0)
        self.assertLess(wrong, len(rows) / 2)

    def test_same_seed_gives_the_same_bytes(self):
        first, _ = self.make("digits", 3, "a")
        again, _ = self.make("digits", 3, "b")
        other, info = self.make("digits", 4, "c")
        for rel in info["files"]:
            self.assertEqual(read(os.path.join(first, rel)), read(os.path.join(again, rel)), rel)
        self.assertNotEqual(read(os.path.join(first, "res", "test3_1.res")),
                            read(os.path.join(other, "res", "test3_1.res")))


if __name__ == "__main__":
    unittest.main()
