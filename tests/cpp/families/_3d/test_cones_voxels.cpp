// Cone fields and voxels: the shape of one cone and one cube, their order in
// the merged mesh, and the pages of the two builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/html/page.h"
#include "services/plot/statistical/_3d/cone3d.h"
#include "services/plot/statistical/_3d/shape_field.h"
#include "services/plot/statistical/_3d/voxels3d.h"

namespace _3d = tarn::_3d;
using Vec = std::array<double, 3>;
using Triangle = std::array<std::uint64_t, 3>;

namespace {

// The tests build single cones and cubes with `cone_piece` and `voxel_piece` and compare corners
// and triangles with known coordinates, then request whole pages and read the merged lists back
// out of the script text. The piece tests fix the corner numbering that the page tests rely on: 14
// corners and 24 triangles to a cone, 8 and 12 to a cube, with each later shape's indices moved
// past the corners before it. The last tests cover requests that give an empty page and the limit
// on how many shapes are drawn.
void expect_near(const Vec& got, const Vec& want, const std::string& what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << what << " coordinate " << k;
}

// The text after the first `from` up to the next `to`, both left out. A page without `from` gives
// "". Without a later `to` the result runs to the page's end, because `npos - begin` is more than
// what is left and `substr` stops there.
std::string between(const std::string& page, std::string_view from, std::string_view to) {
    const std::size_t at = page.find(from);
    if (at == std::string::npos) return "";
    const std::size_t begin = at + from.size();
    return page.substr(begin, page.find(to, begin) - begin);
}

struct ConeCase {
    Vec vec;
    // Both the argument for `cone_piece` and the distance expected between the base centre and
    // every ring point.
    double radius;
    // The ring has 12 points, vertices 2 to 13, so three steps of 30 degrees make the quarter turn
    // and ring point 3 is vertex 5.
    Vec tip, ring0, ring3;  // ring point 3 stands a quarter turn on
};

TEST(Cones, TipBaseAndRing) {
    const ConeCase cases[] = {
        // Along z: the reference axis is x, the ring starts at -y.
        {{0, 0, 1}, 0.35, {0, 0, 1}, {0, -0.35, 0}, {0.35, 0, 0}},
        // Along x: the reference axis is z, the ring starts at +y.
        {{1, 0, 0}, 0.35, {1, 0, 0}, {0, 0.35, 0}, {0, 0, 0.35}},
        // A long vector does not widen the base.
        {{0, 0, -4}, 0.35, {0, 0, -4}, {0, 0.35, 0}, {0.35, 0, 0}},
        // A zero vector collapses the cone onto its point.
        {{0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const ConeCase& c : cases) {
        const _3d::MeshPiece cone = _3d::cone_piece({0, 0, 0}, c.vec, c.radius);
        // The size checks are ASSERTs because the lines below index up to vertex 13, which a
        // shorter mesh would not have.
        ASSERT_EQ(cone.vertices.size(), 14u);
        ASSERT_EQ(cone.triangles.size(), 24u);
        // The y component is 0 in all the cases, so x and z are enough to tell them apart.
        const std::string what = "vector " + std::to_string(c.vec[0]) + "," + std::to_string(c.vec[2]);
        expect_near(cone.vertices[0], c.tip, what + " tip");
        expect_near(cone.vertices[1], {0, 0, 0}, what + " base");
        expect_near(cone.vertices[2], c.ring0, what + " ring 0");
        expect_near(cone.vertices[5], c.ring3, what + " ring 3");
        for (std::size_t k = 2; k < 14; ++k) {
            const Vec& p = cone.vertices[k];
            // The base centre is the origin here, so a point's distance from the origin is its
            // ring radius. The vector of length 4 must still give 0.35.
            EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), c.radius, 1e-12) << what;
        }
    }
}

// Triangles come in pairs per ring step k: side {0, 2+k, 3+k}, then base {1, 3+k, 2+k}. At k = 11
// the next point wraps from 14 to 2, giving {0, 13, 2} and {1, 2, 13}. The base runs the other way
// round so that its normal points away from the tip.
TEST(Cones, SideAndBaseTrianglesInTurn) {
    const _3d::MeshPiece cone = _3d::cone_piece({1, 2, 3}, {0, 0, 1}, 0.35);
    EXPECT_EQ(cone.triangles[0], (Triangle{0, 2, 3}));
    EXPECT_EQ(cone.triangles[1], (Triangle{1, 3, 2}));
    EXPECT_EQ(cone.triangles[2], (Triangle{0, 3, 4}));
    EXPECT_EQ(cone.triangles[22], (Triangle{0, 13, 2}));
    EXPECT_EQ(cone.triangles[23], (Triangle{1, 2, 13}));
    expect_near(cone.vertices[0], {1, 2, 4}, "tip");
}

TEST(Voxels, CornersAndFaces) {
    // The second argument is half the edge: 2 - 0.4 = 1.6 and 2 + 0.4 = 2.4. Corners 0 to 3 go
    // round the lower z face and 4 to 7 repeat them at the upper one.
    const _3d::MeshPiece cube = _3d::voxel_piece({2, 0, 0}, 0.4);
    ASSERT_EQ(cube.vertices.size(), 8u);
    expect_near(cube.vertices[0], {1.6, -0.4, -0.4}, "corner 0");
    expect_near(cube.vertices[2], {2.4, 0.4, -0.4}, "corner 2");
    expect_near(cube.vertices[7], {1.6, 0.4, 0.4}, "corner 7");
    const std::vector<Triangle> faces(cube.triangles.begin(), cube.triangles.end());
    // The comparison includes the order inside each triple, so a face that merely starts at
    // another corner fails too.
    EXPECT_EQ(faces, (std::vector<Triangle>{{0, 2, 1},
                                            {0, 3, 2},
                                            {4, 5, 6},
                                            {4, 6, 7},
                                            {0, 4, 7},
                                            {0, 7, 3},
                                            {1, 2, 6},
                                            {1, 6, 5},
                                            {0, 1, 5},
                                            {0, 5, 4},
                                            {3, 7, 6},
                                            {3, 6, 2}}));
    // Every face's normal points outwards.
    for (const Triangle& t : faces) {
        const Vec& a = cube.vertices[t[0]];
        const Vec& b = cube.vertices[t[1]];
        const Vec& c = cube.vertices[t[2]];
        const Vec u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const Vec n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        // The sum of the three corners less three times the centre (2, 0, 0), hence the 6 on x
        // alone. For face {0, 2, 1} the normal is (0, 0, -0.64) and this is (0.4, -0.4, -1.2), so
        // their product is 0.768, above 0.
        const Vec out{a[0] + b[0] + c[0] - 6, a[1] + b[1] + c[1], a[2] + b[2] + c[2]};  // from the centre
        EXPECT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0) << t[0] << t[1] << t[2];
    }
}

struct PageCase {
    const char* request;
    std::size_t vertices;
    // The trailing comma ends the last number, so "0,2,3," does not match a list that starts
    // 0,2,30.
    const char* first_indices;  // the start of TI
    std::size_t triangles;
};

TEST(ConesVoxels, Pages) {
    const PageCase cones[] = {
        {R"({"x":[0],"y":[0],"z":[0],"u":[0],"v":[0],"w":[1],"cone_size":1.0})", 14, "0,2,3,1,3,2,", 24},
        // Only as many cones as the shortest list; the second one's indices move by 14.
        {R"({"x":[0,1,2],"y":[0,1,2],"z":[0,1,2],"u":[1,1],"v":[0,0,0],"w":[0,0,0]})", 28, "0,2,3,", 48},
    };
    for (const PageCase& c : cones) {
        const std::string page = tarn::html::page_text(&_3d::build_cone_chart, c.request);
        const std::string ti = between(page, "var TI=[", "]");
        EXPECT_EQ(ti.rfind(c.first_indices, 0), 0u) << c.request;
        // A list of n numbers has n - 1 commas; one cone has 3 * 24 = 72 indices and two have 144.
        EXPECT_EQ(std::count(ti.begin(), ti.end(), ',') + 1, static_cast<long>(3 * c.triangles)) << c.request;
        const std::string zs = between(page, ",Z=[", "]");
        EXPECT_EQ(std::count(zs.begin(), zs.end(), ',') + 1, static_cast<long>(c.vertices)) << c.request;
        EXPECT_NE(page.find("var WIRE=false;"), std::string::npos);
        EXPECT_NE(page.find(",M=17,"), std::string::npos);
    }
    const std::string second = tarn::html::page_text(&_3d::build_cone_chart, cones[1].request);
    // The seam between the cones: the first one's closing pair, then 0,2,3 and 1,3,2 with 14
    // added.
    EXPECT_NE(second.find(",0,13,2,1,2,13,14,16,17,15,17,16,"), std::string::npos);

    const std::string cubes =
        tarn::html::page_text(&_3d::build_voxels_chart, R"({"x":[0,2],"y":[0,0],"z":[0,0],"voxel_size":0.8})");
    EXPECT_EQ(between(cubes, "var X=[", "]"),
              "-0.40,0.40,0.40,-0.40,-0.40,0.40,0.40,-0.40,1.60,2.40,2.40,1.60,1.60,2.40,2.40,1.60");
    // The same seam for cubes: the last face {3, 6, 2}, then {0, 2, 1} and {0, 3, 2} with 8 added.
    EXPECT_NE(cubes.find(",3,6,2,8,10,9,8,11,10,"), std::string::npos);
    // Without voxel_size the half edge is 0.4; voxel_size 2 makes it 1.
    EXPECT_EQ(between(tarn::html::page_text(&_3d::build_voxels_chart, R"({"x":[0],"y":[0],"z":[0]})"), "var X=[", "]"),
              "-0.40,0.40,0.40,-0.40,-0.40,0.40,0.40,-0.40");
    // Half of 2 either side of z = 5 gives 4 for the four lower corners and 6 for the upper ones.
    EXPECT_EQ(between(tarn::html::page_text(&_3d::build_voxels_chart, R"({"x":[0],"y":[0],"z":[5],"voxel_size":2})"),
                      ",Z=[", "]"),
              "4.00,4.00,4.00,4.00,6.00,6.00,6.00,6.00");
}

TEST(ConesVoxels, NoPointsNoPage) {
    // The third request has points but no u, v or w, so its shortest list is empty and no cone is
    // left to draw.
    for (const char* request : {"{}", "not json", R"({"x":[1],"y":[1],"z":[1]})", R"({"x":[],"y":[],"z":[]})"})
        EXPECT_EQ(tarn::html::page_text(&_3d::build_cone_chart, request), "") << request;
    for (const char* request : {"{}", R"({"x":[1],"y":[1]})"})
        EXPECT_EQ(tarn::html::page_text(&_3d::build_voxels_chart, request), "") << request;
}

// 153,391,689 cones of 14 corners make 2,147,483,646 vertices, just within the largest signed
// 32-bit number, 2,147,483,647; one more cone would pass it. The count at the limit comes back
// unchanged, and the one above it is cut with a note on stderr.
TEST(ConesVoxels, ShapesTheirIndicesCanNumber) {
    EXPECT_EQ(_3d::shapes_that_fit(1000, 14, "cone chart"), 1000u);
    EXPECT_EQ(_3d::shapes_that_fit(153'391'689, 14, "cone chart"), 153'391'689u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(_3d::shapes_that_fit(153'391'690, 14, "cone chart"), 153'391'689u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tarnwick: cone chart limited to its first 153391689 of 153391690 points\n");
}

}  // namespace
