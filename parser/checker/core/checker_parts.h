#pragma once
// CheckerParts: the parts of the rule checker, each a class over the one CheckerContext
// (core/checker_base.h) with one job. The entry object builds them together; each is
// registered in the context, through which every part reaches the others (Declarations(),
// FunctionHeads(), TypeNames() ...).
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/member_type_lookup.h"
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/namespace_checker.h"
#include "parser/checker/stmt/ref_line_checker.h"
#include "parser/checker/stmt/statement_checker.h"

struct CheckerParts {
    // The parts over the context, registered in it; the context outlives them.
    explicit CheckerParts(CheckerContext& context);
    CheckerParts(const CheckerParts&) = delete;
    CheckerParts& operator=(const CheckerParts&) = delete;

    DeclarationChecker declarations;
    FunctionHeadReader functionHeads;
    VariableDeclaratorChecker variableDeclarators;
    TypeNameLookup typeNames;
    ExpressionChecker expressions;
    CallResolver calls;
    VariableUseRecorder variableUses;
    MemberTypeLookup memberTypes;
    StatementChecker statements;
    NamespaceChecker namespaces;
    RefLineChecker refLines;
};
