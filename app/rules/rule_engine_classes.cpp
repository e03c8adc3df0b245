// The class entries. Each starts with the parser's selected class-level violations inside
// the class's lines; the class rules of each language follow them.
#include "app/rules/rule_engine.h"

namespace app::rules {

const ClassInfo* CRuleEngine::FindClass(int classId) const {
    for (const auto& [key, info] : inputs.classMap) {
        if (info.classId == classId) return &info;
    }
    return nullptr;
}

ViolationList CRuleEngine::CheckCppClass(int classId) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    const Findings parserViolations = GetClassParseViolations(info->startLine, info->endLine);
    EntryCollector collector = Collector(parserViolations);
    collector.AddParserViolations(parserViolations);
    return collector.Take();
}

ViolationList CRuleEngine::CheckJavaClass(int classId) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    const Findings parserViolations = GetClassParseViolations(info->startLine, info->endLine);
    EntryCollector collector = Collector(parserViolations);
    collector.AddParserViolations(parserViolations);
    return collector.Take();
}

}  // namespace app::rules
