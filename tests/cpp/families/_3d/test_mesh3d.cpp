// Triangle meshes: merging shapes, height grids as triangles, the index script.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "services/plot/statistical/_3d/mesh3d.h"

namespace _3d = tarn::_3d;
using Indices = std::vector<std::int64_t>;

namespace {

TEST(Mesh3d, MergeMovesEachPiecesIndicesPastTheVerticesBefore) {
    _3d::MeshPiece a{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}};
    _3d::MeshPiece b{{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {{0, 2, 1}}};
    const _3d::MeshArrays mesh = _3d::merge_meshes({a, _3d::MeshPiece{}, b});
    EXPECT_EQ(mesh.indices, (Indices{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(mesh.z, (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(_3d::merge_meshes({}).x.empty());
}

TEST(Mesh3d, GridsAsTriangles) {
    struct Case {
        std::vector<double> xs, ys;
        std::vector<std::vector<double>> rows;
        std::size_t vertices;
        Indices indices;
    };
    const Case cases[] = {
        {{0, 1, 2}, {0, 1}, {{1, 2, 3}, {4, 5, 6}}, 6, {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}},
        {{0, 1, 2}, {0}, {{1, 2, 3}}, 3, {}},
        {{0}, {0, 1}, {{1}, {2}}, 2, {}},
        // Rows beyond the y values and heights beyond the x values are ignored.
        {{0, 1}, {0, 1}, {{1, 2, 9}, {3, 4}, {5, 6}}, 4, {0, 1, 2, 1, 3, 2}},
        // A short row numbers only the heights it holds; cells missing a
        // corner are left out, and no index passes the last vertex.
        {{0, 1, 2}, {0, 1, 2}, {{1, 2, 3}, {4, 5}, {6, 7, 8}}, 8, {0, 1, 3, 1, 4, 3, 3, 4, 5, 4, 6, 5}},
        {{0, 1, 2}, {0, 1}, {{1, 2, 3}, {}}, 3, {}},
    };
    for (const Case& c : cases) {
        const _3d::MeshArrays mesh = _3d::grid_to_mesh(c.xs, c.ys, c.rows);
        EXPECT_EQ(mesh.x.size(), c.vertices);
        EXPECT_EQ(mesh.indices, c.indices);
        for (std::int64_t i : mesh.indices) EXPECT_LT(i, static_cast<std::int64_t>(mesh.x.size()));
    }
}

TEST(Mesh3d, IndexScript) {
    EXPECT_EQ(_3d::mesh_script({}, false), "var TI=[];var WIRE=false;");
    EXPECT_EQ(_3d::mesh_script({0, 12, 3}, true), "var TI=[0,12,3];var WIRE=true;");
}

}  // namespace
