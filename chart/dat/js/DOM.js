// Element look-up for the report's chart page.
//
// Loaded as a classic script (never a module, never strict): the page calls
// the chart with `xcol = 0, ycol = 1`, which must stay legal sloppy-mode
// assignments to globals.

// The element with the given id, or the argument itself when it is already
// an element; null when the page has no such id.
function $(id) {
  if (typeof id === "string") {
    return document.getElementById(id);
  }
  return id;
}
