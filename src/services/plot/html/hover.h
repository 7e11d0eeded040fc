// Everything of the page shell module in one include: the shell, the hover
// data and the page-editing primitives.
#pragma once

#include "services/plot/html/hover_json.h"
#include "services/plot/html/hover_slot.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"
