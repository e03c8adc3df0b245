#pragma once
// A tree in prefix form, for tests and the probe: each node as (KIND TEXT LEFT RIGHT),
// KIND its ExpOpKind code, TEXT the leaf's text2 or the operator's text ("" when empty);
// a node without children has no LEFT and RIGHT, a missing child of the other kind of node
// prints as "_".
#include <string>

#include "core/expr/exp_node.h"

std::string ExpTreeToPrefix(const nodNew* node);
