(function () {
  var ws = window.__tw_ws = new WebSocket("ws://" + location.host + "/ws");
  window.twSendEvent = function (id, value) {
    if (ws.readyState === 1)
      ws.send(JSON.stringify({type: "event", id: id, value: value}));
  };
  ws.onmessage = function (e) {
    var m = JSON.parse(e.data);
    var w = document.getElementById(m.id);
    if (m.type === "update" && w) w.innerHTML = m.html;
  };
})();