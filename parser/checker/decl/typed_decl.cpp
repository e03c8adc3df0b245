// A declaration that starts with a type or a declaration word. At file scope it is a
// file-scope declaration; in a namespace or class body its declarators are checked here,
// bit fields (rules kBitFieldTypeNotInt, kBitField, kUnnamedBitField,
// kSingleBitSignedField) token by token.
#include <cctype>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;
using checker_helpers::IsMarkToken;
constexpr const char* kUnnamedBitField = "qk_noname_bit_field";
// A bit-field list longer than this is no list the walk can read; it stops there.
constexpr int kMaxBitFieldTokens = 100000;

// The type words left once the signedness words are gone. A bare "unsigned" or "signed"
// keeps its word (only "unsigned " with its blank is taken away) and names int.
bool IsPlainIntegerType(const std::string& type) {
    return type == "int" || type == "short" || type == "long" || type == "long int" || type == "unsigned" ||
           type == "signed";
}

// The number of the leading digits of a width ("1u" is 1); large widths saturate.
long LeadingNumber(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value > 100000 ? value : value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

TokenRange DeclarationChecker::CheckTypedDecl(TokenRange token, iterator end) {
    if (file.fileKind == kCppFile) {
        StatementChecker::LambdaStatement lambdas;
        if (Statements().FindLambdas(token, end, lambdas)) return Statements().CheckLambdaDeclaration(token, lambdas);
    }
    if (CurrentScopeRecord().kind == kFileScope) return CheckFileScopeDecl(token, end);
    TokenRange declarator = FindDeclaratorStart(token, end);
    if (IsEnd(declarator)) return declarator;
    TokenRange lastType;
    declarationWork.declaredTypeText = DeclaredTypeOfTokens(token, declarator, end, lastType);

    const int savedLine = currentLine;
    TokenRange following = NextToken(declarator.second, end, 0);
    currentLine = savedLine;

    TokenRange current;
    if (Is(following, ":")) {
        current = CheckBitFields(declarator, end);
    } else if (lexer.IsFunctionPointerDecl(declarator, end)) {
        current = CheckStorageClass(declarator, end);
        // It consumed the ';': the walk goes on where it stopped.
        if (Is(lastToken, ";") && !(current.first == lastToken.first)) return current;
    } else if (const int memberClass = NamespaceMemberDefinitionClass(declarator, end); memberClass != 0) {
        current = ParseQualifiedMemberDefinition(declarator, end, memberClass);
    } else {
        current = ParseDeclaratorList(declarator, end, 4, false);
    }
    if (Is(current, ";") || Is(current, "}") || IsEnd(current)) return current;
    return SkipStatement(current, end);
}

// "const double H::kLimit[2] = {...};" and "T* D<T>::p = nullptr;" in a namespace body
// define a member of H or D, as at file scope: no variable of their own. The class (-1 for
// a qualified type whose class is not known), else 0.
int DeclarationChecker::NamespaceMemberDefinitionClass(TokenRange declarator, iterator end) {
    if (file.fileKind == kCFile || CurrentScopeRecord().kind != kNamespaceBody) return 0;
    if (declarationWork.declaredTypeText.ends_with("::")) return -1;
    if (!IsMarkToken(declarator)) return 0;
    return QualifiedMemberAfterMarks(declarator, end, declarationWork.qualifiedMemberName);
}

TokenRange DeclarationChecker::ParseQualifiedMemberDefinition(TokenRange declarator, iterator end, int memberClass) {
    declarationWork.qualifiedMemberClass =
        memberClass > 0 ? memberClass : VariableDeclarators().TakeMemberQualifier(declarationWork.declaredTypeText);
    declarationWork.variableNumberBeforeMember = file.lastVariableNumber;
    const TokenRange current = ParseDeclaratorList(declarator, end, 4, false);
    if (declarationWork.qualifiedMemberClass > 0) file.lastVariableNumber = declarationWork.variableNumberBeforeMember;
    declarationWork.qualifiedMemberClass = 0;
    declarationWork.qualifiedMemberName.clear();
    return current;
}

TokenRange DeclarationChecker::CheckBitFields(TokenRange first, iterator end) {
    const std::string ultimate = TypeNames().ResolveTypedefChain(declarationWork.declaredTypeText);
    CTypeInfo types;
    types.SetEnumList(file.tables.enumTable);
    types.ViewTypedefLists(file.tables.typedefTable);
    const std::string unsignedless = types.StripSignedness(ultimate);
    if (!IsPlainIntegerType(unsignedless) && !types.IsEnumType(unsignedless)) {
        AddViolation(currentLine, rules::kBitFieldTypeNotInt, ViolationKind::kFile, unsignedless + " ", -1);
    }
    const int typeClass = file.fileKind == kCFile ? -1 : ClassRecordOfType(declarationWork.declaredTypeText).classId;

    TokenRange k = first;
    for (int count = 0; count < kMaxBitFieldTokens && !IsEnd(k) && !Is(k, ";") && !Is(k, "}"); ++count) {
        std::string name;
        if (StartsWith(k, ':')) {
            name = kUnnamedBitField;
            AddViolation(currentLine, rules::kUnnamedBitField, ViolationKind::kFile, ultimate, -1);
        } else {
            name = CTokenScanner::TokenText(k);
            AddViolation(currentLine, rules::kBitField, ViolationKind::kFile, ultimate + " " + name, -1);
            lastToken = k;
            k = NextToken(k.second, end, 1);
        }
        VariantData field;
        field.id = ++file.lastVariableNumber;
        field.namespaceId = -1;
        field.intCol18 = currentLine;
        field.kind = flags.accessKind;
        field.intCol24 = function.nestingDepth;
        field.ownerTypeId = file.structCounter;
        field.intCol72 = 1;
        field.flagCol42 = true;
        field.intCol90 = typeClass >= 1 ? typeClass : -1;
        field.typeText = declarationWork.declaredTypeText;
        field.name = name;
        file.variableTable.Put(field);

        if (IsEnd(k) || Is(k, ";") || Is(k, "}")) break;
        lastToken = k;
        k = NextToken(k.second, end, 1);  // the width
        if (IsEnd(k) || Is(k, ";") || Is(k, "}")) break;
        const std::string width = CTokenScanner::TokenText(k);
        if (std::isdigit(static_cast<unsigned char>(width[0])) && LeadingNumber(width) < 2 &&
            !types.HasToken(ultimate, "unsigned")) {
            AddViolation(currentLine, rules::kSingleBitSignedField, ViolationKind::kFile, name, -1);
        }
        lastToken = k;
        k = NextToken(k.second, end, 1);
        if (Is(k, ",")) {
            lastToken = k;
            k = NextToken(k.second, end, 1);
        }
    }
    return k;
}
