// The explorer's second script (explore_decode.js, explore_state.js,
// explore_count.js, explore_draw.js run in that order): the view state,
// X.state. The view a page shows is its address's fragment, so that a
// copied address opens the same view; one table of the fields reads a
// fragment, writes one, reads the images view's controls and tells what
// they show.
(function (X) {
  "use strict";
  var D = X.data;

  // How a field's text reads: its value, or null when it is absent or not
  // valid (the field then takes its default).
  function number(text) {
    if (text === null || text === "" || text === undefined) return null;
    var value = Number(text);
    return isFinite(value) ? value : null;
  }
  function integer(text) {
    var value = number(text);
    return value === null ? null : Math.trunc(value);
  }
  function oneOf(values) {
    return function (text) { return values.indexOf(text) >= 0 ? text : null; };
  }
  function architecture(text) {
    var value = integer(text);
    return value !== null && value in D.archIndex ? value : null;
  }
  function kind(text) {
    var index = D.kinds.indexOf(text);
    return index >= 0 ? index : null;
  }
  function output(text) { return text === "none" ? text : integer(text); }
  function flag(text) { return text === "1" ? true : null; }
  function words(text) { return text || null; }
  function pageNumber(text) {
    var value = integer(text);
    return value >= 1 ? value : null;
  }
  var result = oneOf(["right", "wrong"]);
  var BOTH = ["images", "patterns"], IMAGES = ["images"], PATTERNS = ["patterns"];

  // Every field, in the order the fragment holds them: its key there (as
  // explorer_links.cpp writes them, and as addresses already written and
  // shared spell them), its name here (that of explorer_links.h), how its
  // text reads, its default (a field at its default stays out of the
  // fragment), the views that have it, and in the images view the control
  // that shows it. `text` spells a value in the fragment and the controls
  // where String() does not; `label` names an option a select lacks.
  var FIELDS = [
    {key: "view", field: "view", read: oneOf(BOTH), fallback: "images", views: BOTH},
    {key: "arch", field: "architecture", read: architecture, fallback: null, views: BOTH,
     control: "f-arch"},
    {key: "vs", field: "versus", read: architecture, fallback: null, views: PATTERNS},
    {key: "kind", field: "kind", read: kind, fallback: null, views: BOTH, control: "f-kind",
     text: function (index) { return D.kinds[index]; }},
    {key: "run", field: "run", read: integer, fallback: null, views: PATTERNS},
    {key: "target", field: "target", read: integer, fallback: null, views: PATTERNS},
    {key: "output", field: "output", read: output, fallback: null, views: PATTERNS},
    {key: "result", field: "result", read: result, fallback: null, views: PATTERNS},
    {key: "vsresult", field: "versusResult", read: result, fallback: null, views: PATTERNS},
    {key: "imaged", field: "withImage", read: flag, fallback: false, views: PATTERNS,
     text: function () { return "1"; }},
    {key: "class", field: "targetClass", read: integer, fallback: null, views: IMAGES,
     control: "f-class", label: D.classLabel},
    {key: "mistaken", field: "mistaken", read: integer, fallback: null, views: IMAGES,
     control: "f-mistaken", label: D.classLabel},
    {key: "fmin", field: "failuresFrom", read: number, fallback: null, views: IMAGES,
     control: "f-fmin"},
    {key: "fmax", field: "failuresTo", read: number, fallback: null, views: IMAGES,
     control: "f-fmax"},
    {key: "cmin", field: "confidenceFrom", read: number, fallback: null, views: IMAGES,
     control: "f-cmin"},
    {key: "cmax", field: "confidenceTo", read: number, fallback: null, views: IMAGES,
     control: "f-cmax"},
    {key: "name", field: "name", read: words, fallback: "", views: IMAGES, control: "f-name"},
    {key: "sort", field: "sort", read: oneOf(["failures", "confidence", "name"]),
     fallback: "failures", views: IMAGES, control: "f-sort"},
    {key: "page", field: "page", read: pageNumber, fallback: 1, views: BOTH}
  ];
  var CONTROLLED = FIELDS.filter(function (f) { return f.control; });

  function fieldsOf(view) {
    return FIELDS.filter(function (f) { return f.views.indexOf(view) >= 0; });
  }
  function valueOf(f, text) {
    var value = f.read(text);
    return value === null ? f.fallback : value;
  }
  function textOf(f, value) {
    if (value === null) return "";
    return f.text ? f.text(value) : String(value);
  }

  // The state of a fragment: every field of its view.
  function read(fragment) {
    var q = new URLSearchParams(fragment.replace(/^#/, ""));
    var s = {};
    fieldsOf(valueOf(FIELDS[0], q.get("view"))).forEach(function (f) {
      s[f.field] = valueOf(f, q.get(f.key));
    });
    return s;
  }

  // The fragment of a state: the fields of its view that are not at their
  // defaults.
  function write(s) {
    var q = new URLSearchParams();
    fieldsOf(s.view).forEach(function (f) {
      if (s[f.field] !== f.fallback) q.set(f.key, textOf(f, s[f.field]));
    });
    return "#" + q.toString();
  }

  // The images view as its controls set it, from its first page;
  // `controlValue(id)` is the value of the control of that id.
  function fromControls(controlValue) {
    var s = {};
    fieldsOf("images").forEach(function (f) {
      s[f.field] = f.control ? valueOf(f, controlValue(f.control)) : f.fallback;
    });
    return s;
  }

  // What each control shows of a state: its value's text and, for a
  // select that lacks that option, the option's label.
  function shown(s) {
    return CONTROLLED.map(function (f) {
      var value = s[f.field], text = textOf(f, value);
      return {id: f.control, text: text, label: f.label && value !== null ? f.label(value) : text};
    });
  }

  X.state = {read: read, write: write, fromControls: fromControls, shown: shown,
             controls: CONTROLLED.map(function (f) { return f.control; })};
})(EXPLORER);
