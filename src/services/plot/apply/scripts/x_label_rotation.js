// Turns every x tick label about its own anchor point; 0 sets them upright.
turnTicks(window.__tw_xlrot__, '.tw-xt', 'middle', function (a) { return a > 0 ? 'end' : 'start'; });
