// Violation recording: one entry per (formatted line, rule) in the checker's violation log,
// with its source position and scope; and the line lookups behind it.
#include "parser/checker/core/checker_base.h"
#include "parser/layout/layout_rules.h"

namespace {

constexpr int kLeafKind = 100;

bool IsLeaf(const nodNew* node) { return node->kind == kLeafKind; }

}  // namespace

void CheckerBase::AddViolation(int line, rules::RuleId rule, ViolationKind kind, std::string text, int sourceLine) {
    // The first finding for a line and rule wins; a later one is dropped even if its text or kind
    // differs.
    if (violationLog.HoldsRuleAt(line, rule)) return;
    int scope = -1;
    if (kind == ViolationKind::kNamespace) {
        // With more than one scope open, the innermost one owns the finding; otherwise the owner
        // is looked up by line. Findings of other kinds keep -1.
        scope = scopes.records.size() > 1 ? scopes.records.back().ownerId : OwnerIdOfLine(line);
    }
    AddViolationAt(line, rule, kind, scope, std::move(text), sourceLine);
}

void CheckerBase::AddViolationAt(int line, rules::RuleId rule, ViolationKind kind, int scope, std::string text,
                                 int sourceLine) {
    // The lookups below are skipped for a finding the log would drop.
    if (violationLog.HoldsRuleAt(line, rule)) return;
    ViolationEntry entry;
    entry.line = line;
    entry.kind = KindCode(kind);
    entry.scopeId = scope;
    // A source line the caller gives lies in the file of the formatted line.
    const int mappedLine = SourcePositionOf(line, entry.fileName);
    // A negative sourceLine asks for the mapped line. The mapping runs either way, because it also
    // fills in the file name.
    entry.sourceLine = sourceLine < 0 ? mappedLine : sourceLine;
    // Returning before Add leaves the pair free, so a later finding for the same line and rule can
    // still be recorded.
    if (!SourceLineShows(rule, entry.fileName, entry.sourceLine, text)) return;
    entry.message = std::move(text);
    violationLog.Add(line, rule, std::move(entry));
}

// A line without a map entry comes back unchanged and with an empty file name.
int CheckerBase::SourcePositionOf(int line, std::string& fileName) const {
    auto found = lineMap.find(line);
    if (found == lineMap.end()) {
        fileName.clear();
        return line;
    }
    fileName = SourceFileOf(found->second.fileSeq);
    return found->second.sourceLine;
}

bool CheckerBase::SourceLineShows(rules::RuleId rule, const std::string& fileName, int sourceLine,
                                  const std::string& text) {
    if (!layout::IsLayoutRule(rule)) return true;
    const std::optional<std::string_view> written = sourceTexts.Line(fileName, sourceLine);
    // A source line that cannot be fetched counts as showing the finding; only text that is there
    // can rule it out.
    return !written || layout::SourceLineShows(rule.Number(), *written, text);
}

std::string CheckerBase::SourceFileOf(int key) const {
    auto found = lineFileMap.find(key);
    return found == lineFileMap.end() ? std::string() : found->second;
}

// Goes the other way from SourcePositionOf: the start recorded for a source line of the file with
// this key, or -1 when the key or the line is unknown.
int CheckerBase::FormattedLineOf(int sourceLine, int key) const {
    auto fileLines = lineInfoMap.find(key);
    if (fileLines == lineInfoMap.end()) return -1;
    auto line = fileLines->second.find(sourceLine);
    return line == fileLines->second.end() ? -1 : line->second.start;
}

// Accepts a leaf, or a node with a leaf on the left and at most one further level on the right,
// the shape of a op (b op c). A missing child counts as simple, and a missing left child ends the
// test before the right one is looked at.
bool CheckerBase::IsSimpleOperand(const nodNew* node) {
    if (node == nullptr || IsLeaf(node)) return true;
    const nodNew* left = node->left;
    if (left == nullptr) return true;
    if (!IsLeaf(left)) return false;
    const nodNew* right = node->right;
    if (right == nullptr || IsLeaf(right)) return true;
    if (right->left != nullptr && !IsLeaf(right->left)) return false;
    return right->right == nullptr || IsLeaf(right->right);
}

// In ASCII this is the run of eleven characters from '#' to '-': it takes in '(', '*' and ',' but
// not '.', '/' or '"'.
bool IsPunctChar(unsigned c) { return c >= '#' && c <= '-'; }
