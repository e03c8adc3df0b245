#pragma once
// A checker with one scope open (the file scope, or a scope of that kind inside function
// 1) that parses a declarator list as the declaration handlers do and hands its tree to
// CheckDeclList.
#include <string>
#include <vector>

#include "core/expr/exp_parser.h"
#include "parser/checker/rule_checker.h"
#include "support/rule_names.h"

namespace decl_list_test {

class DeclFixture {
public:
    DeclFixture(int fileKind, int scopeKind) {
        checker.SetFileKindForWalk(fileKind);
        checker.SetCurrentLine(1);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        checker.PushScope(file);
        if (scopeKind != 36) {
            ScopeRecord scope;
            scope.kind = scopeKind;
            scope.key = kScopeKey;
            scope.startLine = kScopeKey;
            scope.ownerId = 1;
            checker.PushScope(scope);
            checker.SetCurrentFunction(1, "f");
            checker.SetFunctionIndexForWalk(1);
            checker.SetDeclarationMode(3);
        }
    }

    // The declarator list `text` of a declaration of type `type`: its joined text.
    std::string Declare(const std::string& type, const std::string& text) {
        BrenStream stream{std::string(text)};
        const TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 0);
        CExpBinTreeParser parser(first, BrenStream::iterator(), checker.GetCurrentLine());
        if (checker.GetFileKind() == FILE_KIND_CPP) parser.SetNameMap(checker.GetLibraryClassNames());
        parser.fileKind = checker.GetFileKind();
        parser.SetOutStream(nullptr);
        parser.SetMode(37);
        parser.Parse();
        checker.SetDeclaredTypeText(type);
        if (parser.GetRoot() == nullptr) return "<no tree>";
        return checker.Declarations().CheckDeclList(parser.GetRoot());
    }

    std::vector<ViolationEntry> ViolationsOf(rules::RuleId rule) const {
        std::vector<ViolationEntry> out;
        for (const auto* map : {&checker.GetSecondViolationMap(), &checker.GetViolationMap()}) {
            for (const auto& [line, v] : *map) {
                if (v.ruleId == rule.Number()) out.push_back(v);
            }
        }
        return out;
    }

    int ScopeKey() const { return checker.GetScopeStack().back().key; }

    static constexpr int kScopeKey = 5;
    CRuleChecker checker;
};

}  // namespace decl_list_test
