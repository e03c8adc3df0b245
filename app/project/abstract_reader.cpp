// The project abstract read into memory: seven tables per File element and the index of
// the file that first defines each non-static function name.
#include <cstdlib>

#include "app/project/call_relations.h"
#include "app/project/project_analyzer.h"
#include "model/xml/xml_doc.h"

namespace project {

namespace {

// A call whose ServerFunSeq lies outside these two bounds is left out of the calls table; the
// bounds themselves are still read.
constexpr int kLowestReadCallId = -9998;
constexpr int kHighestReadCallId = 9999;

// Text that does not begin with a number, the empty text included, gives 0, so such an IfStatic
// reads as not static.
int AbstractNumber(const std::string& text) { return std::atoi(text.c_str()); }

// Like the other group readers below, it reads nothing when its group is absent, and it pairs
// Descend with Ascend so that the next reader starts again at the level of the groups.
void ReadFunctionDefinitions(CXmlDoc& abs, int fileIndex, AbsFileTables& tables,
                             std::map<std::string, int>& definedFunctions) {
    if (!abs.SeekChildElement("FunDef")) return;
    abs.Descend();
    while (abs.SeekChildElement()) {
        AbsFunDefData record;
        record.name = abs.GetChildAttribute("Name");
        record.isStatic = AbstractNumber(abs.GetChildAttribute("IfStatic")) != 0;
        // emplace keeps an entry that is already there: with f defined in files 2 and 5, read in
        // that order, f stays mapped to 2.
        if (!record.isStatic) definedFunctions.emplace(record.name, fileIndex);
        record.wholeNamespaceName = abs.GetChildAttribute("WholeNamespaceName");
        record.className = abs.GetChildAttribute("ClassName");
        record.id = AbstractNumber(abs.GetChildAttribute("Id"));
        record.retType = abs.GetChildAttribute("RetType");
        record.paramTypes = ProjectAnalyzer::SplitSemicolonText(abs.GetChildAttribute("WholeParamType"));
        // The pair builds its key before its value, so the name is copied before the record that
        // holds it is moved.
        tables.functions.emplace(record.name, std::move(record));
    }
    abs.Ascend();
}

void ReadCalls(CXmlDoc& abs, AbsFileTables& tables) {
    if (!abs.SeekChildElement("FunUse")) return;
    abs.Descend();
    while (abs.SeekChildElement()) {
        AbsFunUseData record;
        record.id = AbstractNumber(abs.GetChildAttribute("Id"));
        record.clientFunSeq = AbstractNumber(abs.GetChildAttribute("ClientFunSeq"));
        record.clientFunName = abs.GetChildAttribute("ClientFunName");
        record.serverFunSeq = AbstractNumber(abs.GetChildAttribute("ServerFunSeq"));
        if (record.serverFunSeq < kLowestReadCallId || record.serverFunSeq > kHighestReadCallId) continue;
        // The call is filed under the bare member name: one written "a.b->c" goes under "c", the
        // key by which AbstractNameIndex lists this file as a user.
        record.serverMemberName = ProjectAnalyzer::GetCalledMemberName(abs.GetChildAttribute("ServerFunName"));
        tables.calls.emplace(record.serverMemberName, std::move(record));
    }
    abs.Ascend();
}

// Expects the variable's element as the current child, and must climb back out because the
// caller's loop goes on among that element's siblings.
void ReadVariableUsers(CXmlDoc& abs, int id, AbsFileTables& tables) {
    abs.Descend();
    while (abs.SeekChildElement()) {
        if (abs.GetChildName() != "ClientFunSeqList") continue;
        const std::string users = abs.GetChildText();
        // An empty list makes no entry, so readers of variableUsers must expect ids that are
        // absent. The first non-empty list of an id stays.
        if (!users.empty()) tables.variableUsers.emplace(id, users);
    }
    abs.Ascend();
}

void ReadGlobalVariables(CXmlDoc& abs, AbsFileTables& tables) {
    if (!abs.SeekChildElement("GloVarDef")) return;
    abs.Descend();
    while (abs.SeekChildElement()) {
        AbsGloVarData record;
        record.id = AbstractNumber(abs.GetChildAttribute("Id"));
        record.name = abs.GetChildAttribute("Name");
        record.type = abs.GetChildAttribute("Type");
        record.wholeNamespaceName = abs.GetChildAttribute("WholeNamespaceName");
        record.isStatic = AbstractNumber(abs.GetChildAttribute("IfStatic")) != 0;
        record.isExtern = AbstractNumber(abs.GetChildAttribute("IfExtern")) != 0;
        const int id = record.id;
        // For a repeated id the first record stays. The id was copied beforehand because the
        // record is given away here while the users still have to be filed.
        tables.globalVariables.emplace(id, std::move(record));
        ReadVariableUsers(abs, id, tables);
    }
    abs.Ascend();
}

void ReadNamespaces(CXmlDoc& abs, AbsFileTables& tables) {
    abs.SeekChildElement("GloVarUse");  // its uses are not read; Namespace follows it
    if (!abs.SeekChildElement("Namespace")) return;
    abs.Descend();
    while (abs.SeekChildElement()) {
        const std::string name = abs.GetChildAttribute("WholeName");
        if (!name.empty()) tables.namespaces.emplace(name, name);
    }
    abs.Ascend();
}

void ReadDeclarations(CXmlDoc& abs, AbsFileTables& tables) {
    if (!abs.SeekChildElement("FunDecl")) return;
    abs.Descend();
    while (abs.SeekChildElement()) {
        AbsFunDeclData record;
        record.id = AbstractNumber(abs.GetChildAttribute("Id"));
        record.name = abs.GetChildAttribute("Name");
        // Only the exact text "1" counts as static here, while function definitions and variables
        // take any nonzero number.
        record.isStatic = abs.GetChildAttribute("IfStatic") == "1";
        record.wholeNamespaceName = abs.GetChildAttribute("WholeSpaceName");
        record.className = abs.GetChildAttribute("ClassName");
        record.paramTypes = ProjectAnalyzer::SplitSemicolonText(abs.GetChildAttribute("ParamTypeList"));
        const int id = record.id;
        tables.declarations.emplace(id, std::move(record));
    }
    abs.Ascend();
}

void ReadPointerUses(CXmlDoc& abs, AbsFileTables& tables) {
    if (!abs.SeekChildElement("PointerToFunVarUse")) return;
    abs.Descend();
    while (abs.SeekChildElement()) {
        // A negative PtToFunSeq is kept as it is: AbstractNameIndex negates it, so -7 leads to
        // declaration 7.
        tables.pointerUses.emplace(AbstractNumber(abs.GetChildAttribute("Id")), AbstractNumber(abs.GetChildAttribute("PtToFunSeq")));
    }
    abs.Ascend();
}

}  // namespace

void ProjectAnalyzer::LoadProjectAbstract() {
    CXmlDoc abs;
    // A damaged abstract is not read at all: half a document would make used functions and
    // variables look unused.
    if (!abs.LoadFromFile(absPath)) return;
    abs.SetCursor(0, 0, 0);
    if (!abs.SeekElement()) return;
    // Set as soon as a root is found, so an abstract without any File still counts as read; a
    // failed load or a missing root leaves the flag as it was.
    abstractRead = true;
    while (abs.SeekChildElement()) {
        const int fileIndex = AbstractNumber(abs.GetChildAttribute("Index"));
        AbsFileTables tables;
        abs.Descend();
        // The groups are sought in their written order, each after the one before.
        ReadFunctionDefinitions(abs, fileIndex, tables, definedFunctions);
        ReadCalls(abs, tables);
        ReadGlobalVariables(abs, tables);
        ReadNamespaces(abs, tables);
        ReadDeclarations(abs, tables);
        ReadPointerUses(abs, tables);
        abs.Ascend();
        // For a repeated Index the first tables stay, though the later File's non-static names
        // have already been offered to definedFunctions.
        abstractMap.emplace(fileIndex, std::move(tables));
    }
    // Built last because it walks the finished map, whose ascending keys give the file order that
    // the index's duplicate test depends on.
    abstractNames = AbstractNameIndex(abstractMap);
}

// "int;char" gives two items, "a;;b" keeps its empty middle item and "int;" an empty last one.
// Empty text gives no items, not one empty item.
std::vector<std::string> ProjectAnalyzer::SplitSemicolonText(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    std::size_t found = text.find(';');
    // A separator at position 0 keeps the loop from starting, so ";int" stays one item. Later
    // positions are past 0, since each search begins behind an earlier separator.
    while (found != std::string::npos && found > 0) {
        items.push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find(';', start);
    }
    items.push_back(text.substr(start));
    return items;
}

std::string ProjectAnalyzer::GetCalledMemberName(const std::string& text) {
    return CallRelations::GetMemberName(text);
}

}  // namespace project
