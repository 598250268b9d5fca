// The chart's data and scales: a Layout gathers (x, y) points from a table
// of the page and works out the ranges the renderer draws them in.
//
// A classic script on purpose (see DOM.js): no modules, no "use strict".

// type:    the chart kind; only "line" is drawn.
// options: { xTicks: [{v: number, label: text}, ...] } - the labelled
//          ticks of the x axis. The y axis always runs from 0 to 100 (the
//          values are percentages).
function Layout(type, options) {
  this.type = type;
  this.options = options || {};
  this.datasets = [];
  this.xTicks = [];
  this.xMin = 0;
  this.xMax = 1;
  this.yMin = 0;
  this.yMax = 100;
}

// A cell's number, or NaN when the cell is missing or holds no number.
Layout.cellNumber = function (row, column) {
  var cell = row.cells[column];
  if (!cell) {
    return NaN;
  }
  var text = (cell.textContent || "").replace(/^\s+|\s+$/g, "");
  if (text === "") {
    return NaN;
  }
  return Number(text);
};

// Reads one point per body row of `table`: column `xcol` as x, column
// `ycol` as y. Header rows and rows without two numbers are skipped, so a
// table with no body rows gives an empty data set.
Layout.prototype.addDatasetFromTable = function (name, table, xcol, ycol) {
  var points = [];
  var bodies = table ? table.tBodies : [];
  for (var b = 0; b < bodies.length; b++) {
    var rows = bodies[b].rows;
    for (var r = 0; r < rows.length; r++) {
      var x = Layout.cellNumber(rows[r], xcol);
      var y = Layout.cellNumber(rows[r], ycol);
      if (isFinite(x) && isFinite(y)) {
        points.push({x: x, y: y});
      }
    }
  }
  this.datasets.push({name: name, points: points});
};

// Fixes the ranges: x from 0 (or a smaller data value) to the largest x of
// the data and the ticks; y from 0 to 100. An empty chart still gets a
// range of width 1 so that nothing divides by zero.
Layout.prototype.evaluate = function () {
  var xMin = 0;
  var xMax = 0;
  var ticks = [];
  var given = this.options.xTicks || [];
  for (var t = 0; t < given.length; t++) {
    var v = Number(given[t].v);
    if (!isFinite(v)) {
      continue;
    }
    ticks.push({v: v, label: String(given[t].label)});
    if (v > xMax) { xMax = v; }
    if (v < xMin) { xMin = v; }
  }
  for (var d = 0; d < this.datasets.length; d++) {
    var points = this.datasets[d].points;
    for (var p = 0; p < points.length; p++) {
      if (points[p].x > xMax) { xMax = points[p].x; }
      if (points[p].x < xMin) { xMin = points[p].x; }
    }
  }
  if (xMax <= xMin) {
    xMax = xMin + 1;
  }
  this.xMin = xMin;
  this.xMax = xMax;
  this.xTicks = ticks;
};
