#pragma once
// The fields the Java rules read, under the names the rules use, mapped onto the members
// the loader fills from a Java file's records. This is the one place that knows which
// column of .var, .vus, .fun and the class record 055 carries what for Java; the rules
// read the records only through these accessors.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "model/records/records.h"

namespace app::rules::java_fields {

// ---- Class record 055 of a Java file -------------------------------------------------------
inline int StartLine(const ClassInfo& info) { return info.startLine; }  // second integer
inline int EndLine(const ClassInfo& info) { return info.endLine; }      // third integer
// Seventh integer: the kind code; the constructor-call rule looks for 2.
inline int KindCode(const ClassInfo& info) { return info.classNum17; }
// Ninth integer: the class flag; the rules ask only whether it is set.
inline int ClassFlag(const ClassInfo& info) { return info.classNum11; }
// The attributes and the defined methods, which the loader's link pass files under the class.
inline const std::vector<VariantData>& Attributes(const ClassInfo& info) { return info.memberVars; }
inline const std::map<int, FunctionInfo>& Methods(const ClassInfo& info) { return info.memberFunctions; }

// ---- Function definition (.fun) ----------------------------------------------------------------
inline int DeclLine(const FunctionInfo& function) { return function.declStartLine; }
inline int Access(const FunctionInfo& function) { return function.Access(); }
inline int ClassId(const FunctionInfo& function) { return function.classId; }
inline bool IsStatic(const FunctionInfo& function) { return function.isStatic; }
// The second text of the record; the .fun reader leaves it empty.
inline const std::string& SecondText(const FunctionInfo& function) { return function.spareText; }
// .fun carries no parameter list: a definition's parameter types are those of its .fnm
// line, entry id - 1 of the name list. Null when the list has no entry for the id.
inline const std::vector<std::string>* ParamTypes(const std::vector<FunNameData>& fnmList, int functionId) {
    if (functionId < 1 || static_cast<std::size_t>(functionId) > fnmList.size()) return nullptr;
    return &fnmList[static_cast<std::size_t>(functionId) - 1].paramTypes;
}

// ---- Variable (.var) --------------------------------------------------------------------------------
inline int Line(const VariantData& variable) { return variable.DeclLine(); }           // fourth integer
inline int OwnerFunctionId(const VariantData& variable) { return variable.funSeq; }    // third integer
// Fifth integer: the start line of the block that declares the variable.
inline int ScopeLine(const VariantData& variable) { return variable.intCol24; }
// Ninth integer: the class of an attribute.
inline int OwnerClassId(const VariantData& variable) { return variable.ownerTypeId; }
inline bool IsStatic(const VariantData& variable) { return variable.isStatic; }  // column 60
// The flag of column 78, which for C and C++ says the type held "const".
inline bool IsFinal(const VariantData& variable) { return variable.flagCol78; }
inline const std::string& Type(const VariantData& variable) { return variable.typeText; }
inline const std::string& InitialValue(const VariantData& variable) { return variable.defaultVal; }

// ---- Variable use (.vus) -------------------------------------------------------------------------
inline int UseLine(const VarUseData& use) { return use.useLine; }
// Sixth integer: the start line of the block in which the use stands.
inline int ScopeLine(const VarUseData& use) { return use.intCol30; }
inline bool Writes(const VarUseData& use) { return use.useType == 0; }

// ---- Call (.fui) ------------------------------------------------------------------------------------
inline int CallLine(const FunUseData& call) { return call.callLine; }

}  // namespace app::rules::java_fields
