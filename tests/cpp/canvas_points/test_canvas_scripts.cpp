// The script texts the canvas pages share: the hover grid and the live hooks.
// Their behaviour is tested in the browser; here, what the writers put in.
#include <gtest/gtest.h>

#include <string>

#include "services/plot/canvas_points/live_hooks.h"
#include "services/plot/canvas_points/nearest_grid.h"
#include "services/plot/canvas_points/pack.h"

namespace cp = tarn::canvas_points;

namespace {

// With the skip test and the prelude empty, the script holds only the grid setup, cellOf and
// nearest. The expressions are pasted in brackets, so a caller can pass a sum without changing the
// arithmetic around it.
TEST(NearestGrid, WritesTheGivenExpressions) {
    std::string page;
    cp::nearest_grid_js(page, "PX(i)", "PY(i)", "OX", "OY", "", "");
    // rfind with position 0 can match only at the start, so 0 means the page begins with this
    // text.
    EXPECT_EQ(page.rfind("var GC=Math.min(1024,Math.max(1,Math.ceil(Math.sqrt((N)/2)))),GcW=(pW)/GC,GcH=(pH)/GC,"
                         "GH=null,GS=null,GDIRTY=1;function buildGrid(){var n=N;",
                         0),
              0u);
    EXPECT_NE(page.find("function cellOf(i){var px=(PX(i))-(OX),py=(PY(i))-(OY);"), std::string::npos);
    EXPECT_NE(page.find("function nearest(qx,qy){var n=N;if(n<=0)return -1;if(!GS||GDIRTY)buildGrid();"
                        "var lx=qx-(OX),ly=qy-(OY);"),
              std::string::npos);
    EXPECT_NE(page.find("{var i=GS[k];var dx=(PX(i))-qx,dy=(PY(i))-qy,d=dx*dx+dy*dy;if(d<bd){bd=d;bi=i;}}}"),
              std::string::npos);
    EXPECT_EQ(page.find("continue;"), std::string::npos);  // no skip test
    EXPECT_TRUE(page.ends_with("if(em*em>=bd)break;}}return bi;}"));
}

TEST(NearestGrid, SkipAndPreludeGoWhereTheyAct) {
    std::string page;
    cp::nearest_grid_js(page, "X[i]", "Y[i]", "0", "0", "hide[i]", "refresh();");
    EXPECT_NE(page.find("function buildGrid(){refresh();var n=N;"), std::string::npos);
    // The skip test stands before the distance is worked out, so a hidden point can never become
    // the nearest one.
    EXPECT_NE(page.find("var i=GS[k];if(hide[i])continue;var dx=(X[i])-qx"), std::string::npos);
}

TEST(LiveHooks, PointHooksNamedWithThePageId) {
    std::string page;
    cp::push_delta_patch_js(page, 7, "PTS");
    // Each index covers two slots of the target: index 3 writes slots 6 and 7. GDIRTY=1 is needed
    // because nearest rebuilds its grid only when that flag is set or no grid exists.
    EXPECT_EQ(page, std::string(cp::B64_U32_DECODER) +
                        "window['tw_apply_7']=function(idx,pts){var tgt=PTS;for(var i=0;i<idx.length;i++)"
                        "{tgt[idx[i]*2]=pts[i*2];tgt[idx[i]*2+1]=pts[i*2+1];}GDIRTY=1;draw();};"
                        "window['tw_push_7']=function(idxB64,ptsB64){window['tw_apply_7'](b64u32(idxB64),"
                        "b64(ptsB64));};");
}

TEST(LiveHooks, RecolouringHook) {
    std::string page;
    // The largest unsigned 64-bit id must be printed in full; through a signed type it would
    // become -1.
    cp::push_color_patch_js(page, 18446744073709551615u);
    EXPECT_TRUE(
        page.starts_with("window['tw_apply_18446744073709551615']=function(idx,vals){var cells=CELLS,"
                         "lr=49,lg=54,lb=149,hr=165,hg=0,hb=38,sm=1000;"));
    EXPECT_TRUE(page.ends_with("if(!el)continue;el.setAttribute('fill',colHex(vals[i]/sm));}};"));
}

}  // namespace
