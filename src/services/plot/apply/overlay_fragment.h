// The fragment of an analytic overlay: its configuration assigned to the
// feature's page global, then its fixed page script, inserted before the first
// `</body>` of the page and of every embedded chart page.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page_edit.h"

namespace tarn::apply {

// "<script>" + prelude + "window.__tw_<feature>__=" + config + ";" + script +
// "</script></body>", inserted in place of the first `</body>`.
inline std::string insert_overlay(std::string page, std::string_view prelude, std::string_view feature,
                                  std::string_view config, std::string_view script) {
    std::string fragment;
    fragment.reserve(prelude.size() + feature.size() + config.size() + script.size() + 48);
    fragment += "<script>";
    fragment += prelude;
    fragment += "window.__tw_";
    fragment += feature;
    fragment += "__=";
    fragment += config;
    fragment += ';';
    fragment += script;
    fragment += "</script></body>";
    return hover::inject_before_body(std::move(page), fragment);
}

}  // namespace tarn::apply
