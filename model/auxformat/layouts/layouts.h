#pragma once
// DESIGN model/auxformat/layouts/: a record's layout, declared once for the writer and the
// loader: qk_statement_layouts.h and qk_declaration_layouts.h (.qk, .for),
// entity_layouts.h (.fun, .var, .vus, ...), line_layouts.h (line files, .fnm, .vio, .sys);
// all_layouts.cpp lists them by file.
//
// Every intermediate record's layout, declared once: the writer (parser/writer) formats
// records from them and the loader (model/loader) reads records through them.
#include "model/auxformat/layouts/entity_layouts.h"
#include "model/auxformat/layouts/line_layouts.h"
#include "model/auxformat/layouts/qk_declaration_layouts.h"
#include "model/auxformat/layouts/qk_statement_layouts.h"

#include <span>
#include <string_view>

namespace model::auxformat::layouts {

// One declared layout, without its record type: for tests and tools that walk them all.
struct LayoutEntry {
    std::string_view file;  // the file suffix
    std::string_view code;  // the record code of typed files; empty elsewhere
    std::span<const FieldSpec> fields;
    TextReading textReading;
};

// Every layout declared above, by file.
std::span<const LayoutEntry> AllLayouts();

}  // namespace model::auxformat::layouts
