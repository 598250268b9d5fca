// Draws a Layout (Layout.js) on a <canvas>: axes, a y scale from 0 to
// 100 %, the labelled x ticks and each data set as a line through its
// points in table order. The report's hidden table lists the start and the
// end of every step, so the line comes out as the staircase of the failure
// distribution.
//
// A classic script on purpose (see DOM.js): no modules, no "use strict".

function SweetCanvasRenderer(canvas, layout) {
  this.canvas = canvas;
  this.layout = layout;
  // What render() wrote, for readers of the page: each x-tick label with
  // its box in canvas pixels, and the plot area.
  this.labels = [];
  this.area = null;
}

SweetCanvasRenderer.style = {
  marginLeft: 46,
  marginRight: 18,
  marginTop: 12,
  marginBottom: 46,
  font: "11px sans-serif",
  labelHeight: 14,
  background: "#ffffff",
  plotBackground: "#f3f5f8",
  grid: "#d5dae2",
  axis: "#333333",
  text: "#222222",
  tick: "#8a8f99",
  line: "#1f5fa8",
  fill: "rgba(31, 95, 168, 0.18)",
  yStep: 20
};

SweetCanvasRenderer.prototype.render = function () {
  var canvas = this.canvas;
  if (!canvas || !canvas.getContext) {
    return;
  }
  var ctx = canvas.getContext("2d");
  if (!ctx) {
    return;
  }
  var s = SweetCanvasRenderer.style;
  var layout = this.layout;
  var width = canvas.width;
  var height = canvas.height;
  var left = s.marginLeft;
  var top = s.marginTop;
  var right = width - s.marginRight;
  var bottom = height - s.marginBottom;
  var area = {left: left, top: top, right: right, bottom: bottom};
  this.area = area;
  this.labels = [];

  var xSpan = layout.xMax - layout.xMin;
  var ySpan = layout.yMax - layout.yMin;
  function px(x) {
    return left + (x - layout.xMin) / xSpan * (right - left);
  }
  function py(y) {
    var v = Math.min(Math.max(y, layout.yMin), layout.yMax);
    return bottom - (v - layout.yMin) / ySpan * (bottom - top);
  }

  ctx.save();
  ctx.fillStyle = s.background;
  ctx.fillRect(0, 0, width, height);
  ctx.fillStyle = s.plotBackground;
  ctx.fillRect(left, top, right - left, bottom - top);

  // y scale: grid lines and labels every 20 %.
  ctx.font = s.font;
  ctx.lineWidth = 1;
  ctx.textAlign = "right";
  ctx.textBaseline = "middle";
  for (var yv = layout.yMin; yv <= layout.yMax; yv += s.yStep) {
    var gy = Math.round(py(yv)) + 0.5;
    ctx.strokeStyle = s.grid;
    ctx.beginPath();
    ctx.moveTo(left, gy);
    ctx.lineTo(right, gy);
    ctx.stroke();
    ctx.fillStyle = s.text;
    ctx.fillText(yv + " %", left - 6, gy);
  }

  // Each data set: the area under it, then the line.
  for (var d = 0; d < layout.datasets.length; d++) {
    var points = layout.datasets[d].points;
    if (points.length === 0) {
      continue;
    }
    ctx.beginPath();
    ctx.moveTo(px(points[0].x), bottom);
    for (var p = 0; p < points.length; p++) {
      ctx.lineTo(px(points[p].x), py(points[p].y));
    }
    ctx.lineTo(px(points[points.length - 1].x), bottom);
    ctx.closePath();
    ctx.fillStyle = s.fill;
    ctx.fill();

    ctx.beginPath();
    ctx.moveTo(px(points[0].x), py(points[0].y));
    for (var q = 1; q < points.length; q++) {
      ctx.lineTo(px(points[q].x), py(points[q].y));
    }
    ctx.strokeStyle = s.line;
    ctx.lineWidth = 2;
    ctx.lineJoin = "miter";
    ctx.stroke();
  }

  // Axes.
  ctx.strokeStyle = s.axis;
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.moveTo(left + 0.5, top);
  ctx.lineTo(left + 0.5, bottom + 0.5);
  ctx.lineTo(right, bottom + 0.5);
  ctx.stroke();

  // Labelled x ticks: a dashed guide up the plot, a mark below the axis and
  // the label centred under it, kept inside the canvas. A label that would
  // overlap the one before it moves down a row.
  ctx.textAlign = "left";
  ctx.textBaseline = "top";
  var rowEnds = [];
  for (var t = 0; t < layout.xTicks.length; t++) {
    var tick = layout.xTicks[t];
    var tx = Math.round(px(tick.v)) + 0.5;
    ctx.strokeStyle = s.tick;
    ctx.setLineDash([3, 3]);
    ctx.beginPath();
    ctx.moveTo(tx, top);
    ctx.lineTo(tx, bottom);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.strokeStyle = s.axis;
    ctx.beginPath();
    ctx.moveTo(tx, bottom);
    ctx.lineTo(tx, bottom + 6);
    ctx.stroke();

    var textWidth = Math.ceil(ctx.measureText(tick.label).width);
    var lx = Math.round(tx - textWidth / 2);
    lx = Math.max(0, Math.min(lx, width - textWidth));
    var row = 0;
    while (row < rowEnds.length && lx < rowEnds[row] + 6) {
      row++;
    }
    rowEnds[row] = lx + textWidth;
    var ly = bottom + 9 + row * s.labelHeight;
    ctx.fillStyle = s.text;
    ctx.fillText(tick.label, lx, ly);
    this.labels.push({text: tick.label, x: tx, left: lx, top: ly,
                      width: textWidth, height: s.labelHeight});
  }
  ctx.restore();
};
