/*
 * Adds overlays whose detection work runs in the browser; the code here bounds the parameters and
 * assembles one script element per overlay. A small builder writes the configuration as a global
 * object and opens a function, and the insert helper adds the mark reading code, optional helpers
 * and the overlay's body before closing it. Builder and helper thus each hold half of the
 * function's brackets and must change together. The overlay kit then places the finished element
 * in the page.
 */
#include "services/plot/apply/overlay_detect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/overlay_kit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/change_points_js.inc"
#include "services/plot/apply/scripts/cluster_js.inc"
#include "services/plot/apply/scripts/mark_reading_js.inc"
#include "services/plot/apply/scripts/outliers_js.inc"
#include "services/plot/apply/scripts/pareto_marker_js.inc"
#include "services/plot/apply/scripts/series_points_js.inc"
#include "services/plot/apply/scripts/threshold_crossings_js.inc"
#include "services/plot/apply/scripts/turning_points_js.inc"

// A configuration object with quoted keys, written one member at a time.
class Config {
public:
    // The text starts with the open brace that `open` later looks for to recognise the first
    // member.
    explicit Config(std::string_view feature) {
        out_ = "window.__tw_";
        out_ += feature;
        out_ += "__={";
    }
    // The setters return a reference so that calls can be chained; members appear in call order.
    Config& num(std::string_view key, double v) {
        open(key);
        kit::put_num(out_, v);
        return *this;
    }
    Config& uint(std::string_view key, std::uint64_t v) {
        open(key);
        kit::put_uint(out_, v);
        return *this;
    }
    // The value is written as a script string, whereas keys are copied unescaped and so must be
    // plain names.
    Config& text(std::string_view key, std::string_view v) {
        open(key);
        kit::put_script_str(out_, v);
        return *this;
    }
    // Callable only on an rvalue, because it moves the text out and leaves the builder spent. For
    // the cluster overlay the result has the form
    // `window.__tw_cluster__={"eps":...,"m":5};(function(){`, with the function still open.
    std::string done() && {
        out_ += "};(function(){";
        return std::move(out_);
    }

private:
    // Only the first member directly follows the opening brace; every later one needs a comma
    // before it.
    void open(std::string_view key) {
        if (out_.back() != '{') out_ += ',';
        out_ += '"';
        out_ += key;
        out_ += "\":";
    }
    std::string out_;
};

// The overlay's script element, the overlay kit before it where the document
// holds none yet: a mark's text takes its ink from the kit.
template <class P>
P insert(P page, Config&& cfg, std::string_view body, std::string_view helpers = {}) {
    // The order matters: the configuration opens the function, the shared code and helpers come
    // before the body that uses them, and the last piece closes and runs the function. Being
    // inside it keeps their declarations out of the page's global scope.
    std::string script = "<script>";
    script += std::move(cfg).done();
    script += MARK_READING_JS;
    script += helpers;
    script += body;
    script += "})();</script>";
    return overlay::put(std::move(page), script);
}

// std::max(t, 0.1) returns its first argument when the comparison is false, so NaN would pass
// straight through without the test.
double at_least_tenth(double t) { return std::isnan(t) ? 0.1 : std::max(t, 0.1); }

}  // namespace

template <class P>
P apply_outliers_on(P page, std::string_view color, double threshold) {
    // The chained setters yield an lvalue reference, so std::move is needed to bind it to
    // `Config&&`. The temporary lives until the end of the full expression, which covers the whole
    // call.
    return insert(std::move(page), std::move(Config("outliers").num("t", at_least_tenth(threshold)).text("c", color)),
                  OUTLIERS_JS);
}

std::string apply_outliers(std::string page, std::string_view color, double threshold) {
    return apply_outliers_on(std::move(page), color, threshold);
}
html::Page apply_outliers(html::Page page, std::string_view color, double threshold) {
    return apply_outliers_on(std::move(page), color, threshold);
}

std::string apply_change_points(std::string page, std::string_view color, double threshold) {
    return insert(std::move(page),
                  std::move(Config("change_points").num("t", at_least_tenth(threshold)).text("c", color)),
                  CHANGE_POINTS_JS);
}

// The series helper is passed as the last argument but is written ahead of the body.
std::string apply_turning_points(std::string page, std::string_view peak_color, std::string_view trough_color) {
    return insert(std::move(page), std::move(Config("turning_points").text("pc", peak_color).text("tc", trough_color)),
                  TURNING_POINTS_JS, SERIES_POINTS_JS);
}

std::string apply_threshold_crossings(std::string page, std::string_view up_color, std::string_view down_color,
                                      double threshold) {
    // The threshold gets no floor, unlike the outlier one, so zero and negative levels pass
    // through.
    return insert(
        std::move(page),
        std::move(Config("threshold_crossings").num("t", threshold).text("up", up_color).text("dn", down_color)),
        THRESHOLD_CROSSINGS_JS, SERIES_POINTS_JS);
}

template <class P>
P apply_pareto_marker_on(P page, std::string_view color, double pct) {
    // NaN is set aside first, since std::max(1.0, NaN) returns 1 and would turn it into a valid
    // percentage. Otherwise 0 becomes 1 and 150 becomes 99.
    const double t = std::isnan(pct) ? pct : std::min(99.0, std::max(1.0, pct));
    return insert(std::move(page), std::move(Config("pareto_marker").num("t", t).text("c", color)), PARETO_MARKER_JS);
}

std::string apply_pareto_marker(std::string page, std::string_view color, double pct) {
    return apply_pareto_marker_on(std::move(page), color, pct);
}
html::Page apply_pareto_marker(html::Page page, std::string_view color, double pct) {
    return apply_pareto_marker_on(std::move(page), color, pct);
}

template <class P>
P apply_cluster_on(P page, std::uint64_t min_samples, double eps) {
    // The floor keeps the radius above zero; NaN needs its own test because std::max would return
    // it here.
    const double e = std::isnan(eps) ? 0.001 : std::max(eps, 0.001);
    // No colour is passed: the configuration holds just the radius and the minimum count, which is
    // raised from 0 to 1.
    return insert(std::move(page),
                  std::move(Config("cluster").num("eps", e).uint("m", std::max<std::uint64_t>(min_samples, 1))),
                  CLUSTER_JS);
}

std::string apply_cluster(std::string page, std::uint64_t min_samples, double eps) {
    return apply_cluster_on(std::move(page), min_samples, eps);
}
html::Page apply_cluster(html::Page page, std::uint64_t min_samples, double eps) {
    return apply_cluster_on(std::move(page), min_samples, eps);
}

}  // namespace tarn::apply
