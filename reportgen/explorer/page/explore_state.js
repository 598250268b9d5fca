// The explorer's second script (explore_decode.js, explore_state.js,
// explore_count.js, explore_draw.js run in that order): the view state,
// X.state. The view a page shows is its address's fragment, so that a
// copied address opens the same view; one table of the fields reads a
// fragment, writes one, reads the images view's controls and tells what
// they show.
(function (X) {
  "use strict";
  var D = X.data;

  // How a field's text reads: its value, or undefined when it is not
  // valid (the field then takes its default, and the page says that it
  // left the key out). null is a value of its own: all architectures, all
  // kinds, any class.
  function number(text) {
    var value = Number(text);
    return text.trim() !== "" && isFinite(value) ? value : undefined;
  }
  function integer(text) {
    var value = number(text);
    return value === undefined ? value : Math.trunc(value);
  }
  function oneOf(values) {
    return function (text) { return values.indexOf(text) >= 0 ? text : undefined; };
  }
  function architecture(text) {
    var value = integer(text);
    return value !== undefined && value in D.archIndex ? value : undefined;
  }
  // An architecture, or "all" for every architecture: the images view's
  // null (its default), in a pattern view a value of its own (a pattern
  // view without an architecture names none).
  function architectureOrAll(all) {
    return function (text) { return text === "all" ? all : architecture(text); };
  }
  // A kind by its name, or "all" for every kind.
  function kind(text) {
    if (text === "all") return null;
    var index = D.kinds.indexOf(text);
    return index >= 0 ? index : undefined;
  }
  // A target class that some image of the experiment has.
  function targetClass(text) {
    var value = integer(text);
    return D.targetClasses.indexOf(value) >= 0 ? value : undefined;
  }
  // An output class a block can name, or "none" for the images with a
  // classification without a winner (-1, as the report's own files number
  // no winner, reads the same).
  function mistaken(text) {
    if (text === "none" || text === "-1") return "none";
    var value = integer(text);
    return value !== undefined && value >= 0 && value < D.outputClasses ? value : undefined;
  }
  function output(text) { return text === "none" ? text : integer(text); }
  // A class a block can name: the class an image is suggested to be.
  function someClass(text) {
    var value = integer(text);
    return value !== undefined && value >= 0 && value < D.outputClasses ? value : undefined;
  }
  function flag(text) { return text === "1" ? true : undefined; }
  function words(text) { return text; }
  function pageNumber(text) {
    var value = integer(text);
    return value >= 1 ? value : undefined;
  }
  function yes(on) { return on ? "1" : ""; }
  var result = oneOf(["right", "wrong"]);
  var VIEWS = ["images", "patterns", "issues"], IMAGES = ["images"], PATTERNS = ["patterns"];
  // The view of the images confident learning flags (view=issues) takes
  // the images view's architecture (none: all together) and class (the
  // given one), and a suggested class of its own.
  var ISSUES = ["issues"], CARDS = ["images", "issues"];

  // Every field, in the order the fragment holds them: its key there (as
  // explorer_links.cpp writes them, and as addresses already written and
  // shared spell them), its name here (that of explorer_links.h), how its
  // text reads, its default (a field at its default stays out of the
  // fragment), the views that have it, and in the images view the control
  // that shows it. `text` spells a value in the fragment and the controls
  // where String() does not.
  var FIELDS = [
    {key: "view", field: "view", read: oneOf(VIEWS), fallback: "images", views: VIEWS},
    {key: "arch", field: "architecture", read: architectureOrAll(null), fallback: null,
     views: CARDS, control: "f-arch"},
    {key: "arch", field: "architecture", read: architectureOrAll("all"), fallback: null,
     views: PATTERNS},
    {key: "vs", field: "versus", read: architecture, fallback: null, views: PATTERNS},
    {key: "kind", field: "kind", read: kind, fallback: D.defaultKind, views: VIEWS,
     control: "f-kind", text: function (index) { return index === null ? "all" : D.kinds[index]; }},
    {key: "run", field: "run", read: integer, fallback: null, views: PATTERNS},
    {key: "target", field: "target", read: integer, fallback: null, views: PATTERNS},
    {key: "output", field: "output", read: output, fallback: null, views: PATTERNS},
    {key: "result", field: "result", read: result, fallback: null, views: PATTERNS},
    {key: "vsresult", field: "versusResult", read: result, fallback: null, views: PATTERNS},
    {key: "imaged", field: "withImage", read: flag, fallback: false, views: PATTERNS, text: yes},
    {key: "class", field: "targetClass", read: targetClass, fallback: null, views: CARDS,
     control: "f-class"},
    {key: "suggested", field: "suggestedClass", read: someClass, fallback: null, views: ISSUES},
    {key: "mistaken", field: "mistaken", read: mistaken, fallback: null, views: IMAGES,
     control: "f-mistaken"},
    {key: "failed", field: "failedOnce", read: flag, fallback: false, views: IMAGES,
     control: "f-failed", text: yes},
    {key: "fmin", field: "failuresFrom", read: number, fallback: null, views: IMAGES,
     control: "f-fmin"},
    {key: "fmax", field: "failuresTo", read: number, fallback: null, views: IMAGES,
     control: "f-fmax"},
    {key: "cmin", field: "confidenceFrom", read: number, fallback: null, views: IMAGES,
     control: "f-cmin"},
    {key: "cmax", field: "confidenceTo", read: number, fallback: null, views: IMAGES,
     control: "f-cmax"},
    {key: "name", field: "name", read: words, fallback: "", views: IMAGES, control: "f-name"},
    {key: "sort", field: "sort", read: oneOf(["failures", "confidence", "name", "truevalue"]),
     fallback: "failures", views: IMAGES, control: "f-sort"},
    {key: "tmin", field: "trueFrom", read: number, fallback: null, views: IMAGES,
     control: "f-tmin"},
    {key: "tmax", field: "trueTo", read: number, fallback: null, views: IMAGES,
     control: "f-tmax"},
    {key: "page", field: "page", read: pageNumber, fallback: 1, views: VIEWS}
  ];
  var CONTROLLED = FIELDS.filter(function (f) { return f.control; });

  function fieldsOf(view) {
    return FIELDS.filter(function (f) { return f.views.indexOf(view) >= 0; });
  }
  // The value of a field's text; an absent or empty text is the default,
  // one that does not read goes to `refused` (when given) as {key, text}.
  function valueOf(f, text, refused) {
    if (text === null || text === undefined || text === "") return f.fallback;
    var value = f.read(text);
    if (value !== undefined) return value;
    if (refused) refused.push({key: f.key, field: f.field, text: text});
    return f.fallback;
  }
  function textOf(f, value) {
    if (f.text) return f.text(value);
    return value === null ? "" : String(value);
  }

  // The state of a fragment: every field of its view, and in `refused`
  // the keys whose values it left out.
  function read(fragment) {
    var q = new URLSearchParams(fragment.replace(/^#/, ""));
    var s = {refused: []}, view = valueOf(FIELDS[0], q.get("view"), s.refused);
    fieldsOf(view).forEach(function (f) {
      s[f.field] = f === FIELDS[0] ? view : valueOf(f, q.get(f.key), s.refused);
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
  // `controlValue(id)` is the text of the control of that id ("1" or ""
  // for a check box).
  function fromControls(controlValue) {
    var s = {refused: []};
    fieldsOf("images").forEach(function (f) {
      s[f.field] = f.control ? valueOf(f, controlValue(f.control)) : f.fallback;
    });
    return s;
  }

  // What each control shows of a state: its value's text.
  function shown(s) {
    return CONTROLLED.map(function (f) { return {id: f.control, text: textOf(f, s[f.field])}; });
  }

  X.state = {read: read, write: write, fromControls: fromControls, shown: shown,
             controls: CONTROLLED.map(function (f) { return f.control; })};
})(EXPLORER);
