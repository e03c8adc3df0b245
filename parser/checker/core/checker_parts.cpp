// The parts of the rule checker built over one context and registered in it.
#include "parser/checker/core/checker_parts.h"

CheckerParts::CheckerParts(CheckerContext& context)
    : declarations(context),
      functionHeads(context),
      variableDeclarators(context),
      typeNames(context),
      expressions(context),
      statements(context),
      namespaces(context),
      refLines(context) {
    context.declarations = &declarations;
    context.functionHeads = &functionHeads;
    context.variableDeclarators = &variableDeclarators;
    context.typeNames = &typeNames;
    context.expressions = &expressions;
    context.statements = &statements;
    context.namespaces = &namespaces;
    context.refLines = &refLines;
}
