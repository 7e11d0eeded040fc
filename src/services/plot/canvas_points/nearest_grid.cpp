#include "services/plot/canvas_points/nearest_grid.h"

namespace tarn::canvas_points {

void nearest_grid_js(std::string& page, std::string_view x, std::string_view y, std::string_view x_off,
                     std::string_view y_off, std::string_view skip, std::string_view prelude) {
    // About two points per cell, at most 1024 x 1024 cells.
    page +=
        "var GC=Math.min(1024,Math.max(1,Math.ceil(Math.sqrt((N)/2)))),GcW=(pW)/GC,GcH=(pH)/GC,"
        "GH=null,GS=null,GDIRTY=1;";

    // A counting sort of the point indices by cell: indices stay ascending
    // within a cell, so ties between equally near points resolve the same way
    // on every build.
    page += "function buildGrid(){";
    page += prelude;
    page += "var n=N;var cnt=new Int32Array(GC*GC+1);function cellOf(i){var px=(";
    page += x;
    page += ")-(";
    page += x_off;
    page += "),py=(";
    page += y;
    page += ")-(";
    page += y_off;
    page +=
        ");var gx=px/GcW|0;if(gx<0)gx=0;if(gx>=GC)gx=GC-1;var gy=py/GcH|0;if(gy<0)gy=0;"
        "if(gy>=GC)gy=GC-1;return gy*GC+gx;}"
        "for(var i=0;i<n;i++)cnt[cellOf(i)+1]++;"
        "for(var c=0;c<GC*GC;c++)cnt[c+1]+=cnt[c];var pos=cnt.slice(),idx=new Int32Array(n);"
        "for(var i=0;i<n;i++){var c=cellOf(i);idx[pos[c]++]=i;}GH=cnt;GS=idx;GDIRTY=0;}";

    page += "function nearest(qx,qy){var n=N;if(n<=0)return -1;if(!GS||GDIRTY)buildGrid();var lx=qx-(";
    page += x_off;
    page += "),ly=qy-(";
    page += y_off;
    page +=
        ");var gx=lx/GcW|0;if(gx<0)gx=0;if(gx>=GC)gx=GC-1;var gy=ly/GcH|0;if(gy<0)gy=0;"
        "if(gy>=GC)gy=GC-1;var bd=1e18,bi=-1;";

    // Rings of cells around the query's cell; stop once the ring covers the
    // grid, or once no unscanned cell can hold a nearer point than the best.
    page +=
        "for(var ring=0;ring<=GC;ring++){var x0=gx-ring;if(x0<0)x0=0;var x1=gx+ring;"
        "if(x1>=GC)x1=GC-1;var y0=gy-ring;if(y0<0)y0=0;var y1=gy+ring;if(y1>=GC)y1=GC-1;"
        "for(var ny=y0;ny<=y1;ny++)for(var nx=x0;nx<=x1;nx++){var c=ny*GC+nx,s=GH[c],e=GH[c+1];"
        "for(var k=s;k<e;k++){var i=GS[k];";
    if (!skip.empty()) {
        page += "if(";
        page += skip;
        page += ")continue;";
    }
    page += "var dx=(";
    page += x;
    page += ")-qx,dy=(";
    page += y;
    page +=
        ")-qy,d=dx*dx+dy*dy;if(d<bd){bd=d;bi=i;}}}"
        "if(x0===0&&y0===0&&x1===GC-1&&y1===GC-1)break;"
        "if(bi>=0){var eL=x0>0?lx-x0*GcW:1e18,eR=x1<GC-1?(x1+1)*GcW-lx:1e18,"
        "eT=y0>0?ly-y0*GcH:1e18,eB=y1<GC-1?(y1+1)*GcH-ly:1e18;"
        "var em=Math.min(eL,eR,eT,eB);if(em*em>=bd)break;}}";
    page += "return bi;}";
}

}  // namespace tarn::canvas_points
