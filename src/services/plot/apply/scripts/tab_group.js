// Gathers the charts of one group name, each shown in its own frame on the
// host page, into one section with a tab per chart. Runs inside every chart
// of the group; the work happens in the host document.
(function () {
    var fe = null;
    try {
        fe = window.frameElement;
    } catch (e) {
        fe = null;
    }
    var name = window.__tw_group_name__;
    if (!fe || !name) return;
    var pos = window.__tw_group_pos__ || 'top';
    var host = fe.ownerDocument;
    fe.setAttribute('data-tw-group', name);
    var ttl = document.querySelector('.tw-ttl');
    fe.setAttribute('data-tw-group-label', ttl ? ttl.textContent : '');
    var top = host.head || host.documentElement;
    if (!host.getElementById('tw-group-style')) {
        var st = host.createElement('style');
        st.id = 'tw-group-style';
        st.textContent = '.tw-group-wrap{display:flex;border:1px solid #e5e7eb;border-radius:8px;overflow:hidden}'
            + '.tw-group-wrap.tw-group-col{flex-direction:column}'
            + '.tw-group-wrap.tw-group-row{flex-direction:row}'
            + '.tw-group-tabs{display:flex}'
            + '.tw-group-wrap.tw-group-col .tw-group-tabs{flex-direction:row;flex-wrap:wrap;border-bottom:1px solid #e5e7eb}'
            + '.tw-group-wrap.tw-group-col.tw-group-rev .tw-group-tabs{order:2;border-bottom:none;border-top:1px solid #e5e7eb}'
            + '.tw-group-wrap.tw-group-row .tw-group-tabs{flex-direction:column;border-right:1px solid #e5e7eb;min-width:140px}'
            + '.tw-group-wrap.tw-group-row.tw-group-rev .tw-group-tabs{order:2;border-right:none;border-left:1px solid #e5e7eb}'
            + '.tw-group-tab{padding:10px 16px;border:none;background:none;color:var(--tw-ink-soft,#6b7280);cursor:pointer;font-size:13px;'
            + 'font-family:system-ui,sans-serif;text-align:left;border-bottom:2px solid transparent}'
            + '.tw-group-wrap.tw-group-row .tw-group-tab{border-bottom:none;border-left:2px solid transparent}'
            + '.tw-group-tab:hover{color:var(--tw-ink,#111827)}'
            + '.tw-group-tab.tw-group-act{color:var(--tw-ink,#111827);font-weight:600;border-bottom-color:var(--tw-ink,#111827)}'
            + '.tw-group-wrap.tw-group-row .tw-group-tab.tw-group-act{border-left-color:var(--tw-ink,#111827)}'
            + '.tw-group-body{flex:1;min-width:0}'
            + '.tw-group-body iframe{width:100%;border:none}';
        top.appendChild(st);
    }
    if (!host.getElementById('tw-group-script')) {
        var sc = host.createElement('script');
        sc.id = 'tw-group-script';
        sc.textContent = 'window.__twGroupShow=function(w,f){w.querySelectorAll("iframe").forEach(function(x){'
            + 'x.style.setProperty("display","none","important");});f.style.setProperty("display","block","important");};'
            + 'window.__twGroupClick=function(b,wid,fid){var w=document.getElementById(wid),'
            + 'f=document.getElementById(fid);if(!w||!f)return;w.querySelectorAll(".tw-group-tab").forEach(function(t){'
            + 't.classList.remove("tw-group-act");});b.classList.add("tw-group-act");window.__twGroupShow(w,f);};';
        top.appendChild(sc);
    }
    function uid() {
        return Math.random().toString(36).slice(2, 8) + Date.now().toString(36);
    }
    function pass() {
        var frames = Array.prototype.filter.call(host.querySelectorAll('iframe'), function (f) {
            return f.getAttribute('data-tw-group') === name;
        });
        if (frames.length < 2) return;
        // Frames load in any order: where some of the group already stand in
        // its section (gathered before the first frame had loaded), the rest
        // join that section, so the group never shows two charts at once.
        var first = frames[0], wrap, tabs, body;
        for (var i = 0; i < frames.length; i++) {
            var at = frames[i].parentNode;
            if (frames[i].getAttribute('data-tw-grouped') && at && at.classList
                && at.classList.contains('tw-group-body')) {
                first = frames[i];
                break;
            }
        }
        var p = first.parentNode;
        if (p && p.classList && p.classList.contains('tw-group-body')) {
            wrap = p.parentNode;
            body = p;
            tabs = wrap.querySelector('.tw-group-tabs');
        } else {
            var row = pos === 'left' || pos === 'right';
            wrap = host.createElement('div');
            wrap.id = 'tw-wrap-' + uid();
            wrap.className = 'tw-group-wrap ' + (row ? 'tw-group-row' : 'tw-group-col')
                + (pos === 'right' || pos === 'bottom' ? ' tw-group-rev' : '');
            tabs = host.createElement('div');
            tabs.className = 'tw-group-tabs';
            body = host.createElement('div');
            body.className = 'tw-group-body';
            wrap.appendChild(tabs);
            wrap.appendChild(body);
            p.insertBefore(wrap, first);
        }
        frames.forEach(function (f) {
            if (f.getAttribute('data-tw-grouped')) return;
            f.setAttribute('data-tw-grouped', '1');
            if (!f.id) f.id = 'tw-frame-' + uid();
            var idx = tabs.querySelectorAll('.tw-group-tab').length;
            var b = host.createElement('button');
            b.className = 'tw-group-tab' + (idx === 0 ? ' tw-group-act' : '');
            b.textContent = f.getAttribute('data-tw-group-label') || 'Chart ' + (idx + 1);
            b.setAttribute('onclick', 'window.__twGroupClick(this,' + JSON.stringify(wrap.id) + ','
                + JSON.stringify(f.id) + ')');
            tabs.appendChild(b);
            var h = f.getBoundingClientRect().height || parseFloat(f.style.height) || 400;
            var was = f.parentNode;
            body.appendChild(f);
            f.style.setProperty('height', h + 'px', 'important');
            f.style.setProperty('display', idx === 0 ? 'block' : 'none', 'important');
            if (was && was !== body) {
                if (idx === 0) {
                    was.style.setProperty('height', 'auto', 'important');
                    was.style.setProperty('overflow', 'visible', 'important');
                } else {
                    was.style.setProperty('height', '0', 'important');
                    was.style.setProperty('min-height', '0', 'important');
                    was.style.setProperty('overflow', 'hidden', 'important');
                }
            }
        });
    }
    pass();
    setTimeout(pass, 80);
})();
