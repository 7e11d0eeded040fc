// Turns every y tick label about its own anchor point; 0 sets them upright.
turnTicks(window.__tw_ylrot__, '.tw-yt', 'end', function () { return 'middle'; });
