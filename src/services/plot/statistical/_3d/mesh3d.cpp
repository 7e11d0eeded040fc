/*
 * Builds triangle meshes and renders them as mode 17 pages. Surface and wireframe requests become
 * a height grid, then a mesh, while a mesh request supplies its own vertices and triangles. Each
 * route ends in render_mesh3d_html, which writes the index list and the wire flag as script beside
 * the coordinates. merge_meshes serves charts that assemble one mesh from several shapes.
 */
#include "services/plot/statistical/_3d/mesh3d.h"

#include <algorithm>

#include "services/plot/seaborn/_3d/frame.h"
#include "services/plot/statistical/common/number_list.h"
#include "services/plot/statistical/common/page_reserve.h"

namespace tarn::_3d {
namespace {

// Filled and wire pages share this mode; the WIRE variable in the script tells them apart.
constexpr std::uint8_t MESH_MODE = 17;

html::Page grid_page(chart_input::Request& read, bool wire) {
    const chart_input::ChartRequest& request = read.records();
    const HeightGrid grid = grid_from_args(request.args);
    return render_mesh3d_html(grid_to_mesh(grid.xs, grid.ys, grid.rows), wire, request);
}

std::vector<double> positions(std::size_t n) {
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(i);
    return out;
}

}  // namespace

// Counts first, then fills. The raw pointers stay valid because no list is resized after they are
// taken, and the writes fit because both passes walk the same pieces.
MeshArrays merge_meshes(std::vector<MeshPiece> pieces) {
    MeshArrays mesh;
    std::size_t vertices = 0, triangles = 0;
    for (const MeshPiece& piece : pieces) {
        vertices += piece.vertices.size();
        triangles += piece.triangles.size();
    }
    // Sized once and written through plain pointers: a tube mesh has tens of
    // thousands of vertices and hundreds of thousands of indices.
    mesh.x.resize(vertices);
    mesh.y.resize(vertices);
    mesh.z.resize(vertices);
    mesh.indices.resize(3 * triangles);
    double* x = mesh.x.data();
    double* y = mesh.y.data();
    double* z = mesh.z.data();
    std::int64_t* index = mesh.indices.data();
    // Number of vertices already written. With pieces of 4 and 3 vertices, triangle (0, 1, 2) of
    // the second becomes (4, 5, 6).
    std::uint64_t offset = 0;
    for (const MeshPiece& piece : pieces) {
        for (const auto& vertex : piece.vertices) {
            *x++ = vertex[0];
            *y++ = vertex[1];
            *z++ = vertex[2];
        }
        for (const auto& triangle : piece.triangles) {
            for (std::uint64_t corner : triangle) *index++ = static_cast<std::int64_t>(corner + offset);
        }
        // Advanced only after the piece's triangles are written, since they count from its own
        // first vertex.
        offset += piece.vertices.size();
    }
    return mesh;
}

HeightGrid grid_from_args(const chart_input::ChartArgs& args) {
    HeightGrid grid;
    if (args.matrix) grid.rows = *args.matrix;
    // A list that is present but empty counts as absent, for `x` and `y` alike.
    if (args.x && !args.x->empty()) {
        grid.xs = *args.x;
    } else if (!grid.rows.empty()) {
        // The first row sets the width, so grid_to_mesh later cuts longer rows to it. Without rows
        // there is no first row to read, and `xs` stays empty.
        grid.xs = positions(grid.rows.front().size());
    }
    grid.ys = args.y && !args.y->empty() ? *args.y : positions(grid.rows.size());
    return grid;
}

// Rows may differ in length. With 3 columns and rows of 3, 2 and 3 heights, the rows start at
// vertices 0, 3 and 5, and each pair of neighbouring rows shares 2 columns, hence one cell. The
// first cell has p = 0 and q = 3, giving triangles (0, 1, 3) and (1, 4, 3).
MeshArrays grid_to_mesh(const std::vector<double>& xs, const std::vector<double>& ys,
                        const std::vector<std::vector<double>>& rows) {
    const std::size_t columns = xs.size();
    const std::size_t used_rows = std::min(rows.size(), ys.size());
    MeshArrays mesh;
    // Where each row's vertices start, and how many it has: a full grid
    // numbers row r from r * columns; a short row numbers only what it holds.
    std::vector<std::size_t> start(used_rows), length(used_rows);
    std::size_t count = 0;
    for (std::size_t r = 0; r < used_rows; ++r) {
        start[r] = count;
        length[r] = std::min(rows[r].size(), columns);
        count += length[r];
    }
    mesh.x.resize(count);
    mesh.y.resize(count);
    mesh.z.resize(count);
    for (std::size_t r = 0; r < used_rows; ++r) {
        std::copy_n(xs.begin(), length[r], mesh.x.begin() + static_cast<std::ptrdiff_t>(start[r]));
        std::fill_n(mesh.y.begin() + static_cast<std::ptrdiff_t>(start[r]), length[r], ys[r]);
        std::copy_n(rows[r].begin(), length[r], mesh.z.begin() + static_cast<std::ptrdiff_t>(start[r]));
    }
    // A single row or column encloses no cell, so the mesh keeps its vertices but has no
    // triangles.
    if (columns < 2 || used_rows < 2) return mesh;
    // A cell is drawn when all four of its corners exist.
    std::size_t corners = 0;
    for (std::size_t r = 0; r + 1 < used_rows; ++r) {
        const std::size_t cells = std::min(length[r], length[r + 1]);
        // The test keeps the unsigned `cells - 1` from wrapping when one of the two rows is empty.
        corners += cells > 1 ? 6 * (cells - 1) : 0;
    }
    // This size must match the loop below exactly, as that loop writes through a plain pointer
    // with no bounds check; both take the shorter of the two rows.
    mesh.indices.resize(corners);
    std::int64_t* at = mesh.indices.data();
    for (std::size_t r = 0; r + 1 < used_rows; ++r) {
        const std::size_t cells = std::min(length[r], length[r + 1]);
        for (std::size_t k = 0; k + 1 < cells; ++k) {
            const auto p = static_cast<std::int64_t>(start[r] + k);
            const auto q = static_cast<std::int64_t>(start[r + 1] + k);
            // The two triangles share the edge from p + 1 to q and run the same way round, so
            // their normals fall on the same side of the surface.
            at[0] = p;
            at[1] = p + 1;
            at[2] = q;
            at[3] = p + 1;
            at[4] = q + 1;
            at[5] = q;
            at += 6;
        }
    }
    return mesh;
}

// Both variables are declared even when there are no triangles.
std::string mesh_script(const std::vector<std::int64_t>& indices, bool wire) {
    std::string script;
    script.reserve(common::page_reserve(indices.size(), 6, 32));
    script += "var TI=[";
    common::put_i32_list(script, indices);
    script += "];var WIRE=";
    script += wire ? "true" : "false";
    script += ';';
    return script;
}

// The indices travel in `extra` as script text because the frame's arrays carry only the vertices
// here; `values` and `labels` stay empty.
html::Page render_mesh3d_html(const MeshArrays& mesh, bool wire, const chart_input::ChartRequest& request) {
    Arrays3d arrays;
    arrays.x = mesh.x;
    arrays.y = mesh.y;
    arrays.z = mesh.z;
    arrays.extra = mesh_script(mesh.indices, wire);
    return render_frame(MESH_MODE, request, arrays, Defaults3d{});
}

html::Page build_mesh3d_chart(chart_input::Request& read) {
    const chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    MeshArrays mesh;
    if (args.x) mesh.x = *args.x;
    if (args.y) mesh.y = *args.y;
    if (args.z) mesh.z = *args.z;
    // A vertex needs all three coordinates: lists of 5, 4 and 6 give 4 vertices, so indices 0 to 3
    // are accepted. The count is signed so that it compares directly with signed indices.
    const auto vertices = static_cast<std::int64_t>(std::min({mesh.x.size(), mesh.y.size(), mesh.z.size()}));
    // Unless all three index lists are present, the page gets the vertices without triangles.
    if (args.mesh_i && args.mesh_j && args.mesh_k) {
        const std::size_t triangles = std::min({args.mesh_i->size(), args.mesh_j->size(), args.mesh_k->size()});
        mesh.indices.reserve(3 * triangles);
        for (std::size_t t = 0; t < triangles; ++t) {
            const std::int64_t corners[] = {(*args.mesh_i)[t], (*args.mesh_j)[t], (*args.mesh_k)[t]};
            // A triangle naming a vertex the page does not hold is left out
            // before the indices are narrowed to the page's 32 bits.
            if (std::any_of(std::begin(corners), std::end(corners),
                            [&](std::int64_t c) { return c < 0 || c >= vertices; }))
                continue;
            mesh.indices.insert(mesh.indices.end(), std::begin(corners), std::end(corners));
        }
    }
    return render_mesh3d_html(mesh, false, request);
}

html::Page build_surface3d_chart(chart_input::Request& request) { return grid_page(request, false); }

html::Page build_wireframe3d_chart(chart_input::Request& request) { return grid_page(request, true); }

}  // namespace tarn::_3d
