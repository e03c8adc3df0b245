#pragma once
// Every intermediate record's layout, declared once: the writer (parser/writer) formats
// records from them and the loader (model/loader) reads records through them.
#include "model/auxformat/layouts/entity_layouts.h"
#include "model/auxformat/layouts/line_layouts.h"
#include "model/auxformat/layouts/qk_declaration_layouts.h"
#include "model/auxformat/layouts/qk_statement_layouts.h"
