// The explorer's third script (explore_decode.js, explore_state.js,
// explore_count.js, explore_draw.js run in that order): what the filters
// leave, X.count. The cards a state of the images view leaves, in its
// order; the patterns, or pairs of two architectures' patterns, a state of
// the patterns view leaves; a card's counts per architecture.
//
// At a few hundred thousand cards and millions of blocks a redraw must
// stay within a fraction of a second, so the images view counts each
// scope (an architecture or all, a kind or all) once into typed arrays,
// sorts it once per order, by counting sorts over ranks rather than a
// comparison function, and keeps both; a filter is then one pass over the
// scope's order into a buffer that is used again.
(function (X) {
  "use strict";
  var D = X.data, B = D.blocks, C = D.cards, files = D.files;
  var n = C.count;

  // --------------------------------------------------------------- orders

  // A stable counting sort of the cards of `list` by key[card], a whole
  // number from 0 to range - 1, smallest first.
  function countingSort(list, key, range) {
    var at = new Int32Array(range + 1), out = new Int32Array(list.length), i;
    for (i = 0; i < list.length; i++) at[key[list[i]] + 1]++;
    for (var r = 0; r < range; r++) at[r + 1] += at[r];
    for (i = 0; i < list.length; i++) out[at[key[list[i]]]++] = list[i];
    return out;
  }

  // Into rank[card], for the cards of `list`, the place of value[card]
  // among the distinct values of the list, the largest 0; returns how
  // many there are. Values are compared as doubles: the rates and means
  // sorted here are quotients of whole numbers, and two different ones
  // of the sizes met are never the same double.
  function ranksDescending(list, value, rank) {
    var sorted = new Float64Array(list.length), i, m = 0;
    for (i = 0; i < list.length; i++) sorted[i] = value[list[i]];
    sorted.sort();
    for (i = 0; i < sorted.length; i++)
      if (m === 0 || sorted[i] !== sorted[m - 1]) sorted[m++] = sorted[i];
    for (i = 0; i < list.length; i++) {
      var v = value[list[i]], lo = 0, hi = m - 1;
      while (lo < hi) {
        var mid = (lo + hi) >> 1;
        if (sorted[mid] < v) lo = mid + 1;
        else hi = mid;
      }
      rank[list[i]] = m - 1 - lo;
    }
    return m;
  }

  // Every card in the order of the images' links, equal links by target:
  // the images are numbered in that order, and an image has few cards.
  var nameOrder = null;
  function byName() {
    if (nameOrder) return nameOrder;
    var images = D.links.length, start = new Int32Array(images + 1), c, i;
    for (c = 0; c < n; c++) start[C.image[c] + 1]++;
    for (i = 0; i < images; i++) start[i + 1] += start[i];
    var order = new Int32Array(n), fill = start.slice(0, images);
    for (c = 0; c < n; c++) order[fill[C.image[c]]++] = c;
    for (i = 0; i < images; i++) {
      for (var k = start[i] + 1; k < start[i + 1]; k++) {
        var card = order[k], target = C.target[card], j = k - 1;
        for (; j >= start[i] && C.target[order[j]] > target; j--) order[j + 1] = order[j];
        order[j + 1] = card;
      }
    }
    nameOrder = order;
    return order;
  }

  // Room the sorts use again: a key per card.
  var scratchKey = new Int32Array(n), scratchRank = new Int32Array(n);
  var scratchValue = new Float64Array(n);

  // The cards of `list` for which keep(card) holds, then the others, each
  // part in the order of the list.
  function partition(list, keep) {
    var out = new Int32Array(list.length), front = 0, back = 0, i;
    for (i = 0; i < list.length; i++) if (keep(list[i])) front++;
    for (i = 0; i < list.length; i++) {
      if (keep(list[i])) out[back++] = list[i];
      else out[front++] = list[i];
    }
    return {list: out, kept: back};
  }

  // The cards of a scope in the order `sort` names: by failure rate,
  // highest first, then by failures, then by name; by the mean confidence
  // when wrong, highest first, the cards without a wrong classification
  // that names a class last, then by name; by the mean true-class value,
  // lowest first, then by name; or by name. Least significant key first,
  // each sort stable. The cards that never failed (or never named a wrong
  // class) stay behind the others in name order, so only the others are
  // sorted.
  function sortScope(scope, sort) {
    if (sort === "name") return scope.shown;
    if (sort === "truevalue") return byTrueValue(scope);
    var fail = scope.fail, wrongN = scope.wrongN, i, c;
    var parts = partition(scope.shown, function (card) {
      return (sort === "confidence" ? wrongN : fail)[card] > 0;
    });
    var order = parts.list, sorted = order.subarray(0, parts.kept);
    if (sort === "confidence") {
      for (i = 0; i < sorted.length; i++) {
        c = sorted[i];
        scratchValue[c] = scope.wrongSum[c] / wrongN[c];
      }
      var means = ranksDescending(sorted, scratchValue, scratchRank);
      order.set(countingSort(sorted, scratchRank, means));
      return order;
    }
    var most = 0;
    for (i = 0; i < sorted.length; i++) {
      c = sorted[i];
      scratchValue[c] = fail[c] / scope.classified[c];
      if (fail[c] > most) most = fail[c];
    }
    for (i = 0; i < sorted.length; i++) scratchKey[sorted[i]] = most - fail[sorted[i]];
    var byFailures = countingSort(sorted, scratchKey, most + 1);
    var rates = ranksDescending(sorted, scratchValue, scratchRank);
    order.set(countingSort(byFailures, scratchRank, rates));
    return order;
  }

  // fastai's top losses: every card of the scope by its mean target value,
  // lowest first (the ranks of the negated means), equal means in name
  // order. A mean is a quotient of whole numbers (codes x 100000).
  function byTrueValue(scope) {
    var shown = scope.shown, i, c;
    for (i = 0; i < shown.length; i++) {
      c = shown[i];
      scratchValue[c] = -scope.trueSum[c] / scope.classified[c];
    }
    var means = ranksDescending(shown, scratchValue, scratchRank);
    return countingSort(shown, scratchRank, means);
  }

  // --------------------------------------------------------------- scopes

  // Per card, what the files of one architecture (or all, null) and one
  // kind (or all, null) say: classifications, failures, the wrong ones
  // that name a class with the sum of their winning values, and the class
  // they named most often (the lowest of equals; -1 for none); the sum of
  // the target values of all of them; the cards with classifications, by
  // name; and the orders asked for so far.
  function countScope(architecture, kind) {
    var classified = new Int32Array(n), fail = new Int32Array(n), wrongN = new Int32Array(n);
    var wrongSum = new Float64Array(n), mistaken = new Int32Array(n).fill(-1);
    var trueSum = new Float64Array(n), trueValue = B.trueValue;
    var card = B.card, output = B.output, target = B.target, value = B.value;
    var chosen = files.filter(function (f) {
      return (architecture === null || f.architecture === architecture) &&
             (kind === null || f.kind === kind);
    });
    var b, c, end, k;
    chosen.forEach(function (f) {
      for (b = f.start, end = f.start + f.count; b < end; b++) {
        c = card[b];
        if (c < 0) continue;
        classified[c]++;
        trueSum[c] += trueValue[b];
        var out = output[b];
        if (out === target[b]) continue;
        fail[c]++;
        if (out < 0) continue;
        wrongN[c]++;
        wrongSum[c] += value[b];
      }
    });
    // The classes the wrong classifications named, grouped by card.
    var from = new Int32Array(n + 1);
    for (c = 0; c < n; c++) from[c + 1] = from[c] + wrongN[c];
    var named = new Int32Array(from[n]), fill = from.slice(0, n);
    chosen.forEach(function (f) {
      for (b = f.start, end = f.start + f.count; b < end; b++) {
        var out = output[b];
        if (out >= 0 && out !== target[b] && card[b] >= 0) named[fill[card[b]]++] = out;
      }
    });
    var times = new Int32Array(D.largestOutput + 1);
    for (c = 0; c < n; c++) {
      if (from[c] === from[c + 1]) continue;
      var best = -1, most = 0;
      for (k = from[c]; k < from[c + 1]; k++) {
        var o = named[k], t = ++times[o];
        if (t > most || (t === most && o < best)) { best = o; most = t; }
      }
      for (k = from[c]; k < from[c + 1]; k++) times[named[k]] = 0;
      mistaken[c] = best;
    }
    var all = byName(), count = 0;
    for (k = 0; k < n; k++) if (classified[all[k]] > 0) count++;
    var shown = new Int32Array(count);
    for (k = 0, count = 0; k < n; k++) if (classified[all[k]] > 0) shown[count++] = all[k];
    return {classified: classified, fail: fail, wrongN: wrongN, wrongSum: wrongSum,
            mistaken: mistaken, trueSum: trueSum, shown: shown, orders: {}};
  }

  // The scopes counted, the one used last at the end; a few are kept.
  var scopes = new Map(), KEPT_SCOPES = 6;
  function scopeOf(architecture, kind) {
    // With one kind, every kind is that kind.
    if (kind === null && D.kinds.length === 1) kind = 0;
    var key = architecture + ":" + kind;
    var scope = scopes.get(key);
    if (scope) {
      scopes.delete(key);
    } else {
      scope = countScope(architecture, kind);
      if (scopes.size >= KEPT_SCOPES) scopes.delete(scopes.keys().next().value);
    }
    scopes.set(key, scope);
    return scope;
  }
  function orderOf(scope, sort) {
    if (!scope.orders[sort]) scope.orders[sort] = sortScope(scope, sort);
    return scope.orders[sort];
  }

  // --------------------------------------------------------------- filters

  // Per image, whether its name holds the text last asked for (regardless
  // of case); a longer text that holds the last one is looked for only
  // among the images that matched it.
  var lowered = null, nameMatch = null, lastNeedle = null;
  function namesHolding(needle) {
    if (needle === lastNeedle) return nameMatch;
    if (!lowered) lowered = D.names.map(function (name) { return name.toLowerCase(); });
    var narrower = lastNeedle !== null && needle.indexOf(lastNeedle) >= 0;
    if (!nameMatch) nameMatch = new Uint8Array(lowered.length);
    for (var i = 0; i < lowered.length; i++)
      if (!narrower || nameMatch[i]) nameMatch[i] = lowered[i].indexOf(needle) >= 0 ? 1 : 0;
    lastNeedle = needle;
    return nameMatch;
  }

  var matches = new Int32Array(n);
  // The cards the state leaves, in its order: a view of a buffer that the
  // next call fills again.
  function matchingCards(s) {
    var scope = scopeOf(s.architecture, s.kind), order = orderOf(scope, s.sort);
    var classified = scope.classified, fail = scope.fail;
    var wrongN = scope.wrongN, wrongSum = scope.wrongSum, mistaken = scope.mistaken;
    var cminCode = s.confidenceFrom === null ? null : Math.round(s.confidenceFrom * 100000);
    var cmaxCode = s.confidenceTo === null ? null : Math.round(s.confidenceTo * 100000);
    var tminCode = s.trueFrom === null ? null : Math.round(s.trueFrom * 100000);
    var tmaxCode = s.trueTo === null ? null : Math.round(s.trueTo * 100000);
    var trueSum = scope.trueSum;
    var needle = s.name.toLowerCase(), holding = needle ? namesHolding(needle) : null;
    var targetClass = s.targetClass, noWinner = s.mistaken === "none";
    var mistakenFor = noWinner ? null : s.mistaken;
    var from = s.failuresFrom, to = s.failuresTo, confidence = cminCode !== null || cmaxCode !== null;
    var count = 0;
    for (var k = 0; k < order.length; k++) {
      var c = order[k], f = fail[c];
      if (targetClass !== null && C.target[c] !== targetClass) continue;
      if (s.failedOnce && f === 0) continue;
      // No winner: a wrong classification that names no class.
      if (noWinner && wrongN[c] === f) continue;
      if (mistakenFor !== null && mistaken[c] !== mistakenFor) continue;
      // Rates in percent, compared without rounding: failures * 100
      // against the bound times the classifications.
      if (from !== null && f * 100 < from * classified[c]) continue;
      if (to !== null && f * 100 > to * classified[c]) continue;
      if (confidence) {
        var w = wrongN[c];
        if (w === 0) continue;
        if (cminCode !== null && wrongSum[c] < cminCode * w) continue;
        if (cmaxCode !== null && wrongSum[c] > cmaxCode * w) continue;
      }
      // The mean target value against the bounds, both ends included.
      if (tminCode !== null && trueSum[c] < tminCode * classified[c]) continue;
      if (tmaxCode !== null && trueSum[c] > tmaxCode * classified[c]) continue;
      if (holding && !holding[C.image[c]]) continue;
      matches[count++] = c;
    }
    return matches.subarray(0, count);
  }

  // --------------------------------------------------------------- patterns

  // The files of an architecture ("all": of every one) that the kind and
  // run filters leave.
  function filesOf(architecture, s) {
    return files.filter(function (f) {
      return (architecture === "all" || f.architecture === architecture) &&
             (s.kind === null || f.kind === s.kind) && (s.run === null || f.run === s.run);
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
      var q = B.pattern[fa.start + i], m = seen.get(q) || 0;
      seen.set(q, m + 1);
      var partner = place.get(q + ":" + m);
      if (partner !== undefined) each(fa.start + i, partner);
    }
  }

  // Pattern items: [block of the architecture, block of versus or -1];
  // every architecture's blocks ("all") are not paired.
  function matchingPatterns(s) {
    var items = [];
    if (s.architecture === null) return items;
    var others = s.versus === null || s.architecture === "all" ? null : filesOf(s.versus, s);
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

  // Per architecture, the card's classifications of a kind (or all, null):
  // how many, how many wrong, how often each class was named by the wrong
  // ones and how many named none, and the sum and largest of the winning
  // values of those that named one.
  function perArchitecture(card, kind) {
    var rows = D.architectures.map(function () {
      return {classified: 0, fail: 0, taken: new Map(), noWinner: 0, wrongN: 0, wrongSum: 0,
              wrongMax: 0, capped: false, trueSum: 0};
    });
    for (var k = C.start[card]; k < C.start[card + 1]; k++) {
      var b = C.blocks[k], f = files[B.file[b]];
      if (kind !== null && f.kind !== kind) continue;
      var row = rows[D.archIndex[f.architecture]], out = B.output[b];
      row.classified++;
      row.trueSum += B.trueValue[b];
      if (out === B.target[b]) continue;
      row.fail++;
      if (out < 0) {
        row.noWinner++;
        continue;
      }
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

  // --------------------------------------------------------------- issues

  // The flagged images of the issues view's scope (an architecture, or all
  // together for none), in rank order, of its given and suggested class
  // where set; and the scope, whose state says why it may hold none.
  function issueScope(architecture) {
    return D.issues[architecture === null ? "all" : String(architecture)] ||
           {state: "noheldout", cards: new Int32Array(0), suggested: new Int32Array(0),
            rank: new Map()};
  }
  function matchingIssues(s) {
    var scope = issueScope(s.architecture), out = [];
    for (var i = 0; i < scope.cards.length; i++) {
      var c = scope.cards[i];
      if (s.targetClass !== null && C.target[c] !== s.targetClass) continue;
      if (s.suggestedClass !== null && scope.suggested[i] !== s.suggestedClass) continue;
      out.push(c);
    }
    return Int32Array.from(out);
  }
  // A card's rank and suggested class in a scope, or null where it is not
  // flagged there.
  function issueOf(card, architecture) {
    var scope = issueScope(architecture), rank = scope.rank.get(card);
    return rank === undefined ? null : {rank: rank, suggested: scope.suggested[rank - 1]};
  }

  // The mean target value of a card over what the filters leave (a code x
  // 100000).
  function meanTrueValue(card, s) {
    var scope = scopeOf(s.architecture, s.kind);
    return scope.trueSum[card] / scope.classified[card];
  }

  X.count = {matchingCards: matchingCards, matchingPatterns: matchingPatterns,
             perArchitecture: perArchitecture, scopeOf: scopeOf, meanTrueValue: meanTrueValue,
             issueScope: issueScope, matchingIssues: matchingIssues, issueOf: issueOf};
})(EXPLORER);
