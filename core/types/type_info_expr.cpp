// The questions of the type module that read expressions with the expression parser.
#include <string>
#include <vector>

#include "core/expr/exp_literal.h"
#include "core/expr/exp_parser.h"
#include "core/types/type_info.h"

std::string CTypeInfo::GetDeclaredType(std::string expr) {
    // Storage classes go first because the typedef lookup compares whole names; "static T" would
    // match no alias.
    const std::string base = GetUltimateType(StripStorageClass(curVariant.typeText), 0);
    const std::string pointerPart = curVariant.intCol72 == 3 ? "(*)" : curVariant.prefix;
    std::vector<std::string> dims = curVariant.dimList;
    for (std::string& dim : dims) {
        // Unsized "-1", plain literals and dimensions with an unknown name keep their spelling;
        // only a text such as "2*8" reaches the evaluator.
        if (dim == "-1" || IsNumericLiteral(dim, 100) || !IsConstantExpr(dim)) continue;
        CExpBinTreeParser evaluator;
        dim = std::to_string(ToInt32(evaluator.EvalExpString(dim)));
    }
    return ComposeVariantType(base, pointerPart, dims, expr);
}

bool CTypeInfo::IsNullPointerExpr(std::string text) {
    BrenStream stream(text);
    CExpBinTreeParser parser(FirstToken(stream), stream.end(), 1);
    parser.fileKind = 100;
    parser.SetOutStream(nullptr);
    parser.SetMode(37);
    parser.Parse();
    const nodNew* node = parser.GetRoot();
    // Each of these kinds keeps its operand in right, so "(void *)0" steps from the cast to the
    // leaf "0". A missing root or any other kind ends the walk and gives false.
    while (node && (node->kind == kExpParen || node->kind == kExpNegate || node->kind == kExpUnaryPlus ||
                    node->kind == kExpCast)) {
        node = node->right;
    }
    return node && node->kind == kExpLeaf && IsNullPointerConstant(node->text2);
}
