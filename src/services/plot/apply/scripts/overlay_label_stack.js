// The label stack shared by every stacking label script of a page: the height
// already taken above each mark, keyed by the mark's data-idx text. A claim
// returns the height taken so far and adds its own.
if(!window.__twStackTop)window.__twStackTop={};
if(!window.__twStackClaim)window.__twStackClaim=function(i,h){var t=window.__twStackTop,p=t[i]||0;t[i]=p+h;return p;};
