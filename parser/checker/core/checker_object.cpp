// Construction of the checker and the facts about the checked file that every part reads.
#include "parser/checker/rule_checker.h"

#include <stdexcept>

#include "core/paths/file_kind.h"
#include "platform/paths.h"

CRuleChecker::CRuleChecker() : CRuleChecker(nullptr) {}

CRuleChecker::CRuleChecker(const CheckerInputs& given) : CRuleChecker(&given) {}

CRuleChecker::CRuleChecker(const CheckerInputs* given) : CheckerContextOwner(given), CheckerBase(ownedContext) {
    if (given != nullptr) file.tables.funNameTable = given->functionList;
    lexer.SetMode(37);
    // The look-alike check compares a name's last character with these keys; "rn" is the
    // two-character look-alike of "m".
    for (const char* key : {"0", "1", "2", "5", "8", "m", "N", "H", "M"}) file.lookAlikeTable[key] = 1;
    file.lookAlikeTable["rn"] = 2;
}

CheckerInputs& CRuleChecker::OwnInputs() {
    if (&inputs != &ownedContext.ownInputs) throw std::logic_error("a checker built over given inputs takes no setter");
    return ownedContext.ownInputs;
}

int CRuleChecker::FileKindOfPath(const std::string& path) { return ::FileKindOfPath(path); }

std::string CheckerBase::RelativeSourcePath() const {
    if (file.rootFolder.empty()) {
        std::size_t slash = file.sourcePath.rfind('/');
        if (slash == std::string::npos || slash < 1) return std::string();
    }
    return RelativePathOf(file.sourcePath);
}

// The line-file map names files by their full path, the first stage's records below the
// root (or the source's folder); names are compared in the second form.
std::string CheckerBase::RelativePathOf(const std::string& path) const {
    if (!file.rootFolder.empty()) return platform::GetRelativePath(path, file.rootFolder);
    std::size_t slash = file.sourcePath.rfind('/');
    if (slash == std::string::npos || slash < 1) return path;
    return platform::GetRelativePath(path, file.sourcePath.substr(0, slash));
}
