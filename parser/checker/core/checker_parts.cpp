// The parts of the rule checker built over one context and registered in it.
#include "parser/checker/core/checker_parts.h"

// Builds every part over the same context, then registers their addresses in it. Registration
// starts only after the last part is constructed, so no part's constructor can count on reaching
// another through the context. The addresses point into this object and hold only while it lives.
CheckerParts::CheckerParts(CheckerContext& context)
    : declarations(context),
      functionHeads(context),
      variableDeclarators(context),
      typeNames(context),
      expressions(context),
      calls(context),
      variableUses(context),
      memberTypes(context),
      statements(context),
      namespaces(context),
      refLines(context) {
    context.declarations = &declarations;
    context.functionHeads = &functionHeads;
    context.variableDeclarators = &variableDeclarators;
    context.typeNames = &typeNames;
    context.expressions = &expressions;
    context.calls = &calls;
    context.variableUses = &variableUses;
    context.memberTypes = &memberTypes;
    context.statements = &statements;
    context.namespaces = &namespaces;
    context.refLines = &refLines;
}
