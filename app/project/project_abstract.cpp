// The project abstract: per file its function definitions, calls, global variables with
// their users, uses of global variables, namespaces, function declarations and uses of
// function pointers, in seven groups that are always written.
#include <algorithm>
#include <optional>
#include <set>

#include "app/project/database_lookups.h"
#include "core/paths/file_kind.h"
#include "app/project/project_database.h"
#include "app/project/project_paths.h"

namespace project {

namespace {

// Both bounds are inclusive: WriteCalls keeps a call to -9998 or 9999 and drops one to -9999 or
// 10000.
constexpr int kLowestCalledId = -9998;
constexpr int kHighestCalledId = 9999;
// BuildInlineFunMap adds this to a pointer use's id to form the call's id, so use 12 becomes call
// 70012.
constexpr int kPointerCallBase = 70000;

// For bool flags only. WriteDeclarations writes its isStatic as the number the record holds
// instead.
const char* FlagText(bool flag) { return flag ? "1" : "0"; }

// An extern declaration inside a function body: it declares the global variable of the
// name, as one at file scope does.
bool IsBlockExtern(const VariantData& variable) {
    // A funSeq above 0 means the record was made inside a function body; file scope has 0. The
    // writers and the user-merging steps below all rely on this test, so a change here alters
    // which locals reach the abstract.
    return variable.funSeq > 0 && variable.isExtern && !variable.isStatic;
}

// An extern declaration that defines nothing: in a C++ source "extern const T v = x;" is
// the definition of v, and other files' declarations find it as such.
bool DeclaresOnly(const VariantData& variable, const std::string& source) {
    // In a C++ source "extern int v = 3;" gives false and "extern int v;" gives true. In a source
    // of another kind the extern mark alone decides, with or without an initialiser.
    return variable.isExtern && (FileKindOfPath(source) != FILE_KIND_CPP || !variable.HasInitialiser());
}

// Appends a group under the File element and makes it current.
void EnterGroup(CXmlDoc& abs, const char* name) {
    // The element is appended before its writer runs, so a group without entries still stands in
    // the file. The caller must match each call with one Ascend, or the next group would be nested
    // inside this one.
    abs.AppendChildElement(name);
    abs.Descend();
}

}  // namespace

// Rewrites the whole File element of one source from its tables. ReplaceAbstractFile leaves the
// cursor inside the new File; each group is then entered, filled and left again, so a writer must
// return with the cursor on the group it was given. Both early returns come before any group is
// written and before MarkModified.
void ProjectDatabase::BuildRelations(const AbstractInput& input) {
    if (sourceFiles.count(input.source) == 0 || input.fileIndex <= 0) return;  // not in the file table
    CXmlDoc& abs = documents.AbstractDocument();
    if (!ReplaceAbstractFile(abs, input)) return;
    EnterGroup(abs, "FunDef");
    WriteFunctionDefinitions(abs, input);
    abs.Ascend();
    EnterGroup(abs, "FunUse");
    WriteCalls(abs, input);
    abs.Ascend();
    EnterGroup(abs, "GloVarDef");
    WriteGlobalVariables(abs, input);
    abs.Ascend();
    EnterGroup(abs, "GloVarUse");
    WriteGlobalUses(abs, input);
    abs.Ascend();
    EnterGroup(abs, "Namespace");
    WriteNamespaces(abs);
    abs.Ascend();
    EnterGroup(abs, "FunDecl");
    WriteDeclarations(abs);
    abs.Ascend();
    EnterGroup(abs, "PointerToFunVarUse");
    WritePointerUses(abs, input);
    abs.Ascend();
    // Comes after the last group, when this file's part of the document is complete; the next
    // ReplaceAbstractFile calls Refresh on the same lookup before it searches by path.
    abstractFiles.NoteSeen(abs);
    documents.MarkModified();
}

// Replaces the path's File element in place (a new path's comes last) and leaves the new
// one current. Its MaxFileIndex is the project file's. False without a root element.
bool ProjectDatabase::ReplaceAbstractFile(CXmlDoc& abs, const AbstractInput& input) {
    CXmlDoc& prj = documents.ProjectDocument();
    OpenFileInfo(prj);
    // The highest number never falls below this file's own: with a common maximum of 7 and
    // fileIndex 9 it becomes 9, with 9 and 4 it stays 9.
    const int highest = std::max(CommonMaxFileIndex(prj, abs), input.fileIndex);
    // The cursor may stand anywhere after earlier work, so it is reset to the start of the
    // document; the SeekElement below then makes the root current, and PutAttribute writes
    // MaxFileIndex on the root.
    abs.SetCursor(0, 0, 0);
    if (!abs.SeekElement()) return false;
    abstractFiles.Refresh(abs, abs.GetCursor().current);
    abs.PutAttribute("MaxFileIndex", std::to_string(highest));
    // An id of 0 means that no File element has this path yet.
    if (const XmlElemId own = abstractFiles.FirstWithPath(input.source); own != 0) {
        const XmlCursor root = abs.GetCursor();
        // Makes the old File the child position below the root, because GetChildAttribute and
        // RemoveChildElement act on the child and not on the current element.
        abs.SetCursor(root.parent, root.current, own);
        // The old Index has to be read before the element is removed. It can differ from
        // input.fileIndex, so the lookup is told the number the document really held.
        abstractFiles.NoteRemoved(input.source, LeadingNumber(abs.GetChildAttribute("Index")));
        abs.RemoveChildElement();
    } else {
        // Moves the child position to the last File, so that the append below puts the new one at
        // the end.
        abs.SeekLastChildElement();
    }
    abs.AppendChildElement("File");
    // Must run before Descend: here the cursor's child is still the new File, whose id the lookup
    // stores.
    abstractFiles.NoteAdded(abs.GetCursor().child, input.source, input.fileIndex);
    abs.Descend();
    abs.PutAttribute("Index", std::to_string(input.fileIndex));
    abs.PutAttribute("RelPath", ProjectRelativePath(input.source, ""));
    abs.PutAttribute("WholePath", input.source);
    return true;
}

void ProjectDatabase::WriteFunctionDefinitions(CXmlDoc& abs, const AbstractInput& input) {
    for (const auto& [id, function] : input.functions) {
        // A source that includes itself has several unit numbers, so this is a set test: with
        // numbers {1, 5} functions of file 1 and file 5 are written and those of a header numbered
        // 3 are not.
        if (input.unitNumbers.count(function.FileNumber()) == 0) continue;  // a function of an included header
        std::string className;
        if (function.classId > 0) {
            const auto found = current.classes.find(function.classId);
            if (found != current.classes.end()) className = found->second.className;
        }
        std::string paramTypes;
        // functionNames is a vector in id order, with id 1 at element 0. The test for 1 or more
        // keeps the subtraction from wrapping round, and an id past the end leaves the parameter
        // types empty.
        if (id >= 1 && static_cast<std::size_t>(id) <= current.functionNames.size()) {
            paramTypes = JoinWithSemicolon(current.functionNames[static_cast<std::size_t>(id) - 1].paramTypes);
        }
        abs.AppendChildElement("Fun");
        abs.Descend();
        abs.PutAttribute("Id", std::to_string(id));
        abs.PutAttribute("Name", function.name);
        abs.PutAttribute("RetType", function.retType);
        abs.PutAttribute("WholeNamespaceName", FunctionNamespace(function));
        abs.PutAttribute("ClassName", className);
        abs.PutAttribute("WholeParamType", paramTypes);
        abs.PutAttribute("IfStatic", FlagText(function.isStatic));
        abs.Ascend();
    }
}

// A function's own namespace, else (a member function) its class's namespace.
std::string ProjectDatabase::FunctionNamespace(const FunctionInfo& function) const {
    if (function.namespaceId > 0) return GetNamespaceWholeName(current.namespaces, function.namespaceId);
    if (function.classId > 0) {
        const ClassInfo record = GetClassRecord(current.classes, function.classId);
        // A class that is not found comes back as a record without a positive classId, and the
        // function then counts as having no namespace.
        if (record.classId > 0 && record.namespaceId > 0) {
            return GetNamespaceWholeName(current.namespaces, record.namespaceId);
        }
    }
    return {};
}

void ProjectDatabase::WriteCalls(CXmlDoc& abs, const AbstractInput& input) {
    for (const auto& [key, call] : input.calls) {
        // A call outside the range is left out entirely, not written with a replaced id.
        if (call.serverFunSeq < kLowestCalledId || call.serverFunSeq > kHighestCalledId) continue;
        abs.AppendChildElement("FunUseItem");
        abs.PutChildAttribute("Id", std::to_string(call.id));
        abs.PutChildAttributeInt("ClientFunSeq", call.clientFunSeq);
        abs.PutChildAttribute("ClientFunName", call.clientFunName);
        abs.PutChildAttributeInt("ServerFunSeq", call.serverFunSeq);
        abs.PutChildAttribute("ServerFunName", call.serverFunName);
    }
}

void ProjectDatabase::WriteGlobalVariables(CXmlDoc& abs, const AbstractInput& input) {
    for (const auto& [id, variable] : input.variables) {
        // Declared inside a function (file scope records 0): a local, unless an extern
        // declaration there names the global ("void g(void) { extern int v; v = 1; }").
        if (variable.funSeq > 0 && !IsBlockExtern(variable)) continue;
        abs.AppendChildElement("Var");
        abs.Descend();
        abs.PutAttribute("Id", std::to_string(id));
        abs.PutAttribute("Name", variable.name);
        abs.PutAttribute("Type", variable.typeText);
        abs.PutAttribute("Prefix", variable.prefix);
        abs.PutAttribute("DimStr", JoinWithSemicolon(variable.dimList));
        abs.PutAttribute("IfStatic", FlagText(variable.isStatic));
        // Not the bare extern mark of the record: a C++ extern definition is written as "0", so
        // that it reads as the definition.
        abs.PutAttribute("IfExtern", FlagText(DeclaresOnly(variable, input.source)));
        abs.PutAttribute("WholeNamespaceName", variable.namespaceId > 0
                                                   ? GetNamespaceWholeName(current.namespaces, variable.namespaceId)
                                                   : std::string());
        // A child element of Var, not an attribute, and written for each variable even when the
        // text is empty.
        abs.AppendChildElement("DefaultVal", variable.defaultVal);
        const auto users = input.variableUsers.find(id);
        // The list is left out when nobody uses the variable, so a reader must take a missing
        // ClientFunSeqList as no users.
        if (users != input.variableUsers.end() && !users->second.empty()) {
            std::vector<int> ids;
            // The ids are the keys of a map, so they come out ascending and without repeats. A 0
            // among them stands for file scope, as AddFileScopeUsers enters it.
            for (const auto& [function, same] : users->second) ids.push_back(function);
            abs.AppendChildElement("ClientFunSeqList", JoinNumbers(ids));
        }
        abs.Ascend();
    }
}

// One entry per variable name, from its first use in table order.
void ProjectDatabase::WriteGlobalUses(CXmlDoc& abs, const AbstractInput& input) {
    std::set<std::string> written;
    for (const auto& [function, use] : input.variableUses) {
        const auto variable = input.variables.find(use.varId);
        if (variable == input.variables.end()) continue;
        // Kind 1 is a global variable. An extern declaration in a body names a global too, so its
        // uses pass whatever kind they carry.
        if (use.varKind != 1 && !IsBlockExtern(variable->second)) continue;
        // Tested last, so that a use skipped above does not take the name. The table runs in
        // ascending function order: if functions 2 and 5 both use v, the entry carries the data of
        // function 2's use.
        if (!written.insert(variable->second.name).second) continue;
        abs.AppendChildElement("VarUse");
        abs.PutChildAttribute("Id", std::to_string(use.id));
        abs.PutChildAttribute("Name", variable->second.name);
        abs.PutChildAttribute("UseType", std::to_string(use.useType));
        abs.PutChildAttribute("FunSeq", std::to_string(use.funSeq));
    }
}

void ProjectDatabase::WriteNamespaces(CXmlDoc& abs) {
    std::set<int> written;
    for (const auto& [key, space] : current.namespaces) {
        // The same namespace can stand under several keys; the first record of an id is the one
        // written.
        if (!written.insert(space.namespaceId).second) continue;
        abs.AppendChildElement("Space");
        abs.PutChildAttribute("Id", std::to_string(space.namespaceId));
        abs.PutChildAttribute("WholeName", space.wholeName);
    }
}

namespace {

// The namespace of a declaration: its own, else its class's; nothing when a record it
// names cannot be found.
std::optional<std::string> DeclarationSpace(const FunDeclData& declaration, const CurrentFileTables& current) {
    // The two kinds of empty answer differ: an empty string means the global namespace and is
    // written as such, while no value makes WriteDeclarations leave the attribute out.
    if (declaration.namespaceId > 0) {
        const NamespaceInfo record = GetNamespaceRecord(current.namespaces, declaration.namespaceId);
        if (record.namespaceId > 0) return record.wholeName;
        return std::nullopt;
    }
    if (declaration.classId < 0) return std::string();
    const ClassInfo owner = GetClassRecord(current.classes, declaration.classId);
    if (owner.classId <= 0) return std::nullopt;
    if (owner.namespaceId <= 0) return std::string();
    const NamespaceInfo record = GetNamespaceRecord(current.namespaces, owner.namespaceId);
    if (record.namespaceId > 0) return record.wholeName;
    return std::nullopt;
}

// Follows the same convention as DeclarationSpace: an empty string for a function outside any
// class, no value when the class record is missing.
std::optional<std::string> DeclarationClass(const FunDeclData& declaration, const CurrentFileTables& current) {
    if (declaration.classId <= 0) return std::string();
    const ClassInfo owner = GetClassRecord(current.classes, declaration.classId);
    if (owner.classId > 0) return owner.className;
    return std::nullopt;
}

}  // namespace

void ProjectDatabase::WriteDeclarations(CXmlDoc& abs) {
    for (const auto& [name, declaration] : current.declarations) {
        // A static member function has external linkage; a static free function has not.
        if (declaration.isStatic != 0 && declaration.classId <= 0) continue;
        abs.AppendChildElement("DeclItem");
        abs.PutChildAttribute("Id", std::to_string(declaration.id));
        abs.PutChildAttribute("Name", declaration.name);
        abs.PutChildAttribute("IfStatic", std::to_string(declaration.isStatic));
        if (const auto space = DeclarationSpace(declaration, current)) abs.PutChildAttribute("WholeSpaceName", *space);
        if (const auto owner = DeclarationClass(declaration, current)) abs.PutChildAttribute("ClassName", *owner);
        abs.PutChildAttribute("ParamTypeList", JoinWithSemicolon(declaration.paramTypes));
    }
}

void ProjectDatabase::WritePointerUses(CXmlDoc& abs, const AbstractInput& input) {
    for (const auto& [function, use] : input.variableUses) {
        // A ptToFunSeq of 0 means the use points to no function. Unlike WriteGlobalUses, this
        // keeps each remaining use, even several of one variable.
        if (use.ptToFunSeq == 0) continue;
        abs.AppendChildElement("VarUse");
        abs.PutChildAttribute("Id", std::to_string(use.id));
        abs.PutChildAttribute("PtToFunSeq", std::to_string(use.ptToFunSeq));
    }
}

// Records function 0 as a user of the globals that are read outside any function, as b is in "int
// a = b;". Without it, a variable read only there would seem unused. Writes at file scope are not
// counted.
void ProjectDatabase::AddFileScopeUsers(const std::multimap<int, VarUseData>& uses,
                                        std::map<int, std::map<int, int>>& variableUsers) {
    constexpr int kFileScope = 0;
    constexpr int kGlobalKind = 1;
    constexpr int kRead = 1;
    auto [first, last] = uses.equal_range(kFileScope);
    for (auto it = first; it != last; ++it) {
        const VarUseData& use = it->second;
        if (use.varKind == kGlobalKind && use.useType == kRead && use.varId >= 1) {
            variableUsers[use.varId].emplace(kFileScope, kFileScope);
        }
    }
}

// Adds the extern declarations made in function bodies to the variables, then their users. Only
// ids that were newly added get users here; a variable that was already in the table keeps the
// users it had. For "void g(void) { extern int v; v = 1; }" with g as function 4, v's id gains
// user 4.
void ProjectDatabase::AddBlockExterns(const std::map<int, VariantData>& allVariables,
                                      const std::multimap<int, VarUseData>& uses, std::map<int, VariantData>& variables,
                                      std::map<int, std::map<int, int>>& variableUsers) {
    std::set<int> added;
    for (const auto& [id, variable] : allVariables) {
        if (IsBlockExtern(variable) && variables.emplace(id, variable).second) added.insert(id);
    }
    for (const auto& [function, use] : uses) {
        if (use.funSeq > 0 && added.count(use.varId) != 0) variableUsers[use.varId].emplace(use.funSeq, use.funSeq);
    }
}

// Gives a definition the users that were recorded under another declaration of the same variable.
// If "extern int v;" has id 3 and user 5, and "int v = 0;" has id 8, then 8 gains user 5 and 3
// keeps it. Block externs take part only once AddBlockExterns has put them into both maps.
void ProjectDatabase::AddDeclarationUsersToDefinitions(const std::map<int, VariantData>& variables,
                                                       std::map<int, std::map<int, int>>& variableUsers) {
    auto atFileScope = [](const VariantData& v) { return (v.funSeq <= 0 || IsBlockExtern(v)) && !v.isStatic; };
    // A tentative definition ("const T v;" before "const T v = {...};") is one object with
    // the definition as well.
    for (const auto& [declarationId, declaration] : variables) {
        // Static variables are left out on both sides.
        if (!atFileScope(declaration)) continue;
        const auto users = variableUsers.find(declarationId);
        if (users == variableUsers.end() || users->second.empty()) continue;
        const std::map<int, int> declarationUsers = users->second;
        // There is no stop at the first match: each fitting definition receives the users. Two
        // tentative definitions of one name therefore pass their users to each other, since each
        // takes its turn as the declaration.
        for (const auto& [definitionId, definition] : variables) {
            // A declaration in a body records no namespace of its own (-1).
            const bool sameSpace =
                definition.namespaceId == declaration.namespaceId || IsBlockExtern(declaration);
            if (definitionId == declarationId || definition.isExtern || !atFileScope(definition) ||
                definition.name != declaration.name || !sameSpace) {
                continue;
            }
            variableUsers[definitionId].insert(declarationUsers.begin(), declarationUsers.end());
        }
    }
}

// Turns uses of function pointers into call records of the same type as ordinary calls. The map's
// key is not used; the called function comes from ptToFunSeq. A caller that is not in the table
// leaves the client name unset, and the call is still recorded.
std::map<int, FunUseData> ProjectDatabase::BuildInlineFunMap(const std::map<int, VarUseData>& pointerUses,
                                                             const std::map<int, FunctionInfo>& functions) {
    std::map<int, FunUseData> calls;
    for (const auto& [target, use] : pointerUses) {
        FunUseData call;
        call.id = use.id + kPointerCallBase;
        call.clientFunSeq = use.funSeq;
        const auto caller = functions.find(use.funSeq);
        if (caller != functions.end()) call.clientFunName = caller->second.name;
        const std::size_t paren = use.text2.find('(');
        // Cuts the use's text at its first parenthesis: "fp(a, b)" gives "fp". A text that starts
        // with one, such as "(*fp)(a)", would leave nothing and is kept whole, as is a text
        // without any.
        call.serverFunName = paren == std::string::npos || paren == 0 ? use.text2 : use.text2.substr(0, paren);
        call.serverFunSeq = use.ptToFunSeq;
        // The result is ordered by call id, and if two uses share an id the first one stays.
        calls.emplace(call.id, std::move(call));
    }
    return calls;
}

}  // namespace project
