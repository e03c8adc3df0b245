#pragma once
// DESIGN model/records/: the shared record types, one header per family (statements,
// declarations, functions, classes, ...), each with its field table (field_table.h) that
// the layouts bind to. The parser fills them, the writer writes them, the loader reads them.
//
// Every shared record of the system, with its field table.
#include "model/records/classes.h"
#include "model/records/comments.h"
#include "model/records/conditions.h"
#include "model/records/declarations.h"
#include "model/records/exceptions.h"
#include "model/records/field_table.h"
#include "model/records/functions.h"
#include "model/records/includes.h"
#include "model/records/macros.h"
#include "model/records/scopes.h"
#include "model/records/statements.h"
#include "model/records/variable_uses.h"
#include "model/records/violations.h"
