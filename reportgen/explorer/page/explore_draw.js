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
  var classLabel = D.classLabel, architectureLabel = D.architectureLabel;
  var PER_PAGE = 100, NAME_PAUSE_MS = 250;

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

  function mistakenText(taken, noWinner) {
    var best = -1, count = 0;
    taken.forEach(function (n, out) {
      if (n > count || (n === count && out < best)) { best = out; count = n; }
    });
    var parts = best < 0 ? [] : [classLabel(best) + " \u00d7" + count];
    if (noWinner) parts.push(classLabel(-1) + " \u00d7" + noWinner);
    return parts.length ? parts.join("; ") : "\u2013";
  }

  function drawCard(card, s) {
    var node = el("div", "card");
    node.appendChild(thumbnail(C.image[card]));
    node.appendChild(el("div", "name", D.names[C.image[card]]));
    node.appendChild(el("div", "class", classLabel(C.target[card])));
    node.appendChild(el("div", "true-value", "true-class value " +
                                                 meanText(X.count.meanTrueValue(card, s), 1)));
    var marker = issueMarker(card, s);
    if (marker) node.appendChild(marker);
    var table = el("table", "per-architecture");
    var head = el("tr");
    ["arch.", "classified", "wrong", "mistaken for", "confidence wrong", "true value"].forEach(
        function (t) { head.appendChild(el("th", "", t)); });
    table.appendChild(head);
    X.count.perArchitecture(card, s.kind).forEach(function (row, ai) {
      if (row.classified === 0) return;
      var tr = el("tr", architectures[ai] === s.architecture ? "chosen" : "");
      tr.appendChild(el("td", "", architectureLabel(architectures[ai])));
      tr.appendChild(el("td", "", String(row.classified)));
      tr.appendChild(el("td", "", String(row.fail)));
      tr.appendChild(el("td", "", mistakenText(row.taken, row.noWinner)));
      tr.appendChild(el("td", "", row.wrongN ? meanText(row.wrongSum, row.wrongN) + ", max " +
                                      valueText(row.wrongMax, row.capped ? row.wrongMax : Infinity)
                                             : "\u2013"));
      tr.appendChild(el("td", "", meanText(row.trueSum, row.classified)));
      table.appendChild(tr);
    });
    node.appendChild(table);
    return node;
  }

  // A card that confident learning flags in the scope shown (the chosen
  // architecture, or all together) says so, with the class it is suggested
  // to be and its rank there.
  function issueMarker(card, s) {
    var issue = X.count.issueOf(card, s.architecture);
    if (!issue) return null;
    return el("div", "mislabelled", "possibly mislabelled: suggested " +
                                        classLabel(issue.suggested) + " (rank " + issue.rank + ")");
  }

  // What the issues view shows: the scope and the filters, or why the
  // scope holds nothing.
  var NOT_LOOKED_FOR = {
    noheldout: "no held-out file kind (test, vali) is selected",
    noscores: "no held-out classification of an image has values to go by",
    onehot: "every held-out classification is one-hot: confident learning needs the models' " +
            "scores",
    toolarge: "the held-out scores would hold too many image \u00d7 class values"
  };
  function describeIssues(s) {
    var scope = X.count.issueScope(s.architecture);
    var text = "Possibly mislabelled images of " +
               (s.architecture === null ? "all architectures together"
                                        : architectureLabel(s.architecture, "architecture"));
    if (scope.state !== "found")
      return text + ": not looked for, as " + NOT_LOOKED_FOR[scope.state] + ".";
    var parts = [];
    if (s.targetClass !== null) parts.push("given class " + classLabel(s.targetClass));
    if (s.suggestedClass !== null) parts.push("suggested class " + classLabel(s.suggestedClass));
    return text + (parts.length ? " (" + parts.join(", ") + ")" : "") +
           ", in rank order: the lowest held-out score of the given class first.";
  }

  function outputCell(b, s) {
    var td = el("td");
    if (b < 0) return td;
    var out = B.output[b], f = files[B.file[b]];
    td.className = out === B.target[b] ? "right" : "wrong";
    // Every architecture's patterns: each row says whose output it is.
    td.textContent = (s.architecture === "all" ? architectureLabel(f.architecture) + ": " : "") +
                     classLabel(out) +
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
    tr.appendChild(outputCell(a, s));
    if (s.versus !== null && s.architecture !== "all") tr.appendChild(outputCell(b, s));
    return tr;
  }

  var $ = function (id) { return document.getElementById(id); };
  var state = null;

  function describePatterns(s) {
    var text = s.architecture === "all" ? "Patterns of every architecture"
               : s.versus === null
                   ? "Patterns of " + architectureLabel(s.architecture, "architecture")
                   : "Patterns paired between " + architectureLabel(s.architecture, "architecture") +
                         " and " + architectureLabel(s.versus, "architecture") +
                         " by run and pattern number";
    var parts = [];
    if (s.result)
      parts.push((s.architecture === "all" ? "each" : architectureLabel(s.architecture)) + " " +
                 s.result);
    if (s.versusResult && s.versus !== null)
      parts.push(architectureLabel(s.versus) + " " + s.versusResult);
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
    $("page-box").max = pages;
    $("page-box").value = state.page;
    return (state.page - 1) * PER_PAGE;
  }

  // ---------------------------------------------------------------- problems

  // A paragraph of text and links: `parts` are texts and [text, href].
  function paragraph(node, parts) {
    node.textContent = "";
    parts.forEach(function (part) {
      if (typeof part === "string") {
        node.appendChild(document.createTextNode(part));
        return;
      }
      var a = el("a", "", part[0]);
      a.href = part[1];
      node.appendChild(a);
    });
  }

  // The experiment's architectures (but the one paired with), each a link
  // to the state with it in `field`, separated by commas, and a full stop.
  function architectureChoices(s, field) {
    var parts = [];
    architectures.forEach(function (a) {
      if (field === "versus" && a === s.architecture) return;
      var other = Object.assign({}, s, {page: 1});
      other[field] = a;
      if (parts.length) parts.push(", ");
      parts.push([architectureLabel(a), S.write(other)]);
    });
    parts.push(parts.length ? "." : "none.");
    return parts;
  }

  // What the page says of the keys of the address it left out, and of a
  // pattern view without an architecture.
  function problems(s) {
    var parts = [];
    s.refused.forEach(function (r) {
      var given = r.key + "=" + r.text;
      if (parts.length) parts.push(" ");
      if (r.field === "versus" && s.architecture === null) {
        parts.push("The experiment has no architecture " + r.text + " (" + given + ") to pair " +
                   "with; it is left out.");
      } else if (r.field === "architecture" || r.field === "versus") {
        var lacking = "The experiment has no architecture " + r.text + " (" + given + ")";
        parts.push(r.field === "versus"
                       ? lacking + " to pair with; pair " + architectureLabel(s.architecture) +
                             " with one of "
                       : s.view === "patterns" ? lacking + ". Choose one of its architectures: "
                                              : lacking + ", so the view shows all " +
                                                    "architectures; they are ");
        parts = parts.concat(architectureChoices(s, r.field));
      } else if (r.field === "targetClass") {
        parts.push("No image of the experiment has the target class " + r.text + " (" + given +
                   "), so the class filter is left out; the class list holds those that do.");
      } else if (r.field === "mistaken") {
        parts.push("No classification of the experiment can name the class " + r.text + " (" +
                   given + "), so the mistaken-for filter is left out; its list holds the " +
                   "classes and \u201cno winner\u201d.");
      } else {
        parts.push("The address's " + given + " is not a value of " + r.key + "; it is left out.");
      }
    });
    if (s.view === "patterns" && s.architecture === null &&
        !s.refused.some(function (r) { return r.field === "architecture"; })) {
      if (parts.length) parts.push(" ");
      parts.push("A pattern view is of one architecture, and the address names none (arch). " +
                 "Choose one of the experiment's architectures: ");
      parts = parts.concat(architectureChoices(s, "architecture"));
    }
    return parts;
  }

  function redraw() {
    var started = performance.now();
    var s = state;
    var patterns = s.view === "patterns", issues = s.view === "issues";
    $("filters").hidden = patterns || issues;
    $("issue-description").hidden = !issues;
    $("issue-description").textContent = issues ? describeIssues(s) : "";
    var cards = $("cards"), rows = $("pattern-rows");
    cards.textContent = "";
    rows.textContent = "";
    var said = problems(s);
    $("problems").hidden = said.length === 0;
    paragraph($("problems"), said);
    var chosen = !patterns || s.architecture !== null;
    $("pattern-description").hidden = !patterns || !chosen;
    $("patterns").hidden = !patterns || !chosen;
    if (patterns) {
      $("pattern-description").textContent = chosen ? describePatterns(s) : "";
      var every = s.architecture === "all";
      $("vs-head").hidden = s.versus === null || every;
      $("arch-head").textContent = every    ? "Architecture: output"
                                   : chosen ? architectureLabel(s.architecture, "Architecture")
                                            : "";
      $("vs-head").textContent =
          s.versus === null ? "" : architectureLabel(s.versus, "Architecture");
      var items = X.count.matchingPatterns(s), count = items.length / 2;
      $("match-count").textContent = count + (s.versus === null ? " patterns" : " paired patterns");
      var from = pager(count);
      for (var i = from; i < Math.min(count, from + PER_PAGE); i++)
        rows.appendChild(drawPatternRow(items[2 * i], items[2 * i + 1], s));
    } else {
      if (!issues) showControls(s);
      var order = issues ? X.count.matchingIssues(s) : X.count.matchingCards(s);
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

  // Shows the state and makes it the address: the address then holds no
  // key the page left out, so there is nothing left to say of them.
  function go(s, replace) {
    state = s;
    s.refused = [];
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

  function controlValue(id) {
    var node = $(id);
    return node.type === "checkbox" ? (node.checked ? "1" : "") : node.value;
  }

  function setUpControls() {
    var arch = $("f-arch"), kind = $("f-kind"), targetClass = $("f-class");
    var mistaken = $("f-mistaken");
    option(arch, "", "all");
    architectures.forEach(function (a) { option(arch, String(a), architectureLabel(a)); });
    option(kind, "all", "all");
    D.kindsHeldOutFirst.forEach(function (k) { option(kind, kinds[k], kinds[k]); });
    option(targetClass, "", "any");
    D.targetClasses.forEach(function (t) { option(targetClass, String(t), classLabel(t)); });
    option(mistaken, "", "any");
    option(mistaken, "none", classLabel(-1));
    for (var c = 0; c < D.outputClasses; c++) option(mistaken, String(c), classLabel(c));
    function changed() { go(S.fromControls(controlValue), true); }
    // The name filters once typing pauses, or at once on Enter; the others
    // once changed.
    var pause = null;
    function nameNow() {
      clearTimeout(pause);
      pause = null;
      changed();
    }
    S.controls.forEach(function (id) {
      if ($(id).type !== "search") $(id).addEventListener("change", changed);
    });
    $("f-name").addEventListener("input", function () {
      clearTimeout(pause);
      pause = setTimeout(nameNow, NAME_PAUSE_MS);
    });
    $("f-name").addEventListener("keydown", function (event) {
      if (event.key === "Enter") nameNow();
    });
    $("prev").addEventListener("click", function () { state.page--; go(state, false); });
    $("next").addEventListener("click", function () { state.page++; go(state, false); });
    // A page number from 1 to the last; anything else puts the box back.
    $("page-box").addEventListener("change", function () {
      var page = Math.trunc(Number($("page-box").value));
      if (!isFinite(page) || $("page-box").value.trim() === "") {
        $("page-box").value = state.page;
        return;
      }
      state.page = Math.min(Math.max(1, page), Number($("page-box").max) || 1);
      go(state, false);
    });
    window.addEventListener("hashchange", function () {
      clearTimeout(pause);
      state = S.read(location.hash);
      redraw();
    });
  }

  function showControls(s) {
    S.shown(s).forEach(function (shown) {
      var node = $(shown.id);
      if (node.type === "checkbox") node.checked = shown.text === "1";
      else node.value = shown.text;
    });
  }

  X.app = {redraws: 0, lastRedrawMs: 0, cards: C.count, blocks: D.blockCount, safeLink: safeLink};
  setUpControls();
  state = S.read(location.hash);
  redraw();
  X.app.firstPageAt = performance.now();
})(EXPLORER);
