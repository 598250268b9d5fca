// The explorer's script is four files, run in this order in the page's one
// script element, each a function of the page's EXPLORER object that hands
// what it makes on as a member of it: explore_decode.js (X.data),
// explore_state.js (X.state), explore_count.js (X.count), explore_draw.js
// (draws the view and answers the controls). Every text from the input
// goes into the page as text, never as markup.
//
// This one, the data: what the data files have handed to EXPLORER (see the
// page's head) read once into typed arrays and records with named fields,
// so that nothing after it reads the files' one-letter fields. Every block
// of every result file; every image's link and name; the cards, an image
// under one target class each, as a row of images.csv.
(function (X) {
  "use strict";
  var DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
  var DIGIT = new Int32Array(128).fill(-1);
  for (var d = 0; d < 64; d++) DIGIT[DIGITS.charCodeAt(d)] = d;

  function code(text, at, width) {
    var value = 0;
    for (var k = 0; k < width; k++) value = value * 64 + DIGIT[text.charCodeAt(at + k)];
    return value;
  }

  var info = X.info || {kinds: [], architectures: [], classes: []};
  var archIndex = {};
  info.architectures.forEach(function (a, i) { archIndex[a] = i; });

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

  // The images of each pattern file, by kind and run; a list comes as
  // {k: kind index, r: run, i: an image code per pattern}.
  var patternImages = {};
  (X.patternLists || []).forEach(function (list) {
    var n = list.i.length / X.patternWidth, images = new Int32Array(n);
    for (var i = 0; i < n; i++) images[i] = code(list.i, i * X.patternWidth, X.patternWidth);
    patternImages[list.k + ":" + list.r] = images;
  });

  // A result file comes as {a: architecture, k: kind index, r: run, n:
  // blocks, w: [target, output, value, target value code widths], p:
  // pattern numbers (null for 1, 2, 3, ...), c: target and output + 1
  // codes, v: value codes, t: the wrong blocks' target value codes (twice
  // the magnitude, + 1 below 0; a right block's is its winning value)}. Its record names what the rest needs; its blocks go into
  // one set of arrays, a file's blocks from its start on. Values are kept
  // as their codes, x 100000.
  // A file's value codes are as wide as its largest value needs, so only
  // at the most digits the writer gives them is the largest code a cap
  // (a value beyond it); below that it is the largest value, exact.
  var MOST_VALUE_DIGITS = 6;
  var total = 0;
  var files = X.files.map(function (raw) {
    var cap = raw.w[2] >= MOST_VALUE_DIGITS ? Math.pow(64, raw.w[2]) - 1 : Infinity;
    var file = {architecture: raw.a, kind: raw.k, run: raw.r, count: raw.n, start: total,
                ownNumbers: !!raw.p, valueCap: cap};
    total += raw.n;
    return file;
  });
  var blocks = {pattern: new Int32Array(total), target: new Int32Array(total),
                output: new Int32Array(total), image: new Int32Array(total),
                value: new Float64Array(total), trueValue: new Float64Array(total),
                card: new Int32Array(total), file: new Int32Array(total)};
  var largestOutput = -1;
  X.files.forEach(function (raw, fi) {
    var tw = raw.w[0], ow = raw.w[1], vw = raw.w[2], uw = raw.w[3], step = tw + ow, wrong = 0;
    var images = patternImages[raw.k + ":" + raw.r], start = files[fi].start;
    for (var i = 0; i < raw.n; i++) {
      var b = start + i;
      var p = raw.p ? raw.p[i] : i + 1;
      blocks.pattern[b] = p;
      blocks.target[b] = code(raw.c, i * step, tw);
      blocks.output[b] = code(raw.c, i * step + tw, ow) - 1;
      blocks.value[b] = code(raw.v, i * vw, vw);
      if (blocks.output[b] === blocks.target[b]) {
        blocks.trueValue[b] = blocks.value[b];
      } else {
        var t = code(raw.t, wrong++ * uw, uw);
        blocks.trueValue[b] = t % 2 ? -(t - 1) / 2 : t / 2;
      }
      blocks.image[b] = images && p >= 1 && p <= images.length ? images[p - 1] : -1;
      if (blocks.output[b] > largestOutput) largestOutput = blocks.output[b];
    }
    blocks.file.fill(fi, start, start + raw.n);
    raw.c = raw.v = raw.t = null;
  });
  X.files = X.patternLists = X.linkCodes = X.nameCodes = null;

  // The cards in the order their first blocks come, and each block's card.
  var cardImage = [], cardTarget = [], firstCard = new Int32Array(imageCount).fill(-1);
  var otherCards = new Map();
  for (var b = 0; b < total; b++) {
    var image = blocks.image[b];
    if (image < 0) { blocks.card[b] = -1; continue; }
    var target = blocks.target[b], c = firstCard[image];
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
    blocks.card[b] = c;
  }
  var cardCount = cardImage.length;
  // The blocks of each card, in reading order: blocks[start[c]] up to
  // blocks[start[c + 1]].
  var cardStart = new Int32Array(cardCount + 1), cardBlocks = new Int32Array(total);
  for (b = 0; b < total; b++) if (blocks.card[b] >= 0) cardStart[blocks.card[b] + 1]++;
  for (c = 0; c < cardCount; c++) cardStart[c + 1] += cardStart[c];
  var fill = cardStart.slice(0, cardCount);
  for (b = 0; b < total; b++) if (blocks.card[b] >= 0) cardBlocks[fill[blocks.card[b]]++] = b;

  // The images confident learning flags, per scope (an architecture's
  // number, or "all"): their cards in rank order with the class each is
  // suggested to be, the rank of each card flagged, and the scope's state
  // ("found", or why it was not looked for). A file comes as
  // EXPLORER.issues(image width, class width, [{a: scope, s: state, c:
  // image, given and suggested class codes}]).
  function decodeIssues() {
    var scopes = {}, widths = X.issueWidths || [1, 1], iw = widths[0], cw = widths[1];
    var step = iw + 2 * cw;
    (X.issueScopes || []).forEach(function (raw) {
      var count = raw.c.length / step, cards = [], suggested = [], rank = new Map();
      for (var i = 0; i < count; i++) {
        var image = code(raw.c, i * step, iw), given = code(raw.c, i * step + iw, cw);
        var c = image < imageCount ? firstCard[image] : -1;
        if (c >= 0 && cardTarget[c] !== given) {
          var other = otherCards.get(image * 65536 + given);
          c = other === undefined ? -1 : other;
        }
        if (c < 0) continue;  // an image without a classification in the data
        rank.set(c, cards.length + 1);
        cards.push(c);
        suggested.push(code(raw.c, i * step + iw + cw, cw));
      }
      scopes[String(raw.a)] = {state: raw.s, cards: Int32Array.from(cards),
                               suggested: Int32Array.from(suggested), rank: rank};
    });
    X.issueScopes = null;
    return scopes;
  }
  var issues = decodeIssues();

  // The classes a card can have (the targets present) and the output
  // classes a block can name: the classes of the summary and any beyond.
  var targetClasses = Array.from(new Set(cardTarget)).sort(function (a, b) { return a - b; });
  var outputClasses = Math.max(info.classes.length, largestOutput + 1);

  // The kinds as the project's pages order them, the held-out ones first;
  // the page opens on the test kind where there is one, else on all.
  var ORDER = ["test", "vali", "train"];
  var kindsHeldOutFirst = info.kinds.map(function (k, i) { return i; }).sort(function (a, b) {
    return ORDER.indexOf(info.kinds[a]) - ORDER.indexOf(info.kinds[b]);
  });
  var testKind = info.kinds.indexOf("test");

  var architectureNames = info.architectureNames || [];
  function architectureName(number) {
    var at = archIndex[number];
    return at === undefined ? "" : architectureNames[at] || "";
  }
  // An architecture with its name, as the project's pages name it
  // (architectureLabel and architectureTitle in experiment_summary.h):
  // "3 svc" with a name; without one "3" in cells and lists, and "<word>
  // 3" in headings and running text.
  function architectureLabel(number, word) {
    var name = architectureName(number);
    if (name) return number + " " + name;
    return word ? word + " " + number : String(number);
  }

  X.data = {
    kinds: info.kinds, kindsHeldOutFirst: kindsHeldOutFirst,
    defaultKind: testKind >= 0 ? testKind : null,
    architectures: info.architectures, architectureLabel: architectureLabel,
    classes: info.classes, targetClasses: targetClasses, outputClasses: outputClasses,
    archIndex: archIndex, links: links, names: names, files: files,
    blockCount: total, blocks: blocks, largestOutput: largestOutput, issues: issues,
    cards: {count: cardCount, image: Int32Array.from(cardImage),
            target: Int32Array.from(cardTarget), start: cardStart, blocks: cardBlocks},
    // A class as the project's pages name it: the summary's label ("0
    // zero", "class 7"), "class <index>" beyond the classes, "no winner"
    // for none.
    classLabel: function (index) {
      if (index < 0) return "no winner";
      return index < info.classes.length ? info.classes[index] : "class " + index;
    }
  };
})(EXPLORER);
