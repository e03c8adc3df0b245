// Friends of a C++ class that read no private attribute of it (1407), and the member an
// expression selects, which tells what a friend reads through an object of the class.
#include <map>

#include "app/rules/rule_engine.h"
#include "core/expr/exp_parser.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"

namespace app::rules {

namespace {

bool IsCallOrSubscript(const nodNew* node) {
    return node && (node->kind == kExpCall || node->kind == kExpSubscript);
}

bool IsMemberSelection(const nodNew* node) {
    return node && (node->kind == kExpDot || node->kind == kExpArrow);
}

// The member next to the object of a selection chain: a.b.c and p->q->r nest to the left,
// so the innermost selection holds the object and its first member.
std::string MemberNameOfTree(const nodNew* node) {
    while (IsCallOrSubscript(node)) node = node->left;
    if (!IsMemberSelection(node)) return {};
    while (IsMemberSelection(node->left)) node = node->left;
    const nodNew* member = node->right;
    while (IsCallOrSubscript(member)) member = member->left;
    return member && member->kind == kExpLeaf ? member->text2 : std::string();
}

}  // namespace

std::string CRuleEngine::GetMemberNameOfExpr(const std::string& expression) {
    if (expression.empty()) return {};
    BrenStream stream(expression);
    CTokenScanner scanner;
    const TokenRange first = scanner.ReadToken(stream.begin(), stream.end(), false);
    CExpBinTreeParser parser(first, stream.end(), 1);
    parser.fileKind = CFlowDataLoader::kFileKindCpp;
    parser.SetIgnoreComments(true);
    parser.SetMode(37);
    parser.Parse();
    return MemberNameOfTree(parser.GetRoot());
}

ViolationList CRuleEngine::CheckFriendFunctions(int classId, const std::string&, FriendDefinitionMap friends) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    std::map<std::string, VariantData> attributes;
    for (const VariantData& attribute : info->memberVars) attributes.emplace(attribute.name, attribute);
    ViolationList found;
    for (const auto& [declarationId, functionId] : friends) {
        if (ReadsPrivateAttribute(functionId, classId, attributes)) continue;
        const FunctionInfo* definition = FindFunction(functionId);
        const bool defined = definition && definition->id > 0;
        AddClassFinding(found, 0, ::rules::kFriendWithoutPrivateAccess, defined ? definition->name : std::string());
    }
    return found;
}

// A use, in the function, of a variable of the class's type whose expression selects a
// private attribute of the class.
bool CRuleEngine::ReadsPrivateAttribute(int functionId, int classId,
                                        const std::map<std::string, VariantData>& attributes) const {
    const auto [first, last] = inputs.varUseMap.equal_range(functionId);
    for (auto use = first; use != last; ++use) {
        if (GetVariant(use->second.varId).DeclaredTypeClass() != classId) continue;
        const auto attribute = attributes.find(GetMemberNameOfExpr(use->second.text2));
        if (attribute != attributes.end() && attribute->second.kind == kPrivateAccess) return true;
    }
    return false;
}

}  // namespace app::rules
