(function () {
  var ws = window.__tw_ws = new WebSocket("ws://" + location.host + "/ws");
  window.twSendEvent = function (id, value) {
    if (ws.readyState === 1)
      ws.send(JSON.stringify({type: "event", id: id, value: value}));
  };
  // Scripts put in place as innerHTML never run: each is replaced by a fresh
  // copy with the same attributes and text, which runs once, in page order.
  function runScripts(w) {
    var old = w.querySelectorAll("script");
    for (var i = 0; i < old.length; i++) {
      var o = old[i], s = document.createElementNS(o.namespaceURI, "script");
      for (var k = 0; k < o.attributes.length; k++)
        s.setAttribute(o.attributes[k].name, o.attributes[k].value);
      s.textContent = o.textContent;
      o.parentNode.replaceChild(s, o);
    }
  }
  ws.onmessage = function (e) {
    var m = JSON.parse(e.data);
    var w = document.getElementById(m.id);
    if (m.type === "update" && w) {
      w.innerHTML = m.html;
      runScripts(w);
    }
  };
})();