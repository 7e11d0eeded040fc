/*
 * Turns clustered points into one HTML page whose script draws them on a canvas. A single
 * Geometry, taken from the data extents and the page size, places the points and the centres and
 * also supplies the page's axis variables, so all of them agree. Points become pixel offsets, are
 * thinned per group when there are many, and are packed into one base64 string per group. The
 * renderer then appends script text in strict order, and several pieces leave a statement or
 * function open for the next piece to close. In the page, `hidden` links legend clicks, drawing
 * and hover.
 */
#include "services/plot/canvas_points/cluster_page.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/canvas_points/pack.h"
#include "services/plot/canvas_points/page_frame.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page_shell.h"

namespace tarn::canvas_points {

namespace {

// Above this many points each group keeps one point per pixel.
constexpr std::size_t DEDUP_ABOVE = 50'000;
// Largest pixel offset a 16-bit pair holds.
constexpr double MAX_OFFSET = 32'767.0;
// Pixel sets of at most this many bits are kept as a bitmap, larger ones hashed.
constexpr std::uint64_t MAX_BITMAP_BITS = std::uint64_t{1} << 27;

// Maps data values to whole pixels. px and py count from the plot's top left corner, and the page
// adds pL and pT itself; centre_x and centre_y already include the plot's origin, so the page uses
// them as they are.
struct Geometry {
    std::int64_t pw = 0, ph = 0;
    double min_x = 0, min_y = 0, rx = 0, ry = 0, sx = 0, sy = 0;
    double last_x = 0, last_y = 0;  // the largest offsets: max(p − 1, 0), at most 32,767

    std::int16_t px(double x) const { return offset((x - min_x) * sx, last_x); }
    // Canvas y grows downwards, hence the subtraction. With ph = 400, min_y = 0 and sy = 40, y =
    // 2.5 gives 400 − 100 = 300, while y = 0 gives 400 and is clamped to 399.
    std::int16_t py(double y) const { return offset(static_cast<double>(ph) - (y - min_y) * sy, last_y); }
    std::int64_t centre_x(double x) const { return static_cast<std::int64_t>(px(x)) + PLOT_LEFT; }
    std::int64_t centre_y(double y) const { return static_cast<std::int64_t>(py(y)) + PLOT_TOP; }

    static std::int16_t offset(double v, double last) {
        // clamp would hand a NaN through, and casting a NaN to an integer is undefined. Such a
        // value lands on the left or top edge instead.
        if (std::isnan(v)) return 0;
        // The clamp comes before the cast so that infinities and values beyond the plot fit 16
        // bits; the cast then drops the fraction.
        return static_cast<std::int16_t>(std::clamp(v, 0.0, last));
    }
};

Geometry geometry(const ClusterPageInput& in) {
    Geometry g;
    g.pw = std::int64_t{in.width} - 246;
    g.ph = std::int64_t{in.height} - 84;
    const simd_ops::MinMax ex = simd_ops::find_minmax(in.x);
    const simd_ops::MinMax ey = simd_ops::find_minmax(in.y);
    g.min_x = ex.min;
    g.min_y = ey.min;
    // Equal values give an extent of zero, which would divide by zero in the scale below. With the
    // floor, a column of equal x values gets offset 0 throughout.
    g.rx = range_at_least(ex.max - ex.min, 1e-12);
    g.ry = range_at_least(ey.max - ey.min, 1e-12);
    g.sx = static_cast<double>(g.pw) / g.rx;
    g.sy = static_cast<double>(g.ph) / g.ry;
    // The inner max keeps the upper bound from falling below 0, which clamp requires. A width
    // under 246 makes pw negative, and every point then shares column 0.
    g.last_x = std::min(MAX_OFFSET, static_cast<double>(std::max<std::int64_t>(g.pw - 1, 0)));
    g.last_y = std::min(MAX_OFFSET, static_cast<double>(std::max<std::int64_t>(g.ph - 1, 0)));
    return g;
}

// Whether a point of group g at pixel (X, Y) was seen before.
class PixelSet {
public:
    // The bitmap needs one bit per pixel and group: 600 x 400 pixels and 8 groups take 1,920,000
    // bits, or 30,000 words. The saturating products keep a huge group count from wrapping round
    // to a small size and choosing the bitmap wrongly.
    PixelSet(std::size_t groups, const Geometry& g, std::size_t n)
        : width_(static_cast<std::uint64_t>(g.last_x) + 1), height_(static_cast<std::uint64_t>(g.last_y) + 1) {
        const std::uint64_t bits = kit::sat_mul_u64(kit::sat_mul_u64(width_, height_), groups);
        if (bits <= MAX_BITMAP_BITS) {
            bitmap_.assign((bits + 63) / 64, 0);
        } else {
            // Room for every pixel, but never more keys than points.
            hashed_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(width_ * height_, n)));
        }
    }

    // Marks the pixel and returns true only the first time this group meets it. Groups don't share
    // pixels, so hiding one cluster can't lose a point of another.
    bool insert(std::uint64_t group, std::int16_t x, std::int16_t y) {
        if (!bitmap_.empty()) {
            // Bits run by group, then row, then column. The index stays inside the bitmap only
            // while x, y and group are within the limits given to the constructor.
            const std::uint64_t bit = (group * height_ + static_cast<std::uint64_t>(y)) * width_ +
                                      static_cast<std::uint64_t>(x);
            std::uint64_t& word = bitmap_[bit / 64];
            const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
            const bool fresh = (word & mask) == 0;
            word |= mask;
            return fresh;
        }
        // x and y are below 2^15, so each fits its 20-bit field and different pixels can't share a
        // key.
        return hashed_.insert((group << 40) + (static_cast<std::uint64_t>(x) << 20) + static_cast<std::uint64_t>(y))
            .second;
    }

private:
    std::uint64_t width_, height_;
    std::vector<std::uint64_t> bitmap_;
    std::unordered_set<std::uint64_t> hashed_;
};

// The packed base64 text of every group.
std::vector<std::string> pack_groups(const ClusterPageInput& in, const Geometry& g) {
    const std::size_t groups = in.names.size();
    std::vector<std::string> raw(groups);
    // Room for an even share of the points plus 64, at four bytes a point. The max avoids dividing
    // by zero when there are no groups.
    for (std::string& r : raw) r.reserve(4 * (in.n / std::max<std::size_t>(groups, 1) + 64));
    const bool dedup = in.n > DEDUP_ABOVE;
    PixelSet seen(dedup ? groups : 0, g, dedup ? in.n : 0);
    for (std::size_t i = 0; i < in.n; ++i) {
        const std::int16_t x = g.px(in.x[i]);
        const std::int16_t y = g.py(in.y[i]);
        const std::size_t group = static_cast<std::size_t>(in.groups[i]);
        // The first point on a pixel stays and later ones of its group are dropped, so the kept
        // points remain in input order.
        if (dedup && !seen.insert(group, x, y)) continue;
        // x before y, low byte first: an offset of 300 (0x012C) is stored as 2C 01.
        const char bytes[4] = {static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF),
                               static_cast<char>(y & 0xFF), static_cast<char>((y >> 8) & 0xFF)};
        raw[group].append(bytes, 4);
    }
    std::vector<std::string> packed(groups);
    for (std::size_t k = 0; k < groups; ++k) packed[k] = b64_encode(raw[k]);
    return packed;
}

void put_quoted_js(std::string& page, std::string_view text) {
    page += '\'';
    kit::push_js_str(page, text);
    page += '\'';
}

// The comma goes before every item but the first, so a count of 0 leaves an empty array.
template <class Each>
void put_list(std::string& page, std::size_t count, Each&& each) {
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) page += ',';
        each(k);
    }
}

}  // namespace

std::string render_cluster_page(const ClusterPageInput& in) {
    const bool kmeans = in.kind == ClusterPageKind::KMeans;
    const Geometry g = geometry(in);
    const std::size_t groups = in.names.size();
    const std::vector<std::string> packed = pack_groups(in, g);
    std::vector<std::string> colours(groups);
    for (std::size_t k = 0; k < groups; ++k) {
        // Colours repeat when there are more groups than entries: with a palette of 3, group 3
        // takes entry 0 again.
        const std::uint32_t rgb = in.palette.empty() ? chart_input::DEFAULT_PALETTE[k % chart_input::DEFAULT_PALETTE.size()]
                                                     : in.palette[k % in.palette.size()];
        kit::put_hex_color(colours[k], rgb);
    }
    const std::int64_t w = in.width;

    std::string page;
    // Only a capacity hint; a low estimate costs a reallocation, not a wrong page.
    std::size_t bytes = in.n / 4 + (kmeans ? 14'000 : 12'000);
    for (const std::string& p : packed) bytes += p.size();
    page.reserve(bytes);
    const std::uint64_t id = hover::next_chart_id();
    hover::html_prefix(page, in.title, id);
    // Its points are drawn into the canvas, a picture with no plot box stated.
    std::string said;
    kit::put_layout(said, kit::LAYOUT_POINTS);
    put_canvas_markup(page, id, in.width, in.height,
                      {.canvas_style = "display:block", .tip_fade = ".15s", .data = said});
    page += "<script>(function(){";
    if (kmeans) {
        page += "var cv=document.getElementById('twcv";
        kit::put_uint(page, id);
        page += "'),ctx=cv.getContext('2d'),tip=document.getElementById('twtip";
        kit::put_uint(page, id);
        page += "');";
    } else {
        put_canvas_handles(page, id);
    }
    // The text that follows starts with a comma, so the header has to leave its `var` statement
    // open. The minX to rY values let the script turn pixels back into data values.
    put_plot_header(page, g.pw, g.ph, in.width, in.height);
    page += ",minX=";
    kit::put_f2(page, g.min_x);
    page += ",minY=";
    kit::put_f2(page, g.min_y);
    page += ",rX=";
    kit::put_f2(page, g.rx);
    page += ",rY=";
    kit::put_f2(page, g.ry);
    if (kmeans) {
        page += in.gridlines ? ",GL=1;" : ",GL=0;";
    } else {
        page += ",N=";
        kit::put_uint(page, in.n);
        page += ';';
    }
    // Keyed by group index. A missing key reads as undefined, so every group starts visible.
    page += "var hidden={};";
    page += B64_DECODER;
    // Leaves the GN array open, and the code after the call must close it. The k-means page keeps
    // one `var` statement running into CPX and CPY, while the other page starts a new one for each
    // array.
    const auto put_groups = [&] {
        page += "var GD=[";
        put_list(page, groups, [&](std::size_t k) {
            page += '\'';
            page += packed[k];
            page += '\'';
        });
        page += kmeans ? "],GC=[" : "];var GC=[";
        put_list(page, groups, [&](std::size_t k) { put_quoted_js(page, colours[k]); });
        page += kmeans ? "],GN=[" : "];var GN=[";
        put_list(page, groups, [&](std::size_t k) { put_quoted_js(page, in.names[k]); });
    };
    put_groups();
    if (kmeans) {
        page += "],CPX=[";
        // `centres` must hold two values per group. A centre outside the extents is clamped to the
        // plot's edge like any point.
        put_list(page, groups, [&](std::size_t k) { kit::put_int(page, g.centre_x(in.centres[2 * k])); });
        page += "],CPY=[";
        put_list(page, groups, [&](std::size_t k) { kit::put_int(page, g.centre_y(in.centres[2 * k + 1])); });
        page += "];";
    } else {
        page += in.gridlines ? "];var GL=1;" : "];var GL=0;";
    }
    // Opens draw(), which stays open until the `}draw();` further down, so everything appended
    // between them is repainted on each call. Ticks split each range in five: with minY = 0, rY =
    // 50 and pH = 400, i = 2 writes 20.00 at pT + 240.
    page +=
        "function draw(){ctx.fillStyle='#fff';ctx.fillRect(0,0,W,H);"
        "if(GL){ctx.strokeStyle='#e2e8f0';ctx.lineWidth=0.5;for(var i=1;i<=5;i++){var gy=pT+Math.round((1-i/5)*pH);"
        "ctx.beginPath();ctx.moveTo(pL,gy);ctx.lineTo(pL+pW,gy);ctx.stroke();}}"
        "ctx.strokeStyle='#cbd5e1';ctx.lineWidth=1;ctx.beginPath();ctx.moveTo(pL,pT);ctx.lineTo(pL,pT+pH);ctx.stroke();"
        "ctx.beginPath();ctx.moveTo(pL,pT+pH);ctx.lineTo(pL+pW,pT+pH);ctx.stroke();"
        "ctx.fillStyle='#6b7280';ctx.font='9px Arial';ctx.textAlign='end';for(var i=0;i<=5;i++){var f=i/5,"
        "yp=pT+Math.round((1-f)*pH),yv=minY+f*rY;ctx.fillText(yv>=1000?Math.round(yv)+'':yv.toFixed(2),pL-4,yp+3);}"
        "ctx.textAlign='center';for(var i=0;i<=5;i++){var f=i/5,xp=pL+Math.round(f*pW),xv=minX+f*rX;"
        "ctx.fillText(xv>=1000?Math.round(xv)+'':xv.toFixed(2),xp,pT+pH+14);}";
    if (!in.y_label.empty()) {
        // save and restore confine the shift and the quarter turn to this label; without them all
        // later drawing would be rotated too.
        page +=
            "ctx.save();ctx.translate(14,pT+pH/2);ctx.rotate(-Math.PI/2);ctx.font='11px Arial';"
            "ctx.fillStyle='#374151';ctx.textAlign='center';ctx.fillText(";
        put_quoted_js(page, in.y_label);
        page += ",0,0);ctx.restore();";
    }
    if (!in.x_label.empty()) {
        page += "ctx.font='11px Arial';ctx.fillStyle='#374151';ctx.textAlign='center';ctx.fillText(";
        put_quoted_js(page, in.x_label);
        page += ",pL+pW/2,H-4);";
    }
    if (!in.title.empty()) {
        page += "ctx.font='700 14px -apple-system,Arial,sans-serif';ctx.fillStyle='#1a202c';ctx.textAlign='center';"
                "ctx.fillText(";
        put_quoted_js(page, in.title);
        page += ",W/2,22);";
    }
    // Groups are painted in index order, so later ones cover earlier ones. Each visible group is
    // decoded again on every repaint.
    page +=
        "for(var gi=0;gi<GD.length;gi++){if(hidden[gi])continue;var a=b64(GD[gi]);ctx.fillStyle=GC[gi]||GC[0];"
        "for(var i=0;i<a.length;i+=2)ctx.fillRect(pL+a[i],pT+a[i+1],2,2);}";
    // Drawn after the points so that they can't cover a cross. The wide white stroke goes first
    // and leaves a rim round the narrower coloured one.
    if (kmeans)
        page +=
            "for(var ci=0;ci<CPX.length;ci++){if(hidden[ci])continue;var px=CPX[ci],py=CPY[ci],cl=GC[ci]||'#333',s=9;"
            "ctx.strokeStyle='#fff';ctx.lineWidth=3.5;ctx.beginPath();ctx.moveTo(px-s,py);ctx.lineTo(px+s,py);"
            "ctx.moveTo(px,py-s);ctx.lineTo(px,py+s);ctx.stroke();ctx.strokeStyle=cl;ctx.lineWidth=2;ctx.beginPath();"
            "ctx.moveTo(px-s,py);ctx.lineTo(px+s,py);ctx.moveTo(px,py-s);ctx.lineTo(px,py+s);ctx.stroke();}";
    // Earlier text leaves the alignment centred, which would shift the legend names.
    page += "ctx.textAlign='left';ctx.font='11px Arial';";
    // Row k has its dot centred at y = 50 + 22k with radius 6. The click test below uses 44 + 22k
    // to 62 + 22k from x = w − 178, the dot's left edge, so both sets of numbers must change
    // together.
    for (std::size_t k = 0; k < groups; ++k) {
        const std::int64_t row = static_cast<std::int64_t>(k) * 22;
        page += "if(!hidden[";
        kit::put_uint(page, k);
        page += "]){ctx.globalAlpha=1;}else{ctx.globalAlpha=0.28;}ctx.fillStyle=";
        put_quoted_js(page, colours[k]);
        page += ";ctx.beginPath();ctx.arc(";
        kit::put_int(page, w - 172);
        page += ',';
        kit::put_int(page, 50 + row);
        page += ",6,0,2*Math.PI);ctx.fill();ctx.globalAlpha=1;ctx.fillStyle='#374151';ctx.fillText(GN[";
        kit::put_uint(page, k);
        page += "]||'',";
        kit::put_int(page, w - 161);
        page += ',';
        kit::put_int(page, 55 + row);
        page += ");";
    }
    if (kmeans) {
        page += "ctx.globalAlpha=1;ctx.fillStyle='#6b7280';ctx.font='10px Arial';ctx.textAlign='left';ctx.fillText(";
        put_quoted_js(page, in.caption);
        page += ",pL+4,pT+pH-8);}draw();";
        page +=
            "cv.addEventListener('click',function(e){var r=cv.getBoundingClientRect(),mx=e.clientX-r.left,"
            "my=e.clientY-r.top;for(var gi=0;gi<";
        kit::put_uint(page, groups);
        page += ";gi++){var ly=44+gi*22;if(mx>=";
        kit::put_int(page, w - 178);
        page += "&&mx<=";
        kit::put_int(page, w - 28);
        page += "&&my>=ly&&my<=ly+18){hidden[gi]=!hidden[gi];draw();return;}}});";
        // Decoded once for hovering, with the group index beside each position. Hidden groups stay
        // in the list and are skipped at lookup, so a legend click needs no rebuild.
        page +=
            "var allPts=[];for(var gi=0;gi<GD.length;gi++){var a=b64(GD[gi]);"
            "for(var i=0;i<a.length;i+=2)allPts.push([gi,pL+a[i],pT+a[i+1]]);}";
    } else {
        page += "ctx.globalAlpha=1;}draw();";
        page +=
            "cv.addEventListener('click',function(e){var r=cv.getBoundingClientRect(),mx=e.clientX-r.left,"
            "my=e.clientY-r.top;var lx=";
        kit::put_int(page, w - 178);
        page += ",lt=44,ng=";
        kit::put_uint(page, groups);
        page +=
            ";for(var gi=0;gi<ng;gi++){var ly=lt+gi*22;if(mx>=lx&&mx<=lx+150&&my>=ly&&my<=ly+18){hidden[gi]=!hidden[gi];"
            "draw();return;}}});";
        page +=
            "var allPts=[];for(var gi=0;gi<GD.length;gi++){if(!GD[gi])continue;var a=b64(GD[gi]);"
            "for(var i=0;i<a.length;i+=2)allPts.push([gi,pL+a[i],pT+a[i+1]]);}";
    }
    const std::string_view name_var = kmeans ? "gn" : "gname";
    // Scans all kept points by squared distance, so 400 means a reach of 20 pixels, and the first
    // of equally near points wins. The values shown are computed back from the pixel: with pW =
    // 600 and rX = 300 they move in steps of 0.5.
    page +=
        "cv.addEventListener('mousemove',function(e){var r=cv.getBoundingClientRect(),mx=e.clientX-r.left,"
        "my=e.clientY-r.top;if(mx<pL||mx>pL+pW||my<pT||my>pT+pH){tip.style.opacity=0;return;}var best=null,bd=1e9;"
        "for(var i=0;i<allPts.length;i++){var p=allPts[i];if(hidden[p[0]])continue;var dx=p[1]-mx,dy=p[2]-my,"
        "d=dx*dx+dy*dy;if(d<bd){bd=d;best=p;}}if(!best||bd>400){tip.style.opacity=0;return;}"
        "var xv=(best[1]-pL)/pW*rX+minX,yv=(1-(best[2]-pT)/pH)*rY+minY;var ";
    page += name_var;
    page += "=GN[best[0]]?'<br><span style=\"color:#94a3b8\">'+GN[best[0]]+'</span>':'';"
            "tip.innerHTML='<b>x:</b> '+xv.toFixed(2)+'&nbsp;&nbsp;<b>y:</b> '+yv.toFixed(2)+";
    page += name_var;
    // The tip sits right of and above the point, moves to the left when 160 pixels would pass the
    // canvas edge, and drops below the point near the top.
    page +=
        ";var tx=best[1]+12,ty=best[2]-28;if(tx+160>W)tx=best[1]-170;if(ty<0)ty=best[2]+8;tip.style.left=tx+'px';"
        "tip.style.top=ty+'px';tip.style.opacity=1;});"
        "cv.addEventListener('mouseleave',function(){tip.style.opacity=0;});})();</script>";
    hover::html_suffix(page, id, "[]");
    return page;
}

}  // namespace tarn::canvas_points
