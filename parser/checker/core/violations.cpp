// Violation recording: one entry per (formatted line, rule), with its source position and
// normalised kind; and the line lookups behind it.
#include "parser/checker/rule_checker.h"

namespace {

bool AlreadyRecorded(const CRuleChecker::ViolationMap& map, int line, int ruleId) {
    auto [first, last] = map.equal_range(line);
    for (auto it = first; it != last; ++it) {
        if (it->second.line == line && it->second.ruleId == ruleId) return true;
    }
    return false;
}

int NormalisedKind(int kind) {
    switch (kind) {
        case 12:
        case 22:
        case 25:
        case 36:
        case 102:
            return kind;
        default:
            return 39;
    }
}

constexpr int kLeafKind = 100;

bool IsLeaf(const nodNew* node) { return node->kind == kLeafKind; }

}  // namespace

void CRuleChecker::AddViolation(int line, int ruleId, int kind, std::string text, int sourceLine) {
    if (AlreadyRecorded(secondViolationMap, line, ruleId) || AlreadyRecorded(violationMap, line, ruleId)) return;
    int scope = -1;
    if (NormalisedKind(kind) == 102) {
        scope = scopeStack.size() > 1 ? scopeStack.back().ownerId : OwnerIdOfLine(line);
    }
    AddViolationAt(line, ruleId, kind, scope, std::move(text), sourceLine);
}

void CRuleChecker::AddViolationAt(int line, int ruleId, int kind, int scope, std::string text, int sourceLine) {
    if (AlreadyRecorded(secondViolationMap, line, ruleId) || AlreadyRecorded(violationMap, line, ruleId)) return;
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = ruleId;
    entry.kind = NormalisedKind(kind);
    entry.scopeId = scope;
    entry.sourceLine = sourceLine;
    if (sourceLine < 0) entry.sourceLine = SourcePositionOf(line, entry.fileName);
    entry.message = std::move(text);
    ViolationMap& map = entry.kind == 36 ? secondViolationMap : violationMap;
    map.emplace(line, std::move(entry));
}

int CRuleChecker::SourcePositionOf(int line, std::string& fileName) const {
    auto found = lineMap.find(line);
    if (found == lineMap.end()) {
        fileName.clear();
        return line;
    }
    fileName = SourceFileOf(found->second.fileSeq);
    return found->second.sourceLine;
}

std::string CRuleChecker::SourceFileOf(int key) const {
    auto found = lineFileMap.find(key);
    return found == lineFileMap.end() ? std::string() : found->second;
}

int CRuleChecker::FormattedLineOf(int sourceLine, int key) const {
    auto file = lineInfoMap.find(key);
    if (file == lineInfoMap.end()) return -1;
    auto line = file->second.find(sourceLine);
    return line == file->second.end() ? -1 : line->second.start;
}

bool CRuleChecker::IsSimpleOperand(const nodNew* node) {
    if (node == nullptr || IsLeaf(node)) return true;
    const nodNew* left = node->left;
    if (left == nullptr) return true;
    if (!IsLeaf(left)) return false;
    const nodNew* right = node->right;
    if (right == nullptr || IsLeaf(right)) return true;
    if (right->left != nullptr && !IsLeaf(right->left)) return false;
    return right->right == nullptr || IsLeaf(right->right);
}

bool IsPunctChar(unsigned c) { return c >= '#' && c <= '-'; }
