// The scope the walk stands in.
#include "parser/checker/core/checker_part.h"

ScopeRecord CheckerPart::CurrentScopeRecord() const { return scopes.records.empty() ? ScopeRecord{} : scopes.records.back(); }

bool CheckerPart::PushScopeRecord(const ScopeRecord& record) {
    if (scopes.Push(record)) return true;
    FailWalk();
    return false;
}
