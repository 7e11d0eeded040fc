#include "services/plot/html/html_export.h"

namespace tarn::html_export {

// Tooltips, drag selection and zoom for any SVG placed in the exporter's page.
// Marks carry data-index, their position in the labels and values. Tooltips
// are built from text nodes only, so no label or hover text becomes markup.
const std::string_view EXPORTER_SCRIPT = R"JS(var state = window.__TARNWICK_STATE__ || {};
var labels = state.labels || [];
var values = state.values || [];
var hoverData = state.hover_data || {};
var tooltip = null, svg = null, resetBtn = null, selectionRect = null;
var ss = null, se = null, selecting = 0, currentZoom = 1.0;

function marks() { return svg ? svg.querySelectorAll('[data-index]') : []; }
function indexOf(el) { return parseInt(el.getAttribute('data-index'), 10); }
function visibleCount() {
  return state.visible_count ? state.visible_count : marks().length;
}
function setShown(el, shown) {
  el.style.display = shown ? 'block' : 'none';
  el.style.opacity = shown ? '1' : '0.2';
}

function showTooltip(event) {
  if (!tooltip) return;
  while (tooltip.firstChild) tooltip.removeChild(tooltip.firstChild);
  var target = event.target;
  var index = indexOf(target);
  var block = document.createElement('div');
  var label = labels[index];
  if (typeof label === 'string' && label !== '') {
    var b = document.createElement('div');
    b.style.fontWeight = 'bold';
    b.style.marginBottom = '4px';
    b.textContent = label;
    block.appendChild(b);
  }
  if (typeof values[index] === 'number') {
    var v = document.createElement('div');
    v.style.marginBottom = '4px';
    v.textContent = 'Value: ' + values[index].toFixed(2);
    block.appendChild(v);
  }
  var entry = hoverData[String(index)];
  if (entry && Array.isArray(entry.fields)) {
    entry.fields.forEach(function (pair) {
      if (!Array.isArray(pair) || pair.length !== 2) return;
      var key = pair[0], value = pair[1];
      if (value === '' || value === 0 || value === false || value === null || value === undefined) return;
      if (typeof value !== 'string') return;
      if (key === 'image') {
        var img = document.createElement('img');
        img.className = 'tooltip-image';
        img.style.marginTop = '4px';
        img.onerror = function () { if (img.parentNode) img.parentNode.removeChild(img); };
        img.src = value;
        block.appendChild(img);
        return;
      }
      var line = document.createElement('div');
      line.style.fontSize = '10px';
      line.style.marginBottom = '2px';
      var shown = value.length > 80 ? value.slice(0, 77) + '...' : value;
      line.textContent = String(key) + ': ' + shown;
      block.appendChild(line);
    });
  }
  tooltip.appendChild(block);
  tooltip.classList.add('visible');
  var r = target.getBoundingClientRect();
  var left = Math.max(10, r.left + r.width / 2 - tooltip.offsetWidth / 2);
  var top = Math.max(10, r.top - tooltip.offsetHeight - 10);
  tooltip.style.left = left + 'px';
  tooltip.style.top = top + 'px';
}

function hideTooltip() { if (tooltip) tooltip.classList.remove('visible'); }

function attachListeners() {
  Array.prototype.forEach.call(marks(), function (el) {
    if (el.style.display === 'none') return;
    el.removeEventListener('mouseenter', showTooltip);
    el.removeEventListener('mouseleave', hideTooltip);
    el.addEventListener('mouseenter', showTooltip);
    el.addEventListener('mouseleave', hideTooltip);
  });
}

function getSelectedItems(mx, Mx, my, My) {
  var found = [];
  var m = svg.getScreenCTM();
  if (!m) return found;
  var B = svg.getBoundingClientRect();
  Array.prototype.forEach.call(marks(), function (el) {
    if (el.style.display === 'none') return;
    var b;
    try { b = el.getBBox(); } catch (e) { return; }
    if (!b) return;
    var sx = b.x * m.a + m.e - B.left, sy = b.y * m.d + m.f - B.top;
    var sw = b.width * Math.abs(m.a), sh = b.height * Math.abs(m.d);
    if (mx < sx + sw && Mx > sx && my < sy + sh && My > sy) found.push(indexOf(el));
  });
  return found;
}

function applySelection() {
  if (!ss || !se) return;
  var B = svg.getBoundingClientRect();
  var mx = Math.min(ss.x, se.x) - B.left, Mx = Math.max(ss.x, se.x) - B.left;
  var my = Math.min(ss.y, se.y) - B.top, My = Math.max(ss.y, se.y) - B.top;
  if (Mx - mx <= 5 || My - my <= 5) return;
  var found = getSelectedItems(mx, Mx, my, My);
  if (found.length === 0) return;
  Array.prototype.forEach.call(marks(), function (el) { setShown(el, found.indexOf(indexOf(el)) >= 0); });
}

function resetSelection() {
  var count = visibleCount();
  Array.prototype.forEach.call(marks(), function (el) { setShown(el, indexOf(el) < count); });
  if (svg && svg.dataset.originalViewbox) svg.setAttribute('viewBox', svg.dataset.originalViewbox);
  ss = null; se = null; selecting = 0;
  if (selectionRect) selectionRect.style.display = 'none';
  if (resetBtn) resetBtn.style.display = 'none';
  attachListeners();
}

function updateZoom() {
  if (!svg || !svg.dataset.originalViewbox) return;
  var p = svg.dataset.originalViewbox.split(' ').map(Number);
  var nw = p[2] / currentZoom, nh = p[3] / currentZoom;
  var nx = p[0] + (p[2] - nw) / 2, ny = p[1] + (p[3] - nh) / 2;
  svg.setAttribute('viewBox', [nx, ny, nw, nh].join(' '));
}
function zoomIn() { currentZoom = currentZoom * 1.2; updateZoom(); }
function zoomOut() { currentZoom = Math.max(0.1, currentZoom / 1.2); updateZoom(); }
function zoomReset() {
  currentZoom = 1.0;
  if (svg && svg.dataset.originalViewbox) svg.setAttribute('viewBox', svg.dataset.originalViewbox);
}

window.zo = zoomOut;
window.zr = zoomReset;
window.zi = zoomIn;
window.rbs = resetSelection;
window.of = function () { alert('Fullscreen not implemented'); };

document.addEventListener('DOMContentLoaded', function () {
  tooltip = document.createElement('div');
  tooltip.className = 'tooltip';
  document.body.appendChild(tooltip);
  svg = document.querySelector('svg');
  if (!svg) return;
  svg.dataset.originalViewbox = svg.getAttribute('viewBox') || '0 0 1200 700';
  var count = visibleCount();
  var all = marks();
  if (count < all.length) {
    Array.prototype.forEach.call(all, function (el) {
      if (indexOf(el) >= count) { el.style.display = 'none'; el.style.opacity = '0.2'; }
    });
  }
  attachListeners();
  var parent = svg.parentElement || document.body;
  selectionRect = document.createElement('div');
  selectionRect.className = 'selection-rect';
  selectionRect.style.display = 'none';
  parent.appendChild(selectionRect);
  resetBtn = document.createElement('button');
  resetBtn.textContent = 'Reset Selection';
  resetBtn.setAttribute('style', 'position:absolute;top:10px;left:10px;z-index:1000;padding:8px 16px;background:#17b;color:white;border:none;border-radius:4px;cursor:pointer;display:none;font-family:sans-serif;font-size:14px');
  resetBtn.addEventListener('click', resetSelection);
  parent.appendChild(resetBtn);
  svg.addEventListener('mousedown', function (e) {
    if (e.button !== 0) return;
    ss = {x: e.clientX, y: e.clientY};
    se = {x: e.clientX, y: e.clientY};
    selecting = 1;
    selectionRect.style.display = 'block';
    resetBtn.style.display = 'block';
  });
  document.addEventListener('mousemove', function (e) {
    if (!selecting) return;
    se = {x: e.clientX, y: e.clientY};
    selectionRect.style.left = Math.min(ss.x, se.x) + 'px';
    selectionRect.style.top = Math.min(ss.y, se.y) + 'px';
    selectionRect.style.width = Math.abs(se.x - ss.x) + 'px';
    selectionRect.style.height = Math.abs(se.y - ss.y) + 'px';
  });
  document.addEventListener('mouseup', function () {
    if (!selecting) return;
    applySelection();
    selecting = 0;
    selectionRect.style.display = 'none';
  });
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && selecting) { resetSelection(); selecting = 0; }
  });
});
)JS";

}  // namespace tarn::html_export
