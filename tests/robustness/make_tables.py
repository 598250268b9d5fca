#!/usr/bin/env python3
"""Writes the bad-input tables reportgen_bad_input.json,
foldwright_bad_input.json and predimport_bad_input.json. Every expected byte below was worked out by hand
from the rules the programs follow; the tables are data, this script only
spares writing long console listings and page frames twice."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = "\r\n"

# ---------------------------------------------------------------- reportgen

TRAIN0 = "No. of output units : 3" + CRLF
TEST1 = "".join('# Patron de entrada %d, Imagen:"C:\\i\\%s.png"' % (k + 1, n) + CRLF
                for k, n in enumerate("abc"))


def settings(runs="1", first="1", last="1", url="u", kinds=1):
    return ["INICIANDO...", "Detectando train/test/vali", "Usando %d tipos de ficheros" % kinds,
            "Runs: " + runs, "Arquitecturas: %s - %s" % (first, last), "Patron URL: " + url]


def architecture(arch, results, progress, histogram, categories):
    lines = ["run: 1 - arquitectura: %d" % arch]
    lines += ["Buscando errores en " + r for r in results]
    lines += ["Generando HTML para la arquitectura %d" % arch,
              "Esta operacion puede tardar varios minutos. Espere...",
              "Generar detalles: "]
    lines += [str(p) for p in progress]
    lines += ["Realizando ordenacion Bubble.", "Generando documentos HTML.", "Creando Indices",
              "Indices creados"]
    lines += ["%d -- %d" % h for h in histogram]
    lines += ["Generando graficos ",
              "salida grafico: .\\html\\Architecture_%d\\distribution.html" % arch]
    lines += [".\\html\\Architecture_%d\\goodCategory%d.html" % (arch, k + 1) for k in range(categories)]
    return lines


def end_phase(global_categories):
    return ["Realizando ordenacion burbuja..."] * global_categories + ["Generando Peores total y parcial."]


CHART_HINT = ("reportgen: hint: the charts of distribution.html will stay blank: .\\dat\\js\\ lacks "
              "Base_002.js, one of the chart scripts they load from ../../dat/js/; copy them there from "
              "share/snns-report-tools/dat/js of the installation or chart/dat/js of the source tree\n")


def hints(link, arch=1):
    """What reportgen adds when the first image link leads to no file. (The
    chart scripts it writes into dat/js itself, so their hint comes only
    where that folder cannot be written.)"""
    if len(link) > 120:
        link = link[:120] + "..."
    return ('reportgen: hint: the image links will not show: the first one, "%s", leads to no file '
            "from .\\html\\Architecture_%d, where the pages are; give the image URL (the fourth "
            "argument) as an absolute file:// or http:// prefix, for example "
            "file:///home/me/experiment/images\n" % (link, arch))


def console(lines):
    return "".join(line + "\n" for line in lines)


FRAME = CRLF.join([
    '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', '<html lang="en">', "<head>",
    '<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">',
    "<title>OutPut SNNS</title>", "</head>", "<body>",
    "Generated: Mon Jan  1 00:00:00 2000", "", ""])


def statistics_page(matrix, runs):
    n = len(matrix)
    out = FRAME + '<br><br><div align="center"><h1>Results:</h1>' + CRLF
    out += '<table cellpadding="10%" border=1 ><tr><td></td>'
    for j in range(n):
        out += "<td>" + CRLF + "<b>%d</b>" % j + CRLF + "</td>" + CRLF
    out += "<td>Patern</td><td>Success</td>" + CRLF + "</tr>" + CRLF
    total = wrong = 0
    for i, row in enumerate(matrix):
        out += "<tr><td><b>%d</b></td>" % (i + 1) + CRLF
        for c in row:
            out += "<td>%d</td>" % c + CRLF
        row_total = sum(row)
        total += row_total
        wrong += row_total - row[i]
        out += "<td>%d</td>" % (row_total // runs) + CRLF
        out += "<td>%s%%</td>" % (fmt4(100.0 * row[i] / row_total) if row_total else "n/a") + CRLF
        out += "</tr>" + CRLF
    out += "</table>" + CRLF
    out += "Error: %s%%<br>" % (fmt4(100.0 * wrong / total) if total else "n/a") + CRLF
    out += '<a href="errors_partial.html" title="Show Partial Errors">Show Partial Errors</a>' + CRLF
    out += " - " + CRLF
    out += '<a href="errors_all.html" title="Show All Errors">Show All Errors</a>' + CRLF
    out += "</div>" + CRLF + "</body>"
    return out


def fmt4(value):
    import struct
    value = struct.unpack("f", struct.pack("f", value))[0]  # held in single precision
    return "%.4g" % value


def empty_worst_page():
    return FRAME + CRLF.join(['<br><br><div align="center">', "<h1>Results(Worst Images):</h1>",
                              '<table cellpadding="10%" border=1 ><tr>', "</tr>", "</table>",
                              "</body>", ""])


def reportgen_rows():
    rows = []
    common = {"pat/train0.pat": TRAIN0, "pat/test1.pat": TEST1}
    args = ["1", "1", "1", "u", "5", "0", "1", "0"]
    res = ".\\res\\test1_1.res"

    # Binary garbage and NUL bytes in every input file; the one block that
    # can be read still counts, and its image name keeps its NUL byte.
    name = "C:\\i\\a\x00b.png"
    url = "u/i/a\x00b.png"
    rows.append({
        "name": "garbage_and_nul_bytes_in_every_file",
        "args": args,
        "files": {
            "pat/train0.pat": "SNNS\x00\xff" + CRLF + TRAIN0 + "\x00\x01\x02garbage",
            "pat/test1.pat": "\x00\xff\xfe" + CRLF + '# Patron de entrada 1, Imagen:"%s"' % name + CRLF
                             + "\xff\xff" + CRLF,
            "res/test1_1.res": "\x00garbage\x01\n#1.1\n0 1\x00 0\n0.9 \x00 0.2\n\xff\x00\n\x00\x00\n",
        },
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [0], [(100, 1)], 1) + end_phase(1)),
        "ignore": ["html/"],
        "expect_files": {
            "html/Architecture_1/statistics.html": statistics_page([[0, 0, 0], [1, 0, 0], [0, 0, 0]], 1),
            "html/Architecture_1/errors_partial.html": FRAME + CRLF.join([
                '<br><br><div align="center">', "<h1>Results(Worst Images):</h1>",
                '<table cellpadding="10%" border=1 ><tr>',
                "<td>Images from category 1 wrong detected", "</td><td></td>", "</tr>", "<tr>",
                '<td width="500px"><h6>Image: a\x00b.png<br>', "Fails: 100% (1/1)", "</h6></td><td>",
                '<a href="%s"' % url, 'title="%s"  target="_blank">' % url,
                '<img src="%s" border="0"' % url,
                'alt="%s" vspace="0" width="128" height="128"/></a><br>' % url, "</td>",
                "</tr>", "</table>", "</body>", ""]),
        },
    })

    # A 10 MB line without a line end, in the pattern file (an image name
    # without its closing quote) and in the result file (a teaching line
    # of zeros that the file ends in, so the block has no output line).
    rows.append({
        "name": "ten_megabyte_lines_without_line_end",
        "args": args,
        "files": {"pat/train0.pat": TRAIN0},
        "setup": [
            {"write": "pat/test1.pat", "prefix": '# Patron de entrada 1, Imagen:"C:\\i\\', "repeat": "x",
             "count": 10 * 1024 * 1024},
            {"write": "res/test1_1.res", "prefix": "#1.1\n", "repeat": "0 ", "count": 5 * 1024 * 1024},
        ],
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [], [], 0) + end_phase(0)),
        "stderr": ("reportgen: .\\pat\\test1.pat: 1 of 1 image names not enclosed in two double quotes "
                   "(taken as the rest of the line)\n"
                   "reportgen: .\\res\\test1_1.res: irregular blocks: 1 without a target class (skipped)\n"),
        "ignore": ["html/"],
        "timeout": 300,
    })

    # Class indexes far beyond the 3 x 3 matrix: a target of 1000 has no
    # category and is skipped; an output of 500 is a wrong answer that the
    # table cannot show.
    teach_1000 = " ".join(["0"] * 1000 + ["1"])
    out_500 = " ".join(["0"] * 500 + ["0.9"])
    rows.append({
        "name": "class_indexes_far_beyond_the_matrix",
        "args": args,
        "files": dict(common, **{"res/test1_1.res": "#1.1\n%s\n0.5 0.1 0.1\n\n#2.1\n0 1 0\n%s\n\n#3.1\n"
                                                    "0 0 1\n0 0 0.7\n" % (teach_1000, out_500)}),
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [0, 50], [(100, 1), (0, 1)], 2) + end_phase(2)),
        "stderr": ("reportgen: .\\res\\test1_1.res: irregular blocks: 1 without a target class (skipped), "
                   "1 without an output class (counted as wrong, not in the table)\n"),
        "ignore": ["html/"],
        "expect_files": {
            "html/Architecture_1/statistics.html": statistics_page([[0, 0, 0], [0, 0, 0], [0, 0, 1]], 1),
        },
    })

    # Pattern numbers outside the image list: counted in the table, no image.
    rows.append({
        "name": "negative_and_huge_pattern_numbers",
        "args": args,
        "files": dict(common, **{"res/test1_1.res": "#-5.1\n0 1 0\n0.8 0.1 0.1\n#99999999999.1\n1 0 0\n"
                                                    "0.9 0 0\n#2.1\n0 0 1\n0.1 0.2 0.3\n"}),
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [0], [(0, 1)], 1) + end_phase(1)),
        "stderr": ("reportgen: .\\res\\test1_1.res: irregular blocks: 2 with a pattern number outside the "
                   "image list (no image)\n"),
        "ignore": ["html/"],
        "expect_files": {
            "html/Architecture_1/statistics.html": statistics_page([[1, 0, 0], [1, 0, 0], [0, 0, 1]], 1),
            # The one image never failed: its category page stays empty.
            "html/Architecture_1/goodCategory1.html": "",
        },
    })

    rows.append({
        "name": "teaching_line_of_words",
        "args": args,
        "files": dict(common, **{"res/test1_1.res": "#1.1\nuno dos tres\n0.1 0.9 0.2\n"}),
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [], [], 0) + end_phase(0)),
        "stderr": "reportgen: .\\res\\test1_1.res: irregular blocks: 1 without a target class (skipped)\n",
        "ignore": ["html/"],
        "expect_files": {
            "html/Architecture_1/statistics.html": statistics_page([[0, 0, 0], [0, 0, 0], [0, 0, 0]], 1),
        },
    })

    # The file ends after the teaching line of its second block: that block
    # has no output and counts as wrong.
    rows.append({
        "name": "result_file_stops_in_the_middle_of_a_block",
        "args": args,
        "files": dict(common, **{"res/test1_1.res": "#1.1\n0 1 0\n0.2 0.7 0.1\n\n#2.1\n1 0 0"}),
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [0, 50], [(100, 1), (0, 1)], 2) + end_phase(2)),
        "stderr": ("reportgen: .\\res\\test1_1.res: irregular blocks: 1 without an output class "
                   "(counted as wrong, not in the table)\n"),
        "ignore": ["html/"],
        "expect_files": {
            "html/Architecture_1/statistics.html": statistics_page([[0, 0, 0], [0, 1, 0], [0, 0, 0]], 1),
            "html/Architecture_1/goodCategory1.html": "",
        },
    })

    for label, text, shown, problem in (
            ("zero", "0", "0", "at least 1 is needed"),
            ("negative", "-7", "-7", "at least 1 is needed"),
            ("beyond_32_bits", "2147483648", "2147483647", "at most 10000 can be reported")):
        rows.append({
            "name": "output_unit_count_" + label,
            "args": args,
            "files": dict(common, **{"pat/train0.pat": "No. of output units : %s" % text + CRLF}),
            "status": -1,
            "stdout": console(settings()),
            "stderr": "reportgen: .\\pat\\train0.pat gives %s output units; %s\n" % (shown, problem),
        })

    rows.append({
        "name": "architecture_numbers_beyond_32_bits",
        "args": ["1", "99999999999", "99999999999", "u", "5", "0", "1", "0"],
        "files": common,
        "status": 0,
        "stdout": console(settings(first="99999999999", last="99999999999")
                          + architecture(2147483647, [".\\res\\test2147483647_1.res"], [], [], 0)
                          + end_phase(0)),
        "stderr": ('reportgen: first architecture "99999999999" is out of range; read as 2147483647\n'
                   'reportgen: last architecture "99999999999" is out of range; read as 2147483647\n'
                   "reportgen: cannot open .\\res\\test2147483647_1.res: path not found\n"
                   "reportgen: no result file of architecture 2147483647 could be read; its pages "
                   "count no patterns\n"
                   "reportgen: no result file of run 1 could be read, for any architecture\n"),
        "ignore": ["html/"],
        "expect_files": {"html/worst5.html": empty_worst_page(), "html/worstAll.html": empty_worst_page()},
    })

    rows.append({
        "name": "run_count_beyond_32_bits_and_no_architecture",
        "args": ["99999999999", "2", "1", "u", "5", "0", "1", "0"],
        "files": common,
        "setup": [{"mkdir": "html"}],
        "status": 0,
        "stdout": console(settings(runs="99999999999", first="2", last="1") + end_phase(0)),
        "stderr": 'reportgen: number of runs "99999999999" is out of range; read as 2147483647\n',
        "expect_files": {"html/worst5.html": empty_worst_page(), "html/worstAll.html": empty_worst_page()},
    })

    rows.append({
        "name": "row_limit_with_path_separators",
        "args": ["1", "2", "1", "u", "..\\..\\escape", "0", "1", "0"],
        "files": common,
        "setup": [{"mkdir": "html"}],
        "status": 0,
        "stdout": console(settings(first="2", last="1") + end_phase(0)),
        "stderr": ('reportgen: row limit "..\\..\\escape" is not a number; read as 0\n'
                   'reportgen: the row limit "..\\..\\escape" holds path characters; its page is written '
                   "as .\\html\\worst.._.._escape.html\n"),
        "expect_files": {"html/worst.._.._escape.html": empty_worst_page(),
                         "html/worstAll.html": empty_worst_page()},
    })

    # A disk that fills while the statistics page is written: no file may
    # grow beyond 900 bytes, and every page longer than that fails in the
    # middle. The pages of an earlier report stay as they were, whole; the
    # shorter pages are replaced; no partial file is left; the chart
    # scripts that did not fit are missing, and the hint says so.
    earlier = "an earlier report" + CRLF
    rows.append({
        "name": "statistics_page_on_a_full_disk",
        "args": args,
        "files": dict(common, **{"res/test1_1.res": "#1.1\n1 0 0\n0.9 0 0\n",
                                 "html/Architecture_1/statistics.html": earlier,
                                 "html/index.html": earlier,
                                 "html/Architecture_1/goodCategory1.html": earlier}),
        "file_size_limit": 900,
        "status": 1,
        "stdout": console(settings() + architecture(1, [res], [0], [(0, 1)], 1) + end_phase(1)),
        "stderr": "".join("reportgen: cannot write .\\html\\%s: write incomplete (disk full?)\n" % page
                          for page in ("Architecture_1\\statistics.html",
                                       "Architecture_1\\distribution.html",
                                       "Architecture_1\\confusions.html", "index.html",
                                       "explore.html")),
        "ignore": ["html/", "dat/"],
        "expect_files": {"html/Architecture_1/statistics.html": earlier, "html/index.html": earlier,
                         "html/Architecture_1/goodCategory1.html": ""},
    })
    # A names file beyond its bounds (a line of 64 KiB, 16 MiB in all) or an
    # endless device in its place: named with the line and the bound, status
    # 1, nothing written, and the memory it takes stays bounded.
    read_first = console(settings() + ["run: 1 - arquitectura: 1", "Buscando errores en " + res])
    with_result = dict(common, **{"res/test1_1.res": "#1.1\n1 0 0\n0.9 0 0\n"})
    line_bound = ("reportgen: .\\pat\\classes.txt line %d: longer than the 65536 bytes (64 KiB) a "
                  "line of a names file may have; nothing was written\n")
    for name, setup, stderr in (
            ("class_names_with_a_line_beyond_the_bound",
             [{"write": "pat/classes.txt", "prefix": "cat\r\n", "repeat": "x", "count": 65537}],
             line_bound % 2),
            ("class_names_on_an_endless_device", [{"symlink": "pat/classes.txt", "to": "/dev/zero"}],
             line_bound % 1),
            ("class_names_beyond_the_file_bound",
             [{"write": "pat/classes.txt", "repeat": "abcdefghijklmno\n", "count": 1048577}],
             "reportgen: .\\pat\\classes.txt line 1048577: beyond the 16777216 bytes (16 MiB) a "
             "names file may have; nothing was written\n")):
        rows.append({"name": name, "args": args, "files": with_result, "setup": setup,
                     "posix_only": "symlink" in setup[0], "status": 1, "stdout": read_first,
                     "stderr": stderr})
    rows.append({"name": "architecture_names_on_an_endless_device", "args": args,
                 "files": with_result,
                 "setup": [{"symlink": "res/architectures.txt", "to": "/dev/zero"}],
                 "posix_only": True, "status": 1, "stdout": console(settings()),
                 "stderr": line_bound.replace("pat\\classes", "res\\architectures") % 1})
    # Lines that end in a CR alone are lines: four names for three classes.
    rows.append({
        "name": "class_names_with_lines_that_end_in_a_cr_alone",
        "args": args,
        "files": dict(with_result, **{"pat/classes.txt": "cat\rdog\rbird\rfish"}),
        "status": 0,
        "stdout": console(settings() + architecture(1, [res], [0], [(0, 1)], 1) + end_phase(1)),
        "stderr": ("reportgen: .\\pat\\classes.txt names 1 more classes than the 3 of the "
                   "experiment; those names are not used\n"),
        "ignore": ["html/", "dat/"],
    })
    # Out of memory: 10000 classes need a table of 400 MB, in an address
    # space of 256 MB. One line, status 1, no partial file.
    wide = dict(common, **{
        "pat/train0.pat": "No. of output units : 10000" + CRLF,
        "res/test1_1.res": "#1.1\n" + " ".join(["1"] + ["0"] * 9999) + "\n" +
                           " ".join(["0.9"] + ["0"] * 9999) + "\n"})
    rows.append({
        "name": "out_of_memory",
        "args": args,
        "files": wide,
        "memory_limit": 256 << 20,
        "status": 1,
        "stdout": console(settings()),
        "stderr": "reportgen: out of memory; stopped before the end\n",
    })
    # The chart scripts cannot be written where a file stands in the way of
    # dat or dat/js: the pages are written, and the hint says why their
    # charts will stay blank. The file in the way is left as it is.
    for name, blocker in (("chart_scripts_where_dat_is_a_file", "dat"),
                          ("chart_scripts_where_dat_js_is_a_file", "dat/js")):
        rows.append({
            "name": name,
            "args": args,
            "files": dict(common, **{"res/test1_1.res": "#1.1\n1 0 0\n0.9 0 0\n", blocker: "in the way"}),
            "status": 0,
            "stdout": console(settings() + architecture(1, [res], [0], [(0, 1)], 1) + end_phase(1)),
            "stderr": hints("u/i/a.png") + CHART_HINT,
            "ignore": ["html/"],
        })

    # The fixtures have no images: where pages were written, reportgen ends
    # with the hint about the image links.
    with_hints = {
        "garbage_and_nul_bytes_in_every_file": hints("u/i/a\x00b.png"),
        "ten_megabyte_lines_without_line_end": hints("u/i/" + "x" * (10 * 1024 * 1024)),
        "class_indexes_far_beyond_the_matrix": hints("u/i/a.png"),
        "negative_and_huge_pattern_numbers": hints("u/i/a.png"),
        "teaching_line_of_words": hints("u/i/a.png"),
        "result_file_stops_in_the_middle_of_a_block": hints("u/i/a.png"),
        "architecture_numbers_beyond_32_bits": hints("u/i/a.png", 2147483647),
        "class_names_with_lines_that_end_in_a_cr_alone": hints("u/i/a.png"),
        "statistics_page_on_a_full_disk": hints("u/i/a.png") + CHART_HINT.replace("Base_002.js",
                                                                                   "Layout.js"),
    }
    for row in rows:
        row["stderr"] = row.get("stderr", "") + with_hints.get(row["name"], "")
    return rows


# --------------------------------------------------------------- Foldwright

def pattern_file(units_in, units_out, records, count=None):
    out = "SNNS pattern definition file V3.2" + CRLF + "generated at Mon Jan  1 00:00:00 2000" + CRLF
    out += CRLF + CRLF + "No. of patterns : %d" % (len(records) if count is None else count) + CRLF
    out += "No. of input units :" + units_in + CRLF + "No. of output units :" + units_out + CRLF
    for number, image, inputs, outputs in records:
        out += CRLF + "# Patron de entrada " + number + ", Imagen:" + image + CRLF + inputs + CRLF
        out += "# Patron de salida " + number + ":" + CRLF + outputs
    return out


def fold_console(folds, patterns, modules):
    lines = ["RUNS (conjuntos): %d" % folds, "Patrones encontrados: %d" % patterns, "R: %d" % folds]
    for i in range(folds):
        lines.append("i: %d" % i)
        lines += ["conjuntos: %d; module: %d; contador: %d" % (folds, m, i + 1) for m in modules]
    return console(lines)


def foldwright_rows():
    rows = []
    garbage_record = ("1", '"a\x00.png"', "\x00 1", "\xff")
    rows.append({
        "name": "garbage_and_nul_bytes",
        "args": ["2"],
        "files": {"train.pat": "SNNS\x00" + CRLF + "\xff\xfe" + CRLF + CRLF + CRLF + "No. of patterns : x\x00"
                               + CRLF + "No. of input units :\x00 2" + CRLF + "No. of output units : 1" + CRLF
                               + CRLF + '# Patron de entrada 1, Imagen:"a\x00.png"' + CRLF + "\x00 1" + CRLF
                               + "# Patron de salida 1:" + CRLF + "\xff"},
        "status": 0,
        "stdout": fold_console(2, 1, [1]),
        "stderr": ("Foldwright: 2 folds for 1 pattern: fold 2 gets no test patterns (no test file), "
                   "and its training file holds the one pattern\n"),
        "expect_files": {"test1.pat": pattern_file("\x00 2", " 1", [garbage_record]),
                         "train2.pat": pattern_file("\x00 2", " 1", [garbage_record])},
    })
    header = ("SNNS pattern definition file V3.2" + CRLF + "generated at x" + CRLF + CRLF + CRLF
              + "No. of patterns : 2" + CRLF + "No. of input units : 2" + CRLF + "No. of output units : 1"
              + CRLF + CRLF)
    no_patterns = "Foldwright: 2 folds for 0 patterns: no fold gets any pattern, and no fold file is written\n"
    rows.append({"name": "only_a_header", "args": ["2"], "files": {"train.pat": header}, "status": 0,
                 "stdout": fold_console(2, 0, []), "stderr": no_patterns})
    rows.append({"name": "only_one_line", "args": ["2"],
                 "files": {"train.pat": "SNNS pattern definition file V3.2"}, "status": 0,
                 "stdout": fold_console(2, 0, []), "stderr": no_patterns})
    one = ("7", '"C:\\a.png"', "0.5 1", "1")
    cut = ("8", '"C:\\b.png"', "1 0", "")
    rows.append({
        "name": "blocks_cut_short",
        "args": ["2"],
        "files": {"train.pat": header + '# Patron de entrada 7, Imagen:"C:\\a.png"' + CRLF + "0.5 1" + CRLF
                               + "# Patron de salida 7:" + CRLF + "1" + CRLF
                               + '# Patron de entrada 8, Imagen:"C:\\b.png"' + CRLF + "1 0"},
        "status": 0,
        "stdout": fold_console(2, 2, [1, 2]),
        "stderr": ("Foldwright: train.pat line 13: pattern cut short by the end of the file; kept with the "
                   "lines it has\n"),
        "expect_files": {"test1.pat": pattern_file(" 2", " 1", [one]),
                         "train1.pat": pattern_file(" 2", " 1", [cut]),
                         "test2.pat": pattern_file(" 2", " 1", [cut]),
                         "train2.pat": pattern_file(" 2", " 1", [one])},
    })
    rows.append({
        "name": "single_ten_megabyte_line",
        "args": ["2"],
        "setup": [{"write": "train.pat", "repeat": "0.5 ", "count": 2500000}],
        "status": 0,
        "stdout": fold_console(2, 0, []),
        "stderr": no_patterns,
    })
    return rows


# ---------------------------------------------------------------- predimport

HEADER = "architecture,run,kind,image,target,predicted\n"
USAGE = ("usage: predimport [--classes N] [--names FILE] [--architectures FILE] [--out DIR] "
         "[--force] [--url URL] <predictions.csv> (predimport --help tells more)\n")


def predimport_rows():
    """Each row is bad input: one line on standard error naming the line and
    the column, status 1, and no file written (run_case.py finds any)."""
    rows = []

    def bad(name, csv, stderr, args=None, **extra):
        row = {"name": name, "args": args or ["p.csv", "--url", "u/"], "status": 1,
               "stderr": "predimport: " + stderr + "\n"}
        if csv is not None:
            row["files"] = {"p.csv": csv}
        row.update(extra)
        rows.append(row)

    bad("missing_column", "architecture,kind,image,target,predicted\n1,test,a,0,0\n",
        "p.csv line 1, column run: missing; the header needs architecture, run, kind, image, "
        "target and predicted (or score_0, score_1, ... or score_<name>), and the one read has "
        "5 fields, \"architecture\", \"kind\", \"image\", \"target\", \"predicted\"")
    bad("no_predicted_and_no_scores", "architecture,run,kind,image,target,score\n1,1,test,a,0,0\n",
        "p.csv line 1, column predicted: missing, and there are no score columns score_0, "
        "score_1, ... or score_<name> either; the header read has 6 fields, \"architecture\", "
        "\"run\", \"kind\", \"image\", \"target\", \"score\"")
    bad("score_column_missing", "architecture,run,kind,image,target,score_0,score_2\n1,1,test,a,0,1,2\n",
        "p.csv line 1, column score_1: missing, while score_2 is there")
    bad("field_missing_in_a_row", HEADER + "1,1,test,a,0,0\n1,1,test,b,0\n",
        "p.csv line 3, column predicted: missing: the row has 5 fields, the header 6")
    bad("kind_other_than_the_three", HEADER + "1,1,test,a,0,0\r\n1,1,validation,b,0,0\r\n",
        "p.csv line 3, column kind: \"validation\" is not train, test or vali")
    bad("non_integer_run", HEADER + "1,1.5,test,a,0,0\n",
        "p.csv line 2, column run: \"1.5\" is not a positive whole number")
    bad("negative_target", HEADER + "1,1,test,a,-1,0\n",
        "p.csv line 2, column target: \"-1\" is not a class index (a whole number from 0)")
    bad("zero_architecture", HEADER + "0,1,test,a,0,0\n",
        "p.csv line 2, column architecture: \"0\" is not a positive whole number")
    bad("non_integer_prediction", HEADER + "1,1,test,a,0,2.5\n",
        "p.csv line 2, column predicted: \"2.5\" is not a class index (a whole number from 0, "
        "or empty for no winner)")
    bad("class_name_among_indexes", HEADER + "1,1,test,a,0,two\n",
        "p.csv line 2, column predicted: \"two\" is a class name, while the labels before it are "
        "class indexes (the first, \"0\", on line 2, column target); without --names a file "
        "gives every class by index or every class by name")
    bad("class_name_not_in_names_file", HEADER + "1,1,test,a,cat,dog\n1,1,test,b,cow,cat\n",
        "p.csv line 3, column target: \"cow\" is not a class name of n.txt",
        args=["--names", "n.txt", "p.csv"],
        files={"p.csv": HEADER + "1,1,test,a,cat,dog\n1,1,test,b,cow,cat\n", "n.txt": "cat\ndog\n"})
    bad("names_file_with_a_gap", HEADER + "1,1,test,a,cat,dog\n", "n.txt line 2: empty, while "
        "line 3 names a class: every class before the last one named needs a name",
        args=["--names", "n.txt", "p.csv"],
        files={"p.csv": HEADER + "1,1,test,a,cat,dog\n", "n.txt": "cat\n\ndog\n"})
    bad("names_file_missing", HEADER + "1,1,test,a,cat,dog\n", "cannot open n.txt: path not found",
        args=["--names", "n.txt", "p.csv"])
    # Endless devices and lines beyond the bounds (names files: 64 KiB a
    # line; the CSV: 1 MiB a line).
    bad("names_file_on_an_endless_device", HEADER + "1,1,test,a,cat,dog\n",
        "n.txt line 1: longer than the 65536 bytes (64 KiB) a line of a names file may have",
        args=["--names", "n.txt", "p.csv"], setup=[{"symlink": "n.txt", "to": "/dev/zero"}],
        posix_only=True)
    bad("names_file_with_a_line_beyond_the_bound", HEADER + "1,1,test,a,cat,dog\n",
        "n.txt line 3: longer than the 65536 bytes (64 KiB) a line of a names file may have",
        args=["--names", "n.txt", "p.csv"],
        setup=[{"write": "n.txt", "prefix": "cat\rdog\r", "repeat": "y", "count": 65537}])
    bad("csv_on_an_endless_device", None,
        "p.csv line 1, column 1: a line longer than the 1048576 bytes (1 MiB) a line may have "
        "in the header", setup=[{"symlink": "p.csv", "to": "/dev/zero"}], posix_only=True)
    bad("csv_line_beyond_the_bound", None,
        "p.csv line 3, column image: a line longer than the 1048576 bytes (1 MiB) a line may have",
        setup=[{"write": "p.csv", "prefix": HEADER + "1,1,test,a,0,0\n1,1,test,", "repeat": "i",
                "count": 1 << 20, "suffix": ",0,0\n"}])
    bad("architecture_name_among_numbers", HEADER + "1,1,test,a,0,0\nsvc,1,test,a,0,0\n",
        "p.csv line 3, column architecture: \"svc\" is an architecture name, while the "
        "architectures before it are given by number (the first, \"1\", on line 2, column "
        "architecture); without --architectures a file gives every architecture by number or "
        "every one by name")
    bad("architecture_name_not_in_its_file", HEADER + "svc,1,test,a,0,0\nmlp,1,test,a,0,0\n",
        "p.csv line 3, column architecture: \"mlp\" is not an architecture name of a.txt",
        args=["--architectures", "a.txt", "p.csv"],
        files={"p.csv": HEADER + "svc,1,test,a,0,0\nmlp,1,test,a,0,0\n", "a.txt": "1 svc\n2 rf\n"})
    bad("architecture_names_file_without_a_name", HEADER + "svc,1,test,a,0,0\n",
        "a.txt line 2, column 2: architecture 2 without a name: each line is <number> <name>",
        args=["--architectures", "a.txt", "p.csv"],
        files={"p.csv": HEADER + "svc,1,test,a,0,0\n", "a.txt": "1 svc\r\n2 \r\n"})
    bad("architecture_names_file_with_a_name_twice", HEADER + "svc,1,test,a,0,0\n",
        "a.txt line 3, column 3: \"svc\" a second time, as on line 1",
        args=["--architectures", "a.txt", "p.csv"],
        files={"p.csv": HEADER + "svc,1,test,a,0,0\n", "a.txt": "1 svc\n2 rf\n3 svc\n"})
    bad("architecture_names_file_missing", HEADER + "svc,1,test,a,0,0\n",
        "cannot open a.txt: path not found", args=["--architectures", "a.txt", "p.csv"])
    bad("predicted_class_without_a_score_column",
        "architecture,run,kind,image,target,predicted,score_0,score_1\n1,1,test,a,0,2,0.2,0.7\n",
        "p.csv line 2, column predicted: \"2\" has no score column: beside score columns the "
        "predicted class needs one, whose score is the winning value")
    bad("score_not_a_number", "architecture,run,kind,image,target,score_0,score_1\n1,1,test,a,0,0.2,NaN\n",
        "p.csv line 2, column score_1: \"NaN\" is not a number")
    bad("class_at_or_above_classes", HEADER + "1,1,test,a,0,1\n1,1,test,b,1,3\n",
        "p.csv line 3, column predicted: \"3\" is at or above --classes 3",
        args=["--classes", "3", "p.csv"])
    bad("class_beyond_what_a_report_holds", HEADER + "1,1,test,a,12000,1\n",
        "p.csv line 2, column target: \"12000\" is beyond the 10000 classes a report can hold")
    bad("image_with_a_double_quote", HEADER + '1,1,test,"say ""a"".png",0,0\n',
        "p.csv line 2, column image: \"say \"a\".png\" holds a double quote, which a pattern file "
        "cannot carry in a name")
    bad("image_with_a_line_end", HEADER + '1,1,test,a.png,0,0\n1,1,test,"b\r\n.png",0,0\n',
        "p.csv line 3, column image: \"b\\r\\n.png\" holds a line end, which a pattern file "
        "cannot carry in a name")
    bad("same_image_twice", HEADER + "1,1,test,a,0,0\n1,1,test,b,0,0\n1,1,train,a,0,0\n1,1,test,a,0,1\n",
        "p.csv line 5, column image: \"a\" a second time for architecture 1, test run 1")
    bad("image_with_two_true_classes", HEADER + "1,1,test,a,0,0\n2,1,test,a,1,1\n",
        "p.csv line 3, column target: 1 for \"a\", which has the true class 0 in test run 1 on "
        "line 2")
    bad("architectures_with_other_images",
        HEADER + "3,1,test,x/1.png,0,0\n3,1,test,x/2.png,1,1\n4,1,test,x/1.png,0,0\n"
                 "4,1,test,x/3.png,1,1\n",
        "p.csv line 5, column image: \"x/3.png\" of test run 1 has no row for architecture 3")
    bad("architecture_without_a_kind_and_run",
        HEADER + "3,1,test,a,0,0\n4,1,test,a,0,0\n3,1,vali,a,0,0\n",
        "p.csv line 4, column architecture: architecture 4 has no rows of vali run 1, which "
        "starts here for another architecture")
    bad("empty_file", "", "p.csv line 1, column architecture: missing: the file is empty")
    bad("header_only", HEADER, "p.csv line 2, column architecture: missing: no rows follow the header")
    bad("quoted_field_left_open", HEADER + '1,1,test,"a.png,0,0\n',
        "p.csv line 2, column image: a quoted field that the end of the file leaves open")
    bad("missing_file", None, "cannot open p.csv: path not found")
    bad("existing_tree_without_force", HEADER + "1,1,test,a,0,0\n",
        ".\\res exists; --force replaces the files in it that the CSV defines",
        setup=[{"mkdir": "res"}])
    bad("pat_is_a_file", HEADER + "1,1,test,a,0,0\n", ".\\pat is a file, not a folder",
        args=["--force", "p.csv"], files={"p.csv": HEADER + "1,1,test,a,0,0\n", "pat": "x"})
    bad("output_folder_missing", HEADER + "1,1,test,a,0,0\n", "the output folder out does not exist",
        args=["--out", "out", "p.csv"])
    for name, args, problem in (("unknown_option", ["--classes", "3", "-x", "p.csv"], "unknown option -x"),
                                ("no_file", ["--force"], "no predictions file given"),
                                ("classes_not_a_count", ["--classes", "ten", "p.csv"],
                                 '--classes needs a number of classes from 1 to 10000, not "ten"')):
        rows.append({"name": name, "args": args, "status": -1,
                     "files": {"p.csv": HEADER + "1,1,test,a,0,0\n"},
                     "stderr": "predimport: " + problem + "\n" + USAGE})
    return rows


# ------------------------------------------------------------ command lines

def project_version():
    with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("project(") and " VERSION " in line:
                return line.split(" VERSION ")[1].split()[0]
    raise SystemExit("no project version in CMakeLists.txt")


# What --help prints, line by line. reportgen's help spells its paths with
# the system's separator: the text below with backslashes is the Windows
# build's, with slashes the POSIX one's.
REPORTGEN_HELP_WINDOWS = (
    'usage: reportgen [--quiet] <runs> <first arch> <last arch> <PatternURL> <rows> <train> <test> <vali>\n'
    '\n'
    'Reports the classification results the SNNS simulator wrote for the network\n'
    'architectures <first arch> to <last arch> over the runs 1 to <runs> as HTML pages\n'
    'under html\\ in the working folder.\n'
    '\n'
    '  <runs>          number of training runs, numbered 1 to <runs>\n'
    '  <first arch>    first architecture number\n'
    '  <last arch>     last architecture number (inclusive)\n'
    '  <PatternURL>    text put in front of every image link; the pages lie in\n'
    '                  html\\Architecture_<n>\\, so give an absolute file:// or http:// prefix\n'
    '  <rows>          rows of the partial worst-image pages; the text also names the\n'
    '                  global page html\\worst<rows>.html\n'
    '  <train> <test> <vali>\n'
    '                  1 selects that file kind, 0 leaves it out\n'
    '  --quiet         first, before the eight: no progress lines on standard output;\n'
    '                  the files, standard error and exit status stay the same\n'
    '\n'
    "Numbers are read like C's atoi: the leading digits, 0 without any. An argument that\n"
    'is not a plain number is noted on standard error with what it was read as.\n'
    '\n'
    'Read from the working folder:\n'
    '  pat\\train0.pat               its line "No. of output units : <n>" (the categories)\n'
    '  pat\\<kind><run>.pat          the annotated pattern file of each selected kind and run\n'
    "  res\\<kind><arch>_<run>.res   the simulator's result file of each kind, architecture\n"
    '                               and run, saved with the teaching output\n'
    'Written:\n'
    '  html\\Architecture_<arch>\\    statistics, worst-image, distribution, category and\n'
    '                               confusion pages of each architecture\n'
    '  html\\                        the worst-image and category pages over all\n'
    '                               architectures, and the overview index.html\n'
    '  dat\\js\\                      the chart scripts the distribution pages load, those\n'
    '                               missing (built into the program; files there are kept)\n'
    '\n'
    'Example: reportgen 3 3 5 file:///home/me/experiment/images 20 1 1 1\n'
    '\n'
    'The manual page (man reportgen) has the rest.\n'
)
REPORTGEN_HELP = REPORTGEN_HELP_WINDOWS.replace("\\", "/")

FOLDWRIGHT_HELP = (
    'usage: Foldwright <folds>\n'
    '\n'
    'Splits the annotated pattern file train.pat in the working folder into the\n'
    'files of a <folds>-fold cross-validation: fold i tests on the patterns i,\n'
    'i + <folds>, i + 2 x <folds>, ... of train.pat and trains on all the others.\n'
    '\n'
    '  <folds>   the number of folds: from 1 to the number of patterns, or up to 1000\n'
    '            when train.pat holds fewer (folds beyond the patterns get no test\n'
    '            patterns)\n'
    '\n'
    'Read:    train.pat, an SNNS V3.2 pattern file in which every pattern follows a\n'
    '         line "# Patron de entrada <number>, Imagen:<image>"\n'
    'Written: train1.pat test1.pat ... train<folds>.pat test<folds>.pat beside it, with\n'
    '         the line ends of train.pat (CR LF, or LF for the simulator on Linux)\n'
    '\n'
    'Example: Foldwright 10\n'
    '\n'
    'The manual page (man Foldwright) has the rest.\n'
)

SPLITGEN_HELP = (
    'usage: splitgen [--seed N]\n'
    '\n'
    'Writes three list files into the working folder, train, test and validation,\n'
    'and spreads the numbers 0 to 49999 over them at random: about 70 in a hundred to\n'
    'train, 10 to test and 20 to validation. Files of these names are replaced.\n'
    '\n'
    '  --seed N  draw from the seed N (0 to 4294967295): the same N gives the same\n'
    '            lists, byte for byte. Without it the seed comes from the clock and\n'
    '            standard error names it, with the command that repeats the lists.\n'
    '\n'
    'Given any other argument it writes nothing.\n'
    '\n'
    'Written: train, test, validation: each one run of decimal numbers, each followed\n'
    '         by one blank, without line ends; every file starts with the number 0\n'
    '\n'
    'Example: splitgen --seed 20261225\n'
    '\n'
    'The manual page (man splitgen) has the rest.\n'
)

REPORTGEN_USAGE = ("usage: reportgen <runs> <first arch> <last arch> <PatternURL> <rows> <train> <test> "
                   "<vali> (reportgen --help tells more)\n")
FOLDWRIGHT_USAGE = "usage: Foldwright <folds> (Foldwright --help tells more)\n"
SPLITGEN_USAGE = "usage: splitgen [--seed N] (splitgen --help tells more)\n"


def info_rows(program, help_text, files=None, help_windows=None):
    """-h, --help and --version: stdout, status 0, nothing read or written
    (help_windows: the help of a Windows build, where it differs)."""
    rows = []
    for name, arg, out in (("help_short", "-h", help_text), ("help_long", "--help", help_text),
                           ("version", "--version", "%s %s\n" % (program, project_version()))):
        row = {"name": name, "args": [arg], "status": 0, "stdout": out}
        if help_windows and out is help_text:
            row["stdout_windows"] = help_windows
        if files:
            row["files"] = files
        rows.append(row)
    return rows


def reportgen_command_line_rows():
    common = {"pat/train0.pat": TRAIN0, "pat/test1.pat": TEST1}
    rows = info_rows("reportgen", REPORTGEN_HELP, common, REPORTGEN_HELP_WINDOWS)
    # A wrong argument count: nothing on standard output, nothing read or
    # written; one usage line on standard error. --help among other
    # arguments is no request for help.
    for name, args in (("no_arguments", []), ("seven_arguments", ["1", "1", "1", "imgs/", "20", "1", "1"]),
                       ("nine_arguments", ["1", "1", "1", "imgs/", "20", "1", "1", "1", "1"]),
                       ("help_among_other_arguments", ["--help", "1"])):
        rows.append({"name": name, "args": args, "files": common, "status": -1, "stderr": REPORTGEN_USAGE})
    # Typos that read as something else are said, and the run is the run
    # the spelled-out numbers give.
    rows.append({
        "name": "last_architecture_not_a_number",
        "args": ["1", "1", "t5", "u", "5", "0", "1", "0"],
        "files": common,
        "status": 1,
        "stdout": console(settings(last="t5") + end_phase(0)),
        "stderr": ('reportgen: last architecture "t5" is not a number; read as 0\n'
                   "reportgen: cannot write .\\html\\worst5.html: path not found\n"
                   "reportgen: cannot write .\\html\\worstAll.html: path not found\n"),
    })
    rows.append({
        "name": "runs_not_a_number",
        "args": ["e3", "1", "1", "u", "5", "0", "1", "0"],
        "files": common,
        "status": 0,
        "stdout": console(settings(runs="e3") + [l for l in architecture(1, [], [], [], 0)
                                                  if not l.startswith("run: ")] + end_phase(0)),
        "stderr": 'reportgen: number of runs "e3" is not a number; read as 0\n',
        "ignore": ["html/"],
    })
    rows.append({
        "name": "flag_neither_0_nor_1",
        "args": ["1", "1", "1", "u", "5", "0", "l", "0"],
        "files": common,
        "status": 0,
        "stdout": console(settings(kinds=0) + architecture(1, [], [], [], 0) + end_phase(0)),
        "stderr": 'reportgen: test flag "l" is neither 0 nor 1; read as 0 (test not selected)\n',
        "ignore": ["html/"],
    })
    # Every result file missing (a wrong folder, say): the report of
    # nothing is said once per architecture and once per run.
    rows.append({
        "name": "no_result_file_read",
        "args": ["2", "1", "2", "u", "5", "0", "1", "0"],
        "files": {"pat/train0.pat": TRAIN0, "pat/test1.pat": TEST1, "pat/test2.pat": TEST1},
        "status": 0,
        "stdout": console(settings(runs="2", first="1", last="2")
                          + two_runs_without_results(1) + two_runs_without_results(2) + end_phase(0)),
        "stderr": "".join(
            "".join("reportgen: cannot open .\\res\\test%d_%d.res: path not found\n" % (a, r)
                    for r in (1, 2))
            + "reportgen: no result file of architecture %d could be read; its pages count no patterns\n" % a
            for a in (1, 2))
        + "".join("reportgen: no result file of run %d could be read, for any architecture\n" % r
                  for r in (1, 2)),
        "ignore": ["html/"],
    })
    # Counts that would keep the machine busy for hours are refused before
    # anything is printed or written.
    rows.append({
        "name": "run_count_refused",
        "args": ["99999999999", "1", "1", "u", "5", "0", "1", "0"],
        "files": common,
        "status": -1,
        "stderr": ('reportgen: number of runs "99999999999" is out of range; read as 2147483647\n'
                   "reportgen: 2147483647 runs refused: .\\pat\\test2147483647.pat cannot be opened; "
                   "more than 1000 runs are read only when the pattern files of the last run are there\n"),
    })
    rows.append({
        "name": "architecture_range_refused",
        "args": ["1", "1", "99999999999", "u", "5", "0", "1", "0"],
        "files": common,
        "status": -1,
        "stderr": ('reportgen: last architecture "99999999999" is out of range; read as 2147483647\n'
                   "reportgen: architectures 1 to 2147483647 refused: .\\res\\test2147483647_1.res "
                   "cannot be opened; more than 1000 architectures are read only when a result file "
                   "of the last one is there\n"),
    })
    # --quiet before the eight arguments: the same run with nothing on
    # standard output; standard error and the status stay.
    quiet = dict(next(r for r in rows if r["name"] == "no_result_file_read"))
    quiet.update({"name": "quiet_switch_before_the_eight", "args": ["--quiet"] + quiet["args"]})
    del quiet["stdout"]
    rows.append(quiet)  # its hint is added below, like that of the row it repeats
    # Anywhere else, or twice, it is a wrong command line like any other.
    eight = ["2", "1", "2", "u", "5", "0", "1", "0"]
    for name, args in (("quiet_switch_alone", ["--quiet"]),
                       ("quiet_switch_and_seven_arguments", ["--quiet"] + eight[1:]),
                       ("quiet_switch_twice", ["--quiet", "--quiet"] + eight),
                       ("quiet_switch_after_the_first_argument", eight[:1] + ["--quiet"] + eight[1:]),
                       ("quiet_switch_at_the_end", eight + ["--quiet"]),
                       ("quiet_switch_in_place_of_an_argument", ["--quiet"] + eight[1:4] + ["--quiet"]
                        + eight[5:])):
        rows.append({"name": name, "args": args, "files": common, "status": -1, "stderr": REPORTGEN_USAGE})
    with_hints = {"no_result_file_read": hints("u/i/a.png"),
                  "quiet_switch_before_the_eight": hints("u/i/a.png")}
    for row in rows:
        row["stderr"] = row.get("stderr", "") + with_hints.get(row["name"], "")
    return rows


def two_runs_without_results(arch):
    lines = architecture(arch, [".\\res\\test%d_1.res" % arch], [], [], 0)
    at = lines.index("Generando HTML para la arquitectura %d" % arch)
    return lines[:at] + ["run: 2 - arquitectura: %d" % arch, "Buscando errores en .\\res\\test%d_2.res" % arch] + lines[at:]


def foldwright_command_line_rows():
    records = [("1", '"C:\\set\\cat\\a01.png"', "0.1 0.2 1", "1 0"),
               ("2", '"C:\\set\\dog\\a02.png"', "0 0.5 0.25", "0 1"),
               ("003", '"C:\\set\\cat\\a03.png"', "1 1 0", "1 0")]
    train = {"train.pat": pattern_file(" 3", " 2", records).replace(
        "generated at Mon Jan  1 00:00:00 2000", "generated at Fri Nov  7 16:20:05 2025")}
    rows = info_rows("Foldwright", FOLDWRIGHT_HELP)  # help needs no train.pat
    refused = "Parametros Incorrectos: Foldwright.exe [runs]\n" + FOLDWRIGHT_USAGE
    for name, args, out, note in (
            ("no_argument", [], "", ""),
            ("two_arguments", ["3", "4"], "", ""),
            ("help_among_other_arguments", ["--help", "3"], "", ""),
            ("argument_zero", ["0"], "RUNS (conjuntos): 0\n", ""),
            ("argument_negative", ["-4"], "RUNS (conjuntos): -4\n", ""),
            ("argument_not_a_number", ["abc"], "RUNS (conjuntos): 0\n",
             'Foldwright: the number of folds "abc" is not a number; read as 0\n')):
        row = {"name": name, "args": args, "files": train, "status": -1, "stderr": note + refused}
        if out:
            row["stdout"] = out
        rows.append(row)

    def folds_of(count, records=records):
        files = {}
        for fold in range(1, count + 1):
            test = [r for k, r in enumerate(records) if k % count == fold - 1]
            rest = [r for k, r in enumerate(records) if k % count != fold - 1]
            if test:
                files["test%d.pat" % fold] = pattern_file(" 3", " 2", test)
            if rest:
                files["train%d.pat" % fold] = pattern_file(" 3", " 2", rest)
        return files

    rows.append({
        "name": "argument_with_trailing_letters",
        "args": ["3x"], "files": train, "status": 0,
        "stdout": fold_console(3, 3, [1, 2, 3]),
        "stderr": 'Foldwright: the number of folds "3x" is not a number; read as 3\n',
        "expect_files": folds_of(3),
    })
    five = records + [("4", '"C:\\set\\dog\\a04.png"', "0 0 1", "0 1"),
                      ("5", '"C:\\set\\dog\\a05.png"', "1 0 1", "0 1")]
    rows.append({
        "name": "a_few_folds_more_than_patterns",
        "args": ["7"],
        "files": {"train.pat": pattern_file(" 3", " 2", five)},
        "status": 0,
        "stdout": fold_console(7, 5, [1, 2, 3, 4, 5]),
        "stderr": ("Foldwright: 7 folds for 5 patterns: folds 6 to 7 get no test patterns (no test files), "
                   "and their training files hold all 5 patterns\n"),
        "expect_files": folds_of(7, five),
    })
    rows.append({
        "name": "fold_count_refused",
        "args": ["99999999999"], "files": train, "status": -1,
        "stdout": "RUNS (conjuntos): 2147483647\nPatrones encontrados: 3\n",
        "stderr": ('Foldwright: the number of folds "99999999999" is out of range; read as 2147483647\n'
                   "Foldwright: 2147483647 folds for 3 patterns refused: more folds than patterns are "
                   "taken only up to 1000; no fold file was written\n"),
        "timeout": 10,
    })
    return rows


def splitgen_command_line_rows():
    # Lists of an earlier run stay untouched by every call here.
    lists = {"train": "0 1 ", "test": "0 2 ", "validation": "0 0 "}
    rows = info_rows("splitgen", SPLITGEN_HELP, lists)
    refusals = (
        ("stray_argument", ["ignored"], 'takes only --seed N ("ignored" given)'),
        ("help_among_other_arguments", ["--help", "x"], 'takes only --seed N ("--help" given)'),
        ("seed_without_number", ["--seed"], "--seed needs a number from 0 to 4294967295"),
        ("seed_just_above_the_largest", ["--seed", "4294967296"],
         'the seed "4294967296" is not a number from 0 to 4294967295'),
        ("seed_negative", ["--seed", "-1"], 'the seed "-1" is not a number from 0 to 4294967295'),
        ("seed_not_a_number", ["--seed", "12ab"], 'the seed "12ab" is not a number from 0 to 4294967295'),
        ("argument_after_the_seed", ["--seed", "7", "8"], 'nothing may follow the seed ("8" given)'),
    )
    for name, args, why in refusals:
        rows.append({"name": name, "args": args, "files": lists, "status": -1,
                     "stderr": "splitgen: %s; nothing was written\n" % why + SPLITGEN_USAGE})
    return rows


def main():
    for name, rows in (("reportgen_bad_input.json", reportgen_rows()),
                       ("foldwright_bad_input.json", foldwright_rows()),
                       ("predimport_bad_input.json", predimport_rows()),
                       ("reportgen_command_line.json", reportgen_command_line_rows()),
                       ("foldwright_command_line.json", foldwright_command_line_rows()),
                       ("splitgen_command_line.json", splitgen_command_line_rows())):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            json.dump({"rows": rows}, f, indent=1, ensure_ascii=True)
            f.write("\n")


if __name__ == "__main__":
    main()
