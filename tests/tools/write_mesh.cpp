// Writes the mesh an isosurface or stream-tube request makes, every number in
// full (the page writes two decimals), for the tests that hold it against
// outside references:
//   write_mesh isosurface|streamtube < request.json > mesh.json
// The answer is {"x": [...], "y": [...], "z": [...], "indices": [...]}.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "kit/numfmt.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/_3d/isosurface.h"
#include "services/plot/statistical/_3d/streamtube.h"

namespace {

// Appends one member, such as "indices":[0,1,2], to out; an empty list gives []. The key is copied
// without escaping, so it must hold no quotes or backslashes, and the caller writes the commas
// between members.
template <class List>
void put_list(std::string& out, std::string_view key, const List& values) {
    out += '"';
    out += key;
    out += "\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        // Chosen at compile time from the element type, so coordinates go out as floats and
        // indices as integers, and the branch not taken is never instantiated.
        if constexpr (std::is_same_v<typename List::value_type, double>) {
            tarn::kit::put_json_float(out, values[i]);
        } else {
            tarn::kit::put_int(out, values[i]);
        }
    }
    out += ']';
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted; an extra one also ends in the usage text and exit code 2,
    // before stdin is read.
    const std::string_view kind = argc == 2 ? argv[1] : "";
    if (kind != "isosurface" && kind != "streamtube") {
        std::fputs("usage: write_mesh isosurface|streamtube < request.json\n", stderr);
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    auto [args, title, opts] = tarn::chart_input::parse_all(text);
    const std::vector<double> none;
    // A list absent from the request becomes an empty one. The lambda returns a copy, so args
    // stays unchanged.
    auto list = [&](const std::optional<std::vector<double>>& l) { return l ? *l : none; };
    tarn::_3d::MeshArrays mesh;
    if (kind == "isosurface") {
        mesh = tarn::_3d::extract_isosurface(list(args.x), list(args.y), list(args.z), list(args.field),
                                             opts.iso_level.value_or(0.0));
    } else {
        // The braces fill the fields by position, so the order x, y, z, u, v, w matters.
        tarn::_3d::FieldSamples samples{list(args.x), list(args.y), list(args.z),
                                        list(args.u), list(args.v), list(args.w)};
        mesh = tarn::_3d::streamtube_mesh(std::move(samples), opts.n_steps, opts.tube_radius);
    }
    std::string out = "{";
    put_list(out, "x", mesh.x);
    out += ',';
    put_list(out, "y", mesh.y);
    out += ',';
    put_list(out, "z", mesh.z);
    out += ',';
    put_list(out, "indices", mesh.indices);
    out += "}\n";
    // Written in one go after the mesh is complete, so an exception earlier leaves no partial JSON
    // on stdout.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
