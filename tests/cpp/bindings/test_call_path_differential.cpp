// The call path against the call path as it stood (tests/oracle/): every demo
// row of every installed family and a set of generated requests go through
// both, which must give the same pages byte for byte (both start from the same
// page counters). The previous path reads the request with its missing
// numbers written as 0, which the request reader now does itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/alias_registry.h"
#include "bindings/fn_registry.h"
#include "bindings/installs.h"
#include "kit/json.h"
#include "oracle/compare_paths.h"
#include "services/plot/chart_input/request_fields.h"
#include "services/plot/methods/table.h"

namespace {

using namespace tarn;

// Pages drawn so far, to show that the cases reach the builders, and the
// requests that drew none.
std::size_t drawn = 0;
std::string blank;

::testing::AssertionResult same_page(std::string_view name, std::string_view request) {
    std::string page;
    const std::string difference = oracle::path_difference(name, request, &page);
    drawn += !page.empty();
    if (page.empty()) blank.append(name).append(" ").append(request.substr(0, 200)).append("\n");
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << request.substr(0, 400) << "\n" << difference;
}

// A demo row's keyword arguments (`labels=["a","b"], values=[1,2]`: Python
// literals that are JSON but for their three words) as request members.
std::string members_of(std::string_view kwargs) {
    std::string out;
    std::size_t depth = 0;
    bool in_text = false, at_key = true;
    for (std::size_t i = 0; i < kwargs.size(); ++i) {
        const char c = kwargs[i];
        if (in_text) {
            out += c;
            if (c == '\\') out += kwargs[++i];
            else if (c == '"') in_text = false;
            continue;
        }
        if (at_key) {
            const std::size_t eq = kwargs.find('=', i);
            out += '"';
            out.append(kwargs, i, eq - i);
            out += "\":";
            i = eq;
            at_key = false;
            continue;
        }
        if (c == '"') in_text = true;
        if (c == '[' || c == '{' || c == '(') ++depth;
        if (c == ']' || c == '}' || c == ')') --depth;
        if (c == ',' && depth == 0) {
            out += ',';
            at_key = true;
            while (i + 1 < kwargs.size() && kwargs[i + 1] == ' ') ++i;
            continue;
        }
        if (kwargs.substr(i, 4) == "True") out += "true", i += 3;
        else if (kwargs.substr(i, 5) == "False") out += "false", i += 4;
        else if (kwargs.substr(i, 4) == "None") out += "null", i += 3;
        else out += c;
    }
    return out;
}

std::string target_of(std::string_view chart) { return alias_registry::resolve_call_target(chart); }

TEST(CallPathDifferential, EveryDemoRow) {
    std::size_t rows = 0;
    drawn = 0;
    for (const records::DemoRow& row : installs::installed().demos) {
        const std::string target = target_of(row.chart);
        if (fn_registry::find(target) == nullptr) continue;
        // The variant and a title unless the row gives its own, as the demo
        // catalogue draws it.
        std::string request = "{" + members_of(row.kwargs);
        if (request.find("\"variant\":") == std::string::npos) request += ",\"variant\":" + json::quote(row.variant);
        if (request.find("\"title\":") == std::string::npos)
            request += ",\"title\":" + json::quote(std::string(row.chart) + " demo: " + std::string(row.variant));
        request += '}';
        // Rows written in Python forms this converter does not know (tuples,
        // quotes of one kind) are drawn by the demo catalogue's own tests.
        if (!json::parse(request)) continue;
        EXPECT_TRUE(same_page(target, request));
        ++rows;
    }
    EXPECT_GT(rows, 100u);
    EXPECT_EQ(drawn, rows) << blank;
}

// ---- generated requests ------------------------------------------------------------

// Every function-table row with a chart builder.
// The chart rows whose builder has a frozen form. Builders written after the
// path changed are compared on their demo rows only: on hostile data the
// frozen path would hand them requests read as the old reader read them.
std::vector<std::string> chart_rows() {
    std::vector<std::string> out;
    for (const records::FnEntry* e : fn_registry::entries())
        if (e->kind == records::FnKind::Chart && oracle::path::has_frozen_form(e->name)) out.emplace_back(e->name);
    return out;
}

// Numbers of every kind the data of a request holds.
std::string numbers(std::size_t n, std::size_t salt) {
    constexpr const char* SPECIAL[] = {"NaN", "Infinity", "-Infinity", "null", "1e300", "-1e300", "-0", "-42.5", "0"};
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ',';
        const std::size_t k = (i * 7 + salt) % 23;
        if (k < std::size(SPECIAL) && n > 1) out += SPECIAL[k];
        else out += std::to_string(static_cast<double>((i * 37 + salt * 11) % 101) - 30.0);
    }
    return out + "]";
}

std::string texts(std::size_t n) {
    constexpr const char* SAMPLE[] = {"a<b>", "é€𝄞", "x&y", "q\\\"uote", "</script>", "plain", "tab\\t"};
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ',';
        out += '"';
        out += SAMPLE[i % std::size(SAMPLE)];
        out += std::to_string(i);
        out += '"';
    }
    return out + "]";
}

// A request of `n` items in every data shape the families read.
std::string data_of(std::size_t n, std::size_t salt) {
    std::string rows = "[";
    for (std::size_t r = 0; r < std::min<std::size_t>(n, 4); ++r) rows += (r ? "," : "") + numbers(n, salt + r);
    rows += "]";
    return "\"labels\":" + texts(n) + ",\"values\":" + numbers(n, salt) + ",\"x\":" + numbers(n, salt + 1) +
           ",\"y\":" + numbers(n, salt + 2) + ",\"z\":" + numbers(n, salt + 3) + ",\"series\":" + rows +
           ",\"matrix\":" + rows + ",\"categories\":" + texts(n) + ",\"x_labels\":" + texts(n);
}

TEST(CallPathDifferential, GeneratedRequestsOfEverySize) {
    for (const std::string& row : chart_rows()) {
        for (std::size_t n : {0, 1, 10}) {
            for (std::size_t salt : {0, 5}) {
                const std::string request = "{\"title\":\"T<i>é\"," + data_of(n, salt) + "}";
                EXPECT_TRUE(same_page(row, request));
            }
        }
    }
}

TEST(CallPathDifferential, LargeRequests) {
    for (const char* row : {"build_bar", "build_histogram", "build_line", "build_scatter_chart", "build_boxplot"}) {
        const std::string request = "{\"title\":\"Big\"," + data_of(10000, 3) + ",\"hline_value\":2}";
        EXPECT_TRUE(same_page(row, request));
    }
}

// A value of the option's kind, taken from its name where that says more.
std::string sample_of(const chart_input::FieldRule& rule) {
    const std::string_view key = rule.key;
    if (rule.numbers) return "[1,2.5,-3]";
    if (rule.number_rows) return "[[1,2],[3,4]]";
    if (rule.texts) return "[\"a\",\"b<i>\"]";
    if (key == "annotations")
        return R"([{"kind":"hline","y":0.5,"frac":true,"text":"t"},{"kind":"text","x":1,"y":2,"text":"<b>"}])";
    if (key == "hover_json") return R"("[{\"title\":\"one\",\"kv\":[[\"k\",\"v\"]]}]")";
    if (key.find("color") != std::string_view::npos || key == "background" || key == "bg_color") return "\"#e11d48\"";
    if (key.find("position") != std::string_view::npos) return "\"top\"";
    if (key == "orientation") return "\"h\"";
    if (key == "theme") return "\"deluxe\"";
    // Everything else gets each of a few forms in turn; a form its field
    // refuses makes a request the reader refuses, which both paths answer alike.
    return "";
}

TEST(CallPathDifferential, EveryRequestOption) {
    const std::string base =
        "\"title\":\"Opt\",\"labels\":[\"a\",\"b\",\"c\"],\"values\":[3,1,2],\"x\":[1,2,3],"
        "\"y\":[3,1,2]";
    for (std::string_view key : chart_input::option_keys()) {
        const chart_input::FieldRule* rule = chart_input::find_field_rule(key);
        ASSERT_NE(rule, nullptr);
        std::vector<std::string> samples;
        if (const std::string s = sample_of(*rule); !s.empty()) samples.push_back(s);
        else samples = {"2", "0.5", "true", "\"top\""};
        for (const std::string& sample : samples) {
            const std::string request = "{" + base + ",\"" + std::string(key) + "\":" + sample + "}";
            for (const char* row : {"build_bar", "build_line", "build_scatter3d_chart"})
                EXPECT_TRUE(same_page(row, request));
        }
    }
}

TEST(CallPathDifferential, EveryChartMethodKey) {
    const std::string base =
        "\"title\":\"Keys\",\"labels\":[\"a\",\"b\",\"c\"],\"values\":[3,1,2],\"x\":[1,2,3],\"y\":[3,1,2],"
        "\"z\":[1,1,2],\"charts\":[\"<html><head></head><body><svg></svg></body></html>\"]";
    for (const records::MethodEntry& method : methods::method_entries()) {
        for (const char* value : {"true", "2", "\"top\"", "{\"color\":\"#123456\",\"value\":1}"}) {
            const std::string request = "{" + base + ",\"" + std::string(method.name) + "\":" + value + "}";
            // A plain page, a 3D page and a page of embedded frames.
            for (const char* row : {"build_bar", "build_scatter3d_chart", "build_grid"})
                EXPECT_TRUE(same_page(row, request)) << row;
        }
    }
    // Keys in byte order, a repeated key with its last value, title and labels
    // again after the builder, on a frame page and a 3D page too.
    for (const char* row : {"build_bar", "build_grid", "build_scatter3d_chart", "build_facet"}) {
        EXPECT_TRUE(same_page(row, R"({"title":"T","labels":["a"],"values":[1],"x":[1],"y":[2],"z":[3],)"
                                   R"("charts":["<html><head></head><body><svg></svg></body></html>"],)"
                                   R"("hline":1,"hline":2,"Zoom":true,"caption":"c","show_labels":"top"})"));
    }
}

TEST(CallPathDifferential, RequestsTheReaderRefuses) {
    for (const std::string& row : chart_rows()) {
        for (const char* request : {"", "[]", "{", R"({"title":5,"hline":2})", R"({"values":"x","hline":2})",
                                    R"({"labels":["a"],"values":[1,]})", R"({"values":[1,NaN],"zoom":true})",
                                    R"({"title":"a","title":"b"})", "{\"labels\":[\"\xff\"]}"}) {
            EXPECT_TRUE(same_page(row, request));
        }
    }
}

}  // namespace
