document.querySelectorAll('table.sortable th').forEach(function (th) {
  th.addEventListener('click', function () {
    var body = th.closest('table').tBodies[0], column = th.cellIndex;
    var up = th.getAttribute('data-order') !== 'up';
    th.setAttribute('data-order', up ? 'up' : 'down');
    var key = function (row) { var c = row.cells[column]; var v = c ? c.getAttribute('data-value') : null;
      var n = parseFloat(v); return isNaN(n) ? (v === null || v === '' ? null : v) : n; };
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) { var x = key(a), y = key(b);
      if (x === null || y === null) return (x === null) - (y === null);
      var r = (typeof x === 'number' && typeof y === 'number') ? x - y : String(x).localeCompare(String(y));
      return up ? r : -r; });
    rows.forEach(function (row) { body.appendChild(row); });
  });
});
