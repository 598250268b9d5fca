// The explorer's third script (explore_decode.js, explore_state.js,
// explore_count.js, explore_draw.js run in that order): what the filters
// leave, X.count. The cards a state of the images view leaves, in its
// order; the patterns, or pairs of two architectures' patterns, a state of
// the patterns view leaves; a card's counts per architecture.
(function (X) {
  "use strict";
  var D = X.data, B = D.blocks, C = D.cards, files = D.files;

  // Per card, what the files of one architecture (or all, null) and one
  // kind (or all, null) say: classifications, failures, what the wrong
  // ones named most often (the lowest class of equals; no winner names
  // none) and the sum and largest of their winning values.
  var scopes = new Map();
  function scopeOf(architecture, kind) {
    var key = architecture + ":" + kind;
    var scope = scopes.get(key);
    if (scope) return scope;
    if (scopes.size >= 6) scopes.clear();
    var n = C.count, classified = new Int32Array(n), fail = new Int32Array(n);
    var wrongN = new Int32Array(n), wrongSum = new Float64Array(n);
    var wrongMax = new Float64Array(n), mistaken = new Int32Array(n).fill(-1);
    var mistakenN = new Int32Array(n);
    var keys = [], radix = D.largestOutput + 1;
    var card = B.card, output = B.output, target = B.target, value = B.value;
    files.forEach(function (f) {
      if ((architecture !== null && f.architecture !== architecture) ||
          (kind !== null && f.kind !== kind)) return;
      for (var b = f.start; b < f.start + f.count; b++) {
        var c = card[b];
        if (c < 0) continue;
        classified[c]++;
        var out = output[b];
        if (out === target[b]) continue;
        fail[c]++;
        if (out < 0) continue;
        wrongN[c]++;
        wrongSum[c] += value[b];
        if (value[b] > wrongMax[c]) wrongMax[c] = value[b];
        keys.push(c * radix + out);
      }
    });
    var sorted = Float64Array.from(keys).sort();
    for (var i = 0; i < sorted.length;) {
      var j = i;
      while (j < sorted.length && sorted[j] === sorted[i]) j++;
      var c = Math.floor(sorted[i] / radix), out = sorted[i] - c * radix;
      if (j - i > mistakenN[c]) { mistakenN[c] = j - i; mistaken[c] = out; }
      i = j;
    }
    scope = {classified: classified, fail: fail, wrongN: wrongN, wrongSum: wrongSum,
             wrongMax: wrongMax, mistaken: mistaken, mistakenN: mistakenN};
    scopes.set(key, scope);
    return scope;
  }

  var lowered = null;
  function lowerNames() {
    if (!lowered) lowered = D.names.map(function (name) { return name.toLowerCase(); });
    return lowered;
  }

  function matchingCards(s) {
    var scope = scopeOf(s.architecture, s.kind);
    var classified = scope.classified, fail = scope.fail;
    var wrongN = scope.wrongN, wrongSum = scope.wrongSum;
    var cminCode = s.confidenceFrom === null ? null : Math.round(s.confidenceFrom * 100000);
    var cmaxCode = s.confidenceTo === null ? null : Math.round(s.confidenceTo * 100000);
    var needle = s.name.toLowerCase();
    var lower = needle ? lowerNames() : null;
    var out = [];
    for (var c = 0; c < C.count; c++) {
      var n = classified[c];
      if (n === 0) continue;
      if (s.targetClass !== null && C.target[c] !== s.targetClass) continue;
      if (s.mistaken !== null && scope.mistaken[c] !== s.mistaken) continue;
      // Rates in percent, compared without rounding: failures * 100
      // against the bound times the classifications.
      if (s.failuresFrom !== null && fail[c] * 100 < s.failuresFrom * n) continue;
      if (s.failuresTo !== null && fail[c] * 100 > s.failuresTo * n) continue;
      if (cminCode !== null || cmaxCode !== null) {
        var w = wrongN[c];
        if (w === 0) continue;
        if (cminCode !== null && wrongSum[c] < cminCode * w) continue;
        if (cmaxCode !== null && wrongSum[c] > cmaxCode * w) continue;
      }
      if (lower && lower[C.image[c]].indexOf(needle) < 0) continue;
      out.push(c);
    }
    var order = Int32Array.from(out);
    var byName = function (a, b) { return C.image[a] - C.image[b] || C.target[a] - C.target[b]; };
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
        var d = fail[b] * classified[a] - fail[a] * classified[b];
        return d || fail[b] - fail[a] || byName(a, b);
      });
    }
    return order;
  }

  function filesOf(architecture, s) {
    return files.filter(function (f) {
      return f.architecture === architecture && (s.kind === null || f.kind === s.kind) &&
             (s.run === null || f.run === s.run);
    });
  }

  function blockMatches(b, s, result) {
    var out = B.output[b], target = B.target[b];
    if (s.target !== null && target !== s.target) return false;
    if (s.output === "none" ? out !== -1 : s.output !== null && out !== s.output) return false;
    if (result === "right" && out !== target) return false;
    if (result === "wrong" && out === target) return false;
    if (s.withImage && B.image[b] < 0) return false;
    return true;
  }

  // The blocks of two files paired by pattern number: the n-th block
  // numbered p of one with the n-th block numbered p of the other.
  function pairBlocks(fa, fb, each) {
    if (!fa.ownNumbers && !fb.ownNumbers) {
      for (var i = 0; i < Math.min(fa.count, fb.count); i++) each(fa.start + i, fb.start + i);
      return;
    }
    var seen = new Map(), place = new Map();
    for (var j = 0; j < fb.count; j++) {
      var p = B.pattern[fb.start + j], k = seen.get(p) || 0;
      seen.set(p, k + 1);
      place.set(p + ":" + k, fb.start + j);
    }
    seen = new Map();
    for (i = 0; i < fa.count; i++) {
      var q = B.pattern[fa.start + i], n = seen.get(q) || 0;
      seen.set(q, n + 1);
      var partner = place.get(q + ":" + n);
      if (partner !== undefined) each(fa.start + i, partner);
    }
  }

  // Pattern items: [block of the architecture, block of versus or -1].
  function matchingPatterns(s) {
    var items = [];
    if (s.architecture === null) return items;
    var others = s.versus === null ? null : filesOf(s.versus, s);
    filesOf(s.architecture, s).forEach(function (fa) {
      if (!others) {
        for (var b = fa.start; b < fa.start + fa.count; b++)
          if (blockMatches(b, s, s.result)) items.push(b, -1);
        return;
      }
      var fb = others.filter(function (f) { return f.kind === fa.kind && f.run === fa.run; })[0];
      if (!fb) return;
      pairBlocks(fa, fb, function (a, b) {
        if (!blockMatches(a, s, s.result)) return;
        var right = B.output[b] === B.target[b];
        if (s.versusResult === "right" && !right) return;
        if (s.versusResult === "wrong" && right) return;
        items.push(a, b);
      });
    });
    return items;
  }

  // Per architecture, the card's classifications of a kind (or all, null).
  function perArchitecture(card, kind) {
    var rows = D.architectures.map(function () {
      return {classified: 0, fail: 0, taken: new Map(), wrongN: 0, wrongSum: 0, wrongMax: 0,
              capped: false};
    });
    for (var k = C.start[card]; k < C.start[card + 1]; k++) {
      var b = C.blocks[k], f = files[B.file[b]];
      if (kind !== null && f.kind !== kind) continue;
      var row = rows[D.archIndex[f.architecture]], out = B.output[b];
      row.classified++;
      if (out === B.target[b]) continue;
      row.fail++;
      if (out < 0) continue;
      row.taken.set(out, (row.taken.get(out) || 0) + 1);
      row.wrongN++;
      row.wrongSum += B.value[b];
      if (B.value[b] > row.wrongMax) {
        row.wrongMax = B.value[b];
        row.capped = B.value[b] >= f.valueCap;
      }
    }
    return rows;
  }

  X.count = {matchingCards: matchingCards, matchingPatterns: matchingPatterns,
             perArchitecture: perArchitecture};
})(EXPLORER);
