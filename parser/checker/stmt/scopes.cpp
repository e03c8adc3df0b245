// Owners of lines and scopes: which function (or the file) a formatted line belongs to.
#include "parser/checker/rule_checker.h"
#include "platform/files.h"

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

void CRuleChecker::CheckRefFile(std::string refPath) {
    // The line rules come with the statement checks; the blank-line table is filled here
    // already, since the blank lines after each function are counted from it.
    auto text = platform::ReadFile(refPath);
    if (!text) return;
    int line = 1;
    bool blank = true;
    for (char c : *text) {
        if (c == '\n') {
            if (blank) blankLineTable.insert(line);
            ++line;
            blank = true;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
            blank = false;
        }
    }
}
