#include "services/plot/apply/text.h"

#include <utility>

#include "kit/json_string.h"
#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

// Drawn once per document, when the document has been parsed, so that the
// settings of every text script of the page count (a document already parsed
// draws at once). Digit counts are held to what the number formatting of the
// browser accepts.
constexpr std::string_view VALUE_TEXT_SCRIPT =
    "(function(){if(window.__twt__)return;window.__twt__=1;function draw(){var S=window.__tw_text__||{};"
    "var pos=S.position||'auto';var ang=Number(S.angle==null?0:S.angle);var fs=S.font_size||11;"
    "var col=S.color||'#1f2937';var fam=S.font_family||'system-ui,Arial,sans-serif';var fmt=S.format;"
    "var umin=S.uniform_min||0;var umode=S.uniform_mode||'';"
    "function clampDigits(d,lo,hi){return Math.max(lo,Math.min(hi,d));}"
    "function fmtv(v){if(fmt==null||fmt===true||fmt==='true'||fmt===''){return String(Math.round(v*1000)/1000);}"
    "var m=/^\\.(\\d+)([fs%eg])$/.exec(String(fmt));if(!m)return String(v);var d=parseInt(m[1],10),k=m[2];"
    "if(k==='f')return v.toFixed(clampDigits(d,0,100));if(k==='%')return (v*100).toFixed(clampDigits(d,0,100))+'%';"
    "if(k==='e')return v.toExponential(clampDigits(d,0,100));if(k==='g')return v.toPrecision(clampDigits(d,1,100));"
    "var a=Math.abs(v),suf=['','K','M','B','T'],i=0;while(a>=1000&&i<suf.length-1){a/=1000;i++;}"
    "return (v<0?-a:a).toFixed(clampDigits(d,0,100))+suf[i];}"
    "var NS='http://www.w3.org/2000/svg';document.querySelectorAll('svg [data-v]').forEach(function(el){"
    "if(el.tagName.toLowerCase()==='text'||el.getAttribute('data-tw-text')==='1')return;"
    "el.setAttribute('data-tw-text','1');var v=parseFloat(el.getAttribute('data-v'));if(!isFinite(v))return;"
    "if(!el.ownerSVGElement)return;var b;try{b=el.getBBox();}catch(e){return;}if(!b)return;"
    "var isRect=el.tagName.toLowerCase()==='rect';var p=pos;"
    "if(p==='auto')p=isRect&&b.height>1.6*fs?'inside':'outside';var x=b.x+b.width/2,y,anchor='middle';"
    "if(isRect){if(p==='inside'){y=b.y+b.height/2+fs/3;}else{y=b.y-4;}"
    "if(b.width>1.5*b.height&&b.x>50&&p==='outside'){x=b.x+b.width+6;y=b.y+b.height/2+fs/3;anchor='start';}}"
    "else{y=b.y-6;}var t=document.createElementNS(NS,'text');t.setAttribute('x',x);t.setAttribute('y',y);"
    "t.setAttribute('text-anchor',anchor);t.setAttribute('font-family',fam);t.setAttribute('font-size',fs);"
    "t.setAttribute('fill',col);t.setAttribute('pointer-events','none');t.setAttribute('class','tw-vt');"
    "if(ang&&!isNaN(ang))t.setAttribute('transform',window.__twKit__.twRotate(ang,x,y));t.textContent=fmtv(v);"
    "el.parentNode.appendChild(t);if(umin>0&&umode==='hide'){try{if(t.getBBox().width>b.width)"
    "t.style.display='none';}catch(e){}}});}"
    "if(document.readyState==='loading')document.addEventListener('DOMContentLoaded',draw);else draw();})();";

// The kit's sections the script takes, which a page that lacks them takes
// with it: the plot box section's, whose twRotate it reads by hand (a script
// written here imports nothing).
constexpr unsigned VALUE_TEXT_KIT = kit_of_imports("box");

std::string text_script(std::string_view settings) {
    std::string out = "<script>";
    out += settings;
    out += VALUE_TEXT_SCRIPT;
    out += "</script>";
    return out;
}

void member_str(std::string& out, std::string_view key, std::optional<std::string_view> v) {
    if (!v) return;
    out += key;
    out += ':';
    kit::put_json_str(out, *v);
    out += ',';
}

void member_int(std::string& out, std::string_view key, std::optional<std::int32_t> v) {
    if (!v) return;
    out += key;
    out += ':';
    out += std::to_string(*v);
    out += ',';
}

constexpr std::string_view MERGE_HEAD = "window.__tw_text__=Object.assign(window.__tw_text__||{},{";

}  // namespace

std::string apply_font(std::string page, std::string_view name) {
    // The name stands between single quotes: a quote or backslash of its own
    // is written as a CSS escape, so it cannot end the string.
    std::string safe;
    for (char c : kit::style_text(name)) {
        if (c == '\'') safe += "\\27 ";
        else if (c == '\\') safe += "\\5c ";
        else safe += c;
    }
    return hover::inject_style(
        std::move(page), "svg text,body{font-family:'" + safe + "',system-ui,sans-serif!important}");
}

std::string apply_font_size(std::string page, std::uint32_t px) {
    return hover::inject_style(std::move(page),
                                     "svg text{font-size:" + std::to_string(px) + "px!important}");
}

std::string apply_text_font(std::string page, std::optional<std::string_view> family, std::optional<std::int32_t> size,
                            std::optional<std::string_view> color) {
    std::string settings(MERGE_HEAD);
    member_str(settings, "font_family", family);
    member_int(settings, "font_size", size);
    member_str(settings, "color", color);
    settings += "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_text_auto(std::string page, const TextAuto& s) {
    std::string settings = "window.__tw_text__={";
    member_str(settings, "format", s.format);
    member_str(settings, "position", s.position);
    member_int(settings, "angle", s.angle);
    member_int(settings, "font_size", s.font_size);
    member_str(settings, "color", s.color);
    settings += "};";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_text_position(std::string page, std::string_view position) {
    std::string settings(MERGE_HEAD);
    settings += "position:";
    kit::put_json_str(settings, position);
    settings += "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_text_angle(std::string page, std::int32_t degrees) {
    const std::string settings = std::string(MERGE_HEAD) + "angle:" + std::to_string(degrees) + "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

std::string apply_uniform_text(std::string page, std::int32_t min_size, std::string_view mode) {
    std::string settings = std::string(MERGE_HEAD) + "uniform_min:" + std::to_string(min_size) + ",uniform_mode:";
    kit::put_json_str(settings, mode);
    settings += "});";
    return put_with_kit(std::move(page), VALUE_TEXT_KIT, text_script(settings));
}

template <class P>
P apply_no_value_on(P page) {
    return hover::inject_style(std::move(page), NO_VALUE_RULE);
}

std::string apply_no_value(std::string page) { return apply_no_value_on(std::move(page)); }
html::Page apply_no_value(html::Page page) { return apply_no_value_on(std::move(page)); }

}  // namespace tarn::apply
