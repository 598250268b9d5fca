// The explorer's script. The data files have handed their parts to
// EXPLORER (see the page's head): it reads them into typed arrays, makes a
// card of every image under each of its target classes, and draws the view
// the address's fragment names: cards of images, or rows of patterns
// (single, or two architectures' paired by run and pattern number). Every
// text from the input goes into the page as text, never as markup.
(function () {
  "use strict";
  var X = EXPLORER;
  var PER_PAGE = 100;
  var DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
  var DIGIT = new Int32Array(128).fill(-1);
  for (var d = 0; d < 64; d++) DIGIT[DIGITS.charCodeAt(d)] = d;

  function code(text, at, width) {
    var value = 0;
    for (var k = 0; k < width; k++) value = value * 64 + DIGIT[text.charCodeAt(at + k)];
    return value;
  }

  // ---------------------------------------------------------------- data

  var info = X.info || {kinds: [], architectures: [], classes: []};
  var kinds = info.kinds, architectures = info.architectures, classes = info.classes;
  var archIndex = {};
  architectures.forEach(function (a, i) { archIndex[a] = i; });

  function unfront(count, codes) {
    var out = new Array(count);
    if (count === 0) return out;
    var parts = codes.split("\n"), before = "";
    for (var i = 0; i < count; i++) {
      var part = parts[i];
      var text = before.slice(0, DIGIT[part.charCodeAt(0)]) + part.slice(1);
      out[i] = text;
      before = text;
    }
    return out;
  }
  var imageCount = X.imageCount || 0;
  var links = unfront(imageCount, X.linkCodes || "");
  var names = unfront(imageCount, X.nameCodes || "");
  X.linkCodes = X.nameCodes = null;

  // The images of each pattern file, by kind and run.
  var patternImages = {};
  (X.patternLists || []).forEach(function (list) {
    var n = list.i.length / X.patternWidth, images = new Int32Array(n);
    for (var i = 0; i < n; i++) images[i] = code(list.i, i * X.patternWidth, X.patternWidth);
    patternImages[list.k + ":" + list.r] = images;
  });

  // Every block of every result file in one set of arrays.
  var files = X.files, total = 0;
  files.forEach(function (f) { f.start = total; total += f.n; });
  var blockPattern = new Int32Array(total), blockTarget = new Int32Array(total);
  var blockOutput = new Int32Array(total), blockImage = new Int32Array(total);
  var blockValue = new Float64Array(total), blockCard = new Int32Array(total);
  var largestOutput = -1;
  files.forEach(function (f, fi) {
    var tw = f.w[0], ow = f.w[1], vw = f.w[2], step = tw + ow;
    var images = patternImages[f.k + ":" + f.r];
    f.ai = archIndex[f.a];
    f.cap = Math.pow(64, vw) - 1;
    for (var i = 0; i < f.n; i++) {
      var b = f.start + i;
      var p = f.p ? f.p[i] : i + 1;
      blockPattern[b] = p;
      blockTarget[b] = code(f.c, i * step, tw);
      blockOutput[b] = code(f.c, i * step + tw, ow) - 1;
      blockValue[b] = code(f.v, i * vw, vw);
      blockImage[b] = images && p >= 1 && p <= images.length ? images[p - 1] : -1;
      if (blockOutput[b] > largestOutput) largestOutput = blockOutput[b];
    }
    f.c = f.v = null;
  });

  // A card is an image under one target class, as a row of images.csv.
  var cardImage = [], cardTarget = [], firstCard = new Int32Array(imageCount).fill(-1);
  var otherCards = new Map();
  for (var b = 0; b < total; b++) {
    var image = blockImage[b];
    if (image < 0) { blockCard[b] = -1; continue; }
    var target = blockTarget[b], c = firstCard[image];
    if (c < 0) {
      c = firstCard[image] = cardImage.length;
      cardImage.push(image);
      cardTarget.push(target);
    } else if (cardTarget[c] !== target) {
      var key = image * 65536 + target;
      var other = otherCards.get(key);
      if (other === undefined) {
        other = cardImage.length;
        otherCards.set(key, other);
        cardImage.push(image);
        cardTarget.push(target);
      }
      c = other;
    }
    blockCard[b] = c;
  }
  var cardCount = cardImage.length;
  cardImage = Int32Array.from(cardImage);
  cardTarget = Int32Array.from(cardTarget);
  // The blocks of each card, in reading order.
  var cardStart = new Int32Array(cardCount + 1), cardBlocks = new Int32Array(total);
  for (b = 0; b < total; b++) if (blockCard[b] >= 0) cardStart[blockCard[b] + 1]++;
  for (c = 0; c < cardCount; c++) cardStart[c + 1] += cardStart[c];
  var fill = cardStart.slice(0, cardCount);
  for (b = 0; b < total; b++) if (blockCard[b] >= 0) cardBlocks[fill[blockCard[b]]++] = b;
  var blockFile = new Int32Array(total);
  files.forEach(function (f, fi) { blockFile.fill(fi, f.start, f.start + f.n); });

  function classLabel(index) {
    if (index < 0) return "no winner";
    return index < classes.length ? classes[index] : "class " + index;
  }
  function valueText(value, cap) {
    var text = (value / 100000).toFixed(5).replace(/0+$/, "").replace(/\.$/, "");
    return value >= cap ? "\u2265 " + text : text;
  }
  function meanText(sum, count) { return (sum / count / 100000).toFixed(3); }

  // ---------------------------------------------------------------- scopes

  // Per card, what the files of one architecture (or all) and one kind (or
  // all) say: classifications, failures, what the wrong ones named most
  // often (the lowest class of equals; no winner names none) and the sum
  // and largest of their winning values.
  var scopes = new Map();
  function scopeOf(ai, ki) {
    var key = ai + ":" + ki;
    var scope = scopes.get(key);
    if (scope) return scope;
    if (scopes.size >= 6) scopes.clear();
    var cls = new Int32Array(cardCount), fail = new Int32Array(cardCount);
    var wrongN = new Int32Array(cardCount), wrongSum = new Float64Array(cardCount);
    var wrongMax = new Float64Array(cardCount), mistaken = new Int32Array(cardCount).fill(-1);
    var mistakenN = new Int32Array(cardCount);
    var keys = [], radix = largestOutput + 1;
    files.forEach(function (f) {
      if ((ai >= 0 && f.ai !== ai) || (ki >= 0 && f.k !== ki)) return;
      for (var b = f.start; b < f.start + f.n; b++) {
        var c = blockCard[b];
        if (c < 0) continue;
        cls[c]++;
        var out = blockOutput[b];
        if (out === blockTarget[b]) continue;
        fail[c]++;
        if (out < 0) continue;
        wrongN[c]++;
        wrongSum[c] += blockValue[b];
        if (blockValue[b] > wrongMax[c]) wrongMax[c] = blockValue[b];
        keys.push(c * radix + out);
      }
    });
    var sorted = Float64Array.from(keys).sort();
    for (var i = 0; i < sorted.length;) {
      var j = i;
      while (j < sorted.length && sorted[j] === sorted[i]) j++;
      var card = Math.floor(sorted[i] / radix), out = sorted[i] - card * radix;
      if (j - i > mistakenN[card]) { mistakenN[card] = j - i; mistaken[card] = out; }
      i = j;
    }
    scope = {cls: cls, fail: fail, wrongN: wrongN, wrongSum: wrongSum, wrongMax: wrongMax,
             mistaken: mistaken, mistakenN: mistakenN};
    scopes.set(key, scope);
    return scope;
  }

  // ---------------------------------------------------------------- state

  var IMAGE_KEYS = ["arch", "kind", "class", "mistaken", "fmin", "fmax", "cmin", "cmax", "name",
                    "sort", "page"];
  var PATTERN_KEYS = ["view", "arch", "vs", "kind", "run", "target", "output", "result",
                      "vsresult", "imaged", "page"];

  function number(text) {
    if (text === null || text === "" || text === undefined) return null;
    var value = Number(text);
    return isFinite(value) ? value : null;
  }
  function integer(text) {
    var value = number(text);
    return value === null ? null : Math.trunc(value);
  }

  function readState(fragment) {
    var q = new URLSearchParams(fragment.replace(/^#/, ""));
    var s = {view: q.get("view") === "patterns" ? "patterns" : "images"};
    s.arch = integer(q.get("arch"));
    if (s.arch !== null && !(s.arch in archIndex)) s.arch = null;
    var kind = kinds.indexOf(q.get("kind"));
    s.kind = kind >= 0 ? kind : null;
    s.page = Math.max(1, integer(q.get("page")) || 1);
    if (s.view === "patterns") {
      s.vs = integer(q.get("vs"));
      if (s.vs !== null && !(s.vs in archIndex)) s.vs = null;
      s.run = integer(q.get("run"));
      s.target = integer(q.get("target"));
      var output = q.get("output");
      s.output = output === "none" ? output : integer(output);
      s.result = ["right", "wrong"].indexOf(q.get("result")) >= 0 ? q.get("result") : null;
      s.vsresult = ["right", "wrong"].indexOf(q.get("vsresult")) >= 0 ? q.get("vsresult") : null;
      s.imaged = q.get("imaged") === "1";
      return s;
    }
    s.cls = integer(q.get("class"));
    s.mistaken = integer(q.get("mistaken"));
    s.fmin = number(q.get("fmin"));
    s.fmax = number(q.get("fmax"));
    s.cmin = number(q.get("cmin"));
    s.cmax = number(q.get("cmax"));
    s.name = q.get("name") || "";
    s.sort = ["failures", "confidence", "name"].indexOf(q.get("sort")) >= 0 ? q.get("sort")
                                                                             : "failures";
    return s;
  }

  function writeState(s) {
    var q = new URLSearchParams();
    function put(key, value) { if (value !== null && value !== "" && value !== false) q.set(key, value); }
    if (s.view === "patterns") {
      put("view", "patterns");
      put("arch", s.arch);
      put("vs", s.vs);
      put("kind", s.kind === null ? null : kinds[s.kind]);
      put("run", s.run);
      put("target", s.target);
      put("output", s.output);
      put("result", s.result);
      put("vsresult", s.vsresult);
      put("imaged", s.imaged ? "1" : null);
    } else {
      put("arch", s.arch);
      put("kind", s.kind === null ? null : kinds[s.kind]);
      put("class", s.cls);
      put("mistaken", s.mistaken);
      put("fmin", s.fmin);
      put("fmax", s.fmax);
      put("cmin", s.cmin);
      put("cmax", s.cmax);
      put("name", s.name);
      put("sort", s.sort === "failures" ? null : s.sort);
    }
    put("page", s.page > 1 ? s.page : null);
    return "#" + q.toString();
  }

  // ---------------------------------------------------------------- matching

  function matchingCards(s) {
    var scope = scopeOf(s.arch === null ? -1 : archIndex[s.arch], s.kind === null ? -1 : s.kind);
    var cls = scope.cls, fail = scope.fail, wrongN = scope.wrongN, wrongSum = scope.wrongSum;
    var cminCode = s.cmin === null ? null : Math.round(s.cmin * 100000);
    var cmaxCode = s.cmax === null ? null : Math.round(s.cmax * 100000);
    var needle = s.name.toLowerCase();
    var lower = needle ? lowerNames() : null;
    var out = [];
    for (var c = 0; c < cardCount; c++) {
      var n = cls[c];
      if (n === 0) continue;
      if (s.cls !== null && cardTarget[c] !== s.cls) continue;
      if (s.mistaken !== null && scope.mistaken[c] !== s.mistaken) continue;
      // Rates in percent, compared without rounding: failures * 100
      // against the bound times the classifications.
      if (s.fmin !== null && fail[c] * 100 < s.fmin * n) continue;
      if (s.fmax !== null && fail[c] * 100 > s.fmax * n) continue;
      if (cminCode !== null || cmaxCode !== null) {
        var w = wrongN[c];
        if (w === 0) continue;
        if (cminCode !== null && wrongSum[c] < cminCode * w) continue;
        if (cmaxCode !== null && wrongSum[c] > cmaxCode * w) continue;
      }
      if (lower && lower[cardImage[c]].indexOf(needle) < 0) continue;
      out.push(c);
    }
    var order = Int32Array.from(out);
    var byName = function (a, b) { return cardImage[a] - cardImage[b] || cardTarget[a] - cardTarget[b]; };
    if (s.sort === "name") {
      order.sort(byName);
    } else if (s.sort === "confidence") {
      order.sort(function (a, b) {
        var wa = wrongN[a], wb = wrongN[b];
        if ((wa > 0) !== (wb > 0)) return wa > 0 ? -1 : 1;
        if (wa > 0) {
          var d = wrongSum[b] * wa - wrongSum[a] * wb;
          if (d !== 0) return d;
        }
        return byName(a, b);
      });
    } else {
      order.sort(function (a, b) {
        var d = fail[b] * cls[a] - fail[a] * cls[b];
        return d || fail[b] - fail[a] || byName(a, b);
      });
    }
    return {scope: scope, order: order};
  }

  var lowered = null;
  function lowerNames() {
    if (!lowered) lowered = names.map(function (name) { return name.toLowerCase(); });
    return lowered;
  }

  function filesOf(ai, s) {
    return files.filter(function (f) {
      return f.ai === ai && (s.kind === null || f.k === s.kind) && (s.run === null || f.r === s.run);
    });
  }

  function blockMatches(b, s, result) {
    var out = blockOutput[b], target = blockTarget[b];
    if (s.target !== null && target !== s.target) return false;
    if (s.output === "none" ? out !== -1 : s.output !== null && out !== s.output) return false;
    if (result === "right" && out !== target) return false;
    if (result === "wrong" && out === target) return false;
    if (s.imaged && blockImage[b] < 0) return false;
    return true;
  }

  // The blocks of two files paired by pattern number: the n-th block
  // numbered p of one with the n-th block numbered p of the other.
  function pairBlocks(fa, fb, each) {
    if (!fa.p && !fb.p) {
      for (var i = 0; i < Math.min(fa.n, fb.n); i++) each(fa.start + i, fb.start + i);
      return;
    }
    var seen = new Map(), place = new Map();
    for (var j = 0; j < fb.n; j++) {
      var p = blockPattern[fb.start + j], k = seen.get(p) || 0;
      seen.set(p, k + 1);
      place.set(p + ":" + k, fb.start + j);
    }
    seen = new Map();
    for (i = 0; i < fa.n; i++) {
      var q = blockPattern[fa.start + i], n = seen.get(q) || 0;
      seen.set(q, n + 1);
      var partner = place.get(q + ":" + n);
      if (partner !== undefined) each(fa.start + i, partner);
    }
  }

  // Pattern items: [block of arch, block of vs or -1].
  function matchingPatterns(s) {
    var items = [];
    if (s.arch === null) return items;
    var ai = archIndex[s.arch];
    var others = s.vs === null ? null : filesOf(archIndex[s.vs], s);
    filesOf(ai, s).forEach(function (fa) {
      if (!others) {
        for (var b = fa.start; b < fa.start + fa.n; b++)
          if (blockMatches(b, s, s.result)) items.push(b, -1);
        return;
      }
      var fb = others.filter(function (f) { return f.k === fa.k && f.r === fa.r; })[0];
      if (!fb) return;
      pairBlocks(fa, fb, function (a, b) {
        if (!blockMatches(a, s, s.result)) return;
        var right = blockOutput[b] === blockTarget[b];
        if (s.vsresult === "right" && !right) return;
        if (s.vsresult === "wrong" && right) return;
        items.push(a, b);
      });
    });
    return items;
  }

  // ---------------------------------------------------------------- drawing

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }
  function safeLink(link) { return /^\s*javascript:/i.test(link) ? "" : link; }
  function thumbnail(image) {
    var a = el("a", "thumb"), img = el("img");
    var link = image >= 0 ? safeLink(links[image]) : "";
    img.loading = "lazy";
    img.width = img.height = 96;
    img.alt = "";
    if (link) {
      a.href = link;
      a.target = "_blank";
      img.src = link;
    }
    a.appendChild(img);
    return a;
  }

  // Per architecture, the card's classifications under the kind filter.
  function perArchitecture(card, ki) {
    var rows = architectures.map(function () {
      return {cls: 0, fail: 0, taken: new Map(), n: 0, sum: 0, max: 0, capped: false};
    });
    for (var k = cardStart[card]; k < cardStart[card + 1]; k++) {
      var b = cardBlocks[k], f = files[blockFile[b]];
      if (ki >= 0 && f.k !== ki) continue;
      var row = rows[f.ai], out = blockOutput[b];
      row.cls++;
      if (out === blockTarget[b]) continue;
      row.fail++;
      if (out < 0) continue;
      row.taken.set(out, (row.taken.get(out) || 0) + 1);
      row.n++;
      row.sum += blockValue[b];
      if (blockValue[b] > row.max) {
        row.max = blockValue[b];
        row.capped = blockValue[b] >= f.cap;
      }
    }
    return rows;
  }

  function mistakenText(taken) {
    var best = -1, count = 0;
    taken.forEach(function (n, out) { if (n > count || (n === count && out < best)) { best = out; count = n; } });
    return best < 0 ? "\u2013" : classLabel(best) + " \u00d7" + count;
  }

  function drawCard(card, s) {
    var node = el("div", "card");
    node.appendChild(thumbnail(cardImage[card]));
    node.appendChild(el("div", "name", names[cardImage[card]]));
    node.appendChild(el("div", "class", classLabel(cardTarget[card])));
    var table = el("table", "per-architecture");
    var head = el("tr");
    ["arch.", "classified", "wrong", "mistaken for", "confidence wrong"].forEach(function (t) {
      head.appendChild(el("th", "", t));
    });
    table.appendChild(head);
    perArchitecture(card, s.kind === null ? -1 : s.kind).forEach(function (row, ai) {
      if (row.cls === 0) return;
      var tr = el("tr", architectures[ai] === s.arch ? "chosen" : "");
      tr.appendChild(el("td", "", String(architectures[ai])));
      tr.appendChild(el("td", "", String(row.cls)));
      tr.appendChild(el("td", "", String(row.fail)));
      tr.appendChild(el("td", "", mistakenText(row.taken)));
      tr.appendChild(el("td", "", row.n ? meanText(row.sum, row.n) + ", max " +
                                          valueText(row.max, row.capped ? row.max : Infinity)
                                        : "\u2013"));
      table.appendChild(tr);
    });
    node.appendChild(table);
    return node;
  }

  function outputCell(b) {
    var td = el("td");
    if (b < 0) return td;
    var out = blockOutput[b], f = files[blockFile[b]];
    td.className = out === blockTarget[b] ? "right" : "wrong";
    td.textContent = classLabel(out) + (out >= 0 ? " (" + valueText(blockValue[b], f.cap) + ")" : "");
    return td;
  }

  function drawPatternRow(a, b, s) {
    var tr = el("tr"), f = files[blockFile[a]];
    var cell = el("td");
    cell.appendChild(thumbnail(blockImage[a]));
    tr.appendChild(cell);
    tr.appendChild(el("td", "name", blockImage[a] >= 0 ? names[blockImage[a]] : "(no image)"));
    tr.appendChild(el("td", "", kinds[f.k]));
    tr.appendChild(el("td", "", String(f.r)));
    tr.appendChild(el("td", "", String(blockPattern[a])));
    tr.appendChild(el("td", "", classLabel(blockTarget[a])));
    tr.appendChild(outputCell(a));
    if (s.vs !== null) tr.appendChild(outputCell(b));
    return tr;
  }

  var $ = function (id) { return document.getElementById(id); };
  var state = null;

  function describePatterns(s) {
    var text = s.vs === null ? "Patterns of architecture " + s.arch
                             : "Patterns paired between architectures " + s.arch + " and " + s.vs +
                                   " by run and pattern number";
    var parts = [];
    if (s.result) parts.push(s.arch + " " + s.result);
    if (s.vsresult && s.vs !== null) parts.push(s.vs + " " + s.vsresult);
    if (s.kind !== null) parts.push("file kind " + kinds[s.kind]);
    if (s.run !== null) parts.push("run " + s.run);
    if (s.target !== null) parts.push("target " + classLabel(s.target));
    if (s.output !== null)
      parts.push("output " + (s.output === "none" ? "no winner" : classLabel(s.output)));
    if (s.imaged) parts.push("with an image");
    return text + (parts.length ? ": " + parts.join(", ") : "") + ".";
  }

  function pager(count) {
    var pages = Math.max(1, Math.ceil(count / PER_PAGE));
    if (state.page > pages) state.page = pages;
    $("page-info").textContent = "page " + state.page + " of " + pages;
    $("prev").disabled = state.page <= 1;
    $("next").disabled = state.page >= pages;
    return (state.page - 1) * PER_PAGE;
  }

  function redraw() {
    var started = performance.now();
    var s = state;
    var patterns = s.view === "patterns";
    $("filters").hidden = patterns;
    $("pattern-description").hidden = !patterns;
    $("patterns").hidden = !patterns;
    var cards = $("cards"), rows = $("pattern-rows");
    cards.textContent = "";
    rows.textContent = "";
    if (patterns) {
      $("pattern-description").textContent = describePatterns(s);
      $("vs-head").hidden = s.vs === null;
      $("arch-head").textContent = "Architecture " + s.arch;
      $("vs-head").textContent = s.vs === null ? "" : "Architecture " + s.vs;
      var items = matchingPatterns(s), count = items.length / 2;
      $("match-count").textContent = count + (s.vs === null ? " patterns" : " paired patterns");
      var from = pager(count);
      for (var i = from; i < Math.min(count, from + PER_PAGE); i++)
        rows.appendChild(drawPatternRow(items[2 * i], items[2 * i + 1], s));
    } else {
      showControls(s);
      var found = matchingCards(s);
      $("match-count").textContent = found.order.length + " images";
      var first = pager(found.order.length);
      var fragment = document.createDocumentFragment();
      for (var k = first; k < Math.min(found.order.length, first + PER_PAGE); k++)
        fragment.appendChild(drawCard(found.order[k], s));
      cards.appendChild(fragment);
    }
    X.app.redraws++;
    X.app.lastRedrawMs = performance.now() - started;
  }

  function go(s, replace) {
    state = s;
    var fragment = writeState(s);
    if (location.hash !== fragment) {
      if (replace) history.replaceState(null, "", fragment);
      else history.pushState(null, "", fragment);
    }
    redraw();
  }

  // ---------------------------------------------------------------- controls

  function option(select, value, text) {
    var o = el("option", "", text);
    o.value = value;
    select.appendChild(o);
  }

  function setUpControls() {
    var arch = $("f-arch"), kind = $("f-kind"), cls = $("f-class"), mistaken = $("f-mistaken");
    option(arch, "", "all");
    architectures.forEach(function (a) { option(arch, String(a), String(a)); });
    option(kind, "", "all");
    kinds.forEach(function (k) { option(kind, k, k); });
    var targets = {};
    for (var c = 0; c < cardCount; c++) targets[cardTarget[c]] = true;
    option(cls, "", "any");
    Object.keys(targets).map(Number).sort(function (a, b) { return a - b; }).forEach(function (t) {
      option(cls, String(t), classLabel(t));
    });
    option(mistaken, "", "any");
    for (c = 0; c <= Math.max(classes.length - 1, largestOutput); c++)
      option(mistaken, String(c), classLabel(c));
    function changed() {
      var s = {view: "images", page: 1};
      s.arch = integer(arch.value);
      s.kind = kind.value === "" ? null : kinds.indexOf(kind.value);
      s.cls = integer(cls.value);
      s.mistaken = integer(mistaken.value);
      s.fmin = number($("f-fmin").value);
      s.fmax = number($("f-fmax").value);
      s.cmin = number($("f-cmin").value);
      s.cmax = number($("f-cmax").value);
      s.name = $("f-name").value;
      s.sort = $("f-sort").value;
      go(s, true);
    }
    ["f-arch", "f-kind", "f-class", "f-mistaken", "f-fmin", "f-fmax", "f-cmin", "f-cmax",
     "f-sort"].forEach(function (id) { $(id).addEventListener("change", changed); });
    $("f-name").addEventListener("input", changed);
    $("prev").addEventListener("click", function () { state.page--; go(state, false); });
    $("next").addEventListener("click", function () { state.page++; go(state, false); });
    window.addEventListener("hashchange", function () { state = readState(location.hash); redraw(); });
  }

  function showControls(s) {
    function set(id, value) {
      var node = $(id), text = value === null ? "" : String(value);
      if (node.tagName === "SELECT" && text !== "" &&
          !Array.prototype.some.call(node.options, function (o) { return o.value === text; }))
        option(node, text, id === "f-arch" ? text : classLabel(Number(text)));
      node.value = text;
    }
    set("f-arch", s.arch);
    set("f-kind", s.kind === null ? null : kinds[s.kind]);
    set("f-class", s.cls);
    set("f-mistaken", s.mistaken);
    set("f-fmin", s.fmin);
    set("f-fmax", s.fmax);
    set("f-cmin", s.cmin);
    set("f-cmax", s.cmax);
    set("f-name", s.name);
    set("f-sort", s.sort);
  }

  X.app = {redraws: 0, lastRedrawMs: 0, cards: cardCount, blocks: total};
  setUpControls();
  state = readState(location.hash);
  redraw();
  X.app.firstPageAt = performance.now();
})();
