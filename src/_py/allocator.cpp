// The library's own operator new and delete go through mimalloc. The version
// script keeps these definitions inside the module, so the interpreter and
// other extensions keep their allocator.
#include <mimalloc-new-delete.h>
