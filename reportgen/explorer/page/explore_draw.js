// The explorer's last script (explore_decode.js, explore_state.js,
// explore_count.js, explore_draw.js run in that order): the drawing. The
// view the address's fragment names, as cards of images or as rows of
// patterns (single, or two architectures' paired by run and pattern
// number), a page of them at a time; the controls, which set the
// fragment. Starts the page.
(function (X) {
  "use strict";
  var D = X.data, B = D.blocks, C = D.cards, S = X.state;
  var files = D.files, kinds = D.kinds, architectures = D.architectures;
  var classLabel = D.classLabel;
  var PER_PAGE = 100;

  function valueText(value, cap) {
    var text = (value / 100000).toFixed(5).replace(/0+$/, "").replace(/\.$/, "");
    return value >= cap ? "\u2265 " + text : text;
  }
  function meanText(sum, count) { return (sum / count / 100000).toFixed(3); }

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }
  // A link is followed only when its scheme, read as the browser's URL
  // parser reads it (C0 controls and blanks at the start dropped, tabs and
  // line ends removed, letters in any case), is none (a relative link), a
  // drive letter, http, https or file; any other could run a script.
  function safeLink(link) {
    var text = link.replace(/^[\u0000-\u0020]+/, "").replace(/[\t\n\r]/g, "");
    var scheme = /^([A-Za-z][A-Za-z0-9+.\-]*):/.exec(text);
    if (!scheme) return link;
    var name = scheme[1].toLowerCase();
    return name.length === 1 || name === "http" || name === "https" || name === "file" ? link : "";
  }
  function thumbnail(image) {
    var a = el("a", "thumb"), img = el("img");
    var link = image >= 0 ? safeLink(D.links[image]) : "";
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

  function mistakenText(taken) {
    var best = -1, count = 0;
    taken.forEach(function (n, out) {
      if (n > count || (n === count && out < best)) { best = out; count = n; }
    });
    return best < 0 ? "\u2013" : classLabel(best) + " \u00d7" + count;
  }

  function drawCard(card, s) {
    var node = el("div", "card");
    node.appendChild(thumbnail(C.image[card]));
    node.appendChild(el("div", "name", D.names[C.image[card]]));
    node.appendChild(el("div", "class", classLabel(C.target[card])));
    var table = el("table", "per-architecture");
    var head = el("tr");
    ["arch.", "classified", "wrong", "mistaken for", "confidence wrong"].forEach(function (t) {
      head.appendChild(el("th", "", t));
    });
    table.appendChild(head);
    X.count.perArchitecture(card, s.kind).forEach(function (row, ai) {
      if (row.classified === 0) return;
      var tr = el("tr", architectures[ai] === s.architecture ? "chosen" : "");
      tr.appendChild(el("td", "", String(architectures[ai])));
      tr.appendChild(el("td", "", String(row.classified)));
      tr.appendChild(el("td", "", String(row.fail)));
      tr.appendChild(el("td", "", mistakenText(row.taken)));
      tr.appendChild(el("td", "", row.wrongN ? meanText(row.wrongSum, row.wrongN) + ", max " +
                                      valueText(row.wrongMax, row.capped ? row.wrongMax : Infinity)
                                             : "\u2013"));
      table.appendChild(tr);
    });
    node.appendChild(table);
    return node;
  }

  function outputCell(b) {
    var td = el("td");
    if (b < 0) return td;
    var out = B.output[b], f = files[B.file[b]];
    td.className = out === B.target[b] ? "right" : "wrong";
    td.textContent = classLabel(out) +
                     (out >= 0 ? " (" + valueText(B.value[b], f.valueCap) + ")" : "");
    return td;
  }

  function drawPatternRow(a, b, s) {
    var tr = el("tr"), f = files[B.file[a]], image = B.image[a];
    var cell = el("td");
    cell.appendChild(thumbnail(image));
    tr.appendChild(cell);
    tr.appendChild(el("td", "name", image >= 0 ? D.names[image] : "(no image)"));
    tr.appendChild(el("td", "", kinds[f.kind]));
    tr.appendChild(el("td", "", String(f.run)));
    tr.appendChild(el("td", "", String(B.pattern[a])));
    tr.appendChild(el("td", "", classLabel(B.target[a])));
    tr.appendChild(outputCell(a));
    if (s.versus !== null) tr.appendChild(outputCell(b));
    return tr;
  }

  var $ = function (id) { return document.getElementById(id); };
  var state = null;

  function describePatterns(s) {
    var text = s.versus === null ? "Patterns of architecture " + s.architecture
                                 : "Patterns paired between architectures " + s.architecture +
                                       " and " + s.versus + " by run and pattern number";
    var parts = [];
    if (s.result) parts.push(s.architecture + " " + s.result);
    if (s.versusResult && s.versus !== null) parts.push(s.versus + " " + s.versusResult);
    if (s.kind !== null) parts.push("file kind " + kinds[s.kind]);
    if (s.run !== null) parts.push("run " + s.run);
    if (s.target !== null) parts.push("target " + classLabel(s.target));
    if (s.output !== null)
      parts.push("output " + (s.output === "none" ? "no winner" : classLabel(s.output)));
    if (s.withImage) parts.push("with an image");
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
      $("vs-head").hidden = s.versus === null;
      $("arch-head").textContent = "Architecture " + s.architecture;
      $("vs-head").textContent = s.versus === null ? "" : "Architecture " + s.versus;
      var items = X.count.matchingPatterns(s), count = items.length / 2;
      $("match-count").textContent = count + (s.versus === null ? " patterns" : " paired patterns");
      var from = pager(count);
      for (var i = from; i < Math.min(count, from + PER_PAGE); i++)
        rows.appendChild(drawPatternRow(items[2 * i], items[2 * i + 1], s));
    } else {
      showControls(s);
      var order = X.count.matchingCards(s);
      $("match-count").textContent = order.length + " images";
      var first = pager(order.length);
      var fragment = document.createDocumentFragment();
      for (var k = first; k < Math.min(order.length, first + PER_PAGE); k++)
        fragment.appendChild(drawCard(order[k], s));
      cards.appendChild(fragment);
    }
    X.app.redraws++;
    X.app.lastRedrawMs = performance.now() - started;
  }

  function go(s, replace) {
    state = s;
    var fragment = S.write(s);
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
    var arch = $("f-arch"), kind = $("f-kind"), targetClass = $("f-class");
    var mistaken = $("f-mistaken");
    option(arch, "", "all");
    architectures.forEach(function (a) { option(arch, String(a), String(a)); });
    option(kind, "", "all");
    kinds.forEach(function (k) { option(kind, k, k); });
    var targets = {};
    for (var c = 0; c < C.count; c++) targets[C.target[c]] = true;
    option(targetClass, "", "any");
    Object.keys(targets).map(Number).sort(function (a, b) { return a - b; }).forEach(function (t) {
      option(targetClass, String(t), classLabel(t));
    });
    option(mistaken, "", "any");
    for (c = 0; c <= Math.max(D.classes.length - 1, D.largestOutput); c++)
      option(mistaken, String(c), classLabel(c));
    function changed() { go(S.fromControls(function (id) { return $(id).value; }), true); }
    // The name filters as it is typed, the others once changed.
    S.controls.forEach(function (id) {
      $(id).addEventListener($(id).type === "search" ? "input" : "change", changed);
    });
    $("prev").addEventListener("click", function () { state.page--; go(state, false); });
    $("next").addEventListener("click", function () { state.page++; go(state, false); });
    window.addEventListener("hashchange", function () { state = S.read(location.hash); redraw(); });
  }

  function showControls(s) {
    S.shown(s).forEach(function (shown) {
      var node = $(shown.id);
      if (node.tagName === "SELECT" && shown.text !== "" &&
          !Array.prototype.some.call(node.options, function (o) { return o.value === shown.text; }))
        option(node, shown.text, shown.label);
      node.value = shown.text;
    });
  }

  X.app = {redraws: 0, lastRedrawMs: 0, cards: C.count, blocks: D.blockCount, safeLink: safeLink};
  setUpControls();
  state = S.read(location.hash);
  redraw();
  X.app.firstPageAt = performance.now();
})(EXPLORER);
