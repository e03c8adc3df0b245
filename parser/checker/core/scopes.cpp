// The scope the walk stands in.
#include "parser/checker/core/checker_base.h"

// Reads the last scope record pushed, or a default one when none is open.
ScopeRecord CheckerBase::CurrentScopeRecord() const { return scopes.records.empty() ? ScopeRecord{} : scopes.records.back(); }

bool CheckerBase::PushScopeRecord(const ScopeRecord& record) {
    if (scopes.Push(record)) return true;
    // After this, PassOverFailed declines to resume the walk.
    FailBeyondPassOver();
    return false;
}
