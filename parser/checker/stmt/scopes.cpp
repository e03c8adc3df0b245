// Owners of lines and scopes: which function (or the file) a formatted line belongs to.
#include "parser/checker/rule_checker.h"

int CRuleChecker::FindOwnerOfLine(int line, int& ownerId) const {
    for (const auto& [id, function] : functionTable) {
        if (function.declStartLine <= line && line <= function.endLine) {
            ownerId = id;
            return 39;
        }
    }
    ownerId = 0;
    return 36;
}

int CRuleChecker::OwnerIdOfLine(int line) const {
    int owner = 0;
    return FindOwnerOfLine(line, owner) == 39 ? owner : -1;
}

ScopeRecord CRuleChecker::CurrentScopeRecord() const { return scopeStack.empty() ? ScopeRecord{} : scopeStack.back(); }

void CRuleChecker::CheckRefFile(std::string /*refPath*/) {}
