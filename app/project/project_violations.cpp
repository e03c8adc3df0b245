// The project violations kept in the .prj: one PrjVioInfo under the root, one VioLineInfo
// per violation in store order, its message as the text of an Info child.
#include <cstdlib>

#include "app/project/project_analyzer.h"
#include "app/project/project_documents.h"
#include "model/xml/xml_doc.h"

namespace project {

namespace {

int StoredNumber(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

// Leaves the root current with no child position; false without a root.
bool ProjectAnalyzer::OpenPrjRoot(CXmlDoc& prj, const std::string& path) {
    if (path.empty()) return false;
    prj.LoadFromFile(path);
    prj.SetCursor(0, 0, 0);
    return prj.SeekElement();
}

// The root is current. The new element stands where the old one stood, except that one
// standing first moves to the end; without an old one it is the root's last child. It is
// current afterwards.
void ProjectAnalyzer::ReplaceRootElement(CXmlDoc& prj, const std::string& name) {
    prj.Descend();
    bool removed = false;
    while (prj.SeekElement()) {
        if (prj.GetNodeName() == name) {
            prj.RemoveElement();  // the one before it becomes current; none when it came first
            removed = true;
            break;
        }
    }
    if (!removed) prj.SetCursor(prj.GetCursor().parent, 0, 0);  // appended as the last child
    prj.InsertElement(name);
}

int ProjectAnalyzer::SaveProjectViolations() {
    CXmlDoc prj;
    if (!OpenPrjRoot(prj, prjPath)) return 0;
    ReplaceRootElement(prj, "PrjVioInfo");
    for (const auto& [path, entry] : violations) {
        prj.AppendChildElement("VioLineInfo");
        prj.PutChildAttributeInt("RefLine", entry.line);
        prj.PutChildAttributeInt("SrcLine", entry.sourceLine);
        prj.PutChildAttributeInt("VioAttr", entry.reserved);
        prj.PutChildAttributeInt("RuleSeq", entry.ruleId);
        prj.PutChildAttribute("VioFilePath", entry.fileName);
        prj.Descend();
        prj.AppendChildElement("Info", entry.message);
        prj.Ascend();
    }
    SaveDocumentWhole(prj, prjPath);
    return 0;
}

int ProjectAnalyzer::LoadProjectViolations() {
    CXmlDoc prj;
    if (!OpenPrjRoot(prj, prjPath)) return 0;
    bool found = false;
    while (!found && prj.SeekChildElement()) found = prj.GetChildName() == "PrjVioInfo";
    if (!found) return 0;
    prj.Descend();
    while (prj.SeekChildElement()) {
        const int ruleId = StoredNumber(prj.GetChildAttribute("RuleSeq"));
        const int sourceLine = StoredNumber(prj.GetChildAttribute("SrcLine"));
        const int formattedLine = StoredNumber(prj.GetChildAttribute("RefLine"));
        const std::string path = prj.GetChildAttribute("VioFilePath");
        prj.Descend();
        std::string text;
        if (prj.SeekChildElement("Info")) text = prj.GetChildText();
        prj.Ascend();
        AddProjectViolation(path, sourceLine, formattedLine, ruleId, text);
    }
    return 0;
}

}  // namespace project
