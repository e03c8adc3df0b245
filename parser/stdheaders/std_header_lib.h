#pragma once
// DESIGN parser/stdheaders/: the built-in standard headers: CStdHeaderLib (this header)
// builds one header by its number (std_header_id.h) from the constant tables of
// std_header_tables.h, whose rows live in *_tables.cpp by header family.
//
// CStdHeaderLib: synthesises the macros, typedefs, structs, enums and global
// variables of the standard headers known by number, so that an include of one
// of them reads no file. One object serves one include: it is given the
// parser's macros, builds one header and is read out through the getters.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/records/declarations.h"
#include "model/records/macros.h"

namespace stdheaders {
struct HeaderContent;
}

class CStdHeaderLib {
public:
    using MacroMap = std::multimap<std::string, MacroData>;

    CStdHeaderLib() = default;

    // Replaces the macro map by the given one.
    void SetMacroMap(MacroMap macros);
    // Runs the builder of header number 3 to 24; other numbers add nothing.
    // Returns 1 in every case.
    int BuildHeader(int headerId);

    MacroMap GetMacroMap() const { return macroMap; }
    // The macro map handed back without a copy; the library's own is left empty.
    MacroMap TakeMacroMap() { return std::exchange(macroMap, {}); }
    std::vector<StructData> GetStructList() const { return structList; }
    std::vector<UnionData> GetUnionList() const { return unionList; }
    std::vector<TypedefData> GetTypedefList() const { return typedefList; }
    std::vector<EnumData> GetEnumList() const { return enumList; }
    std::vector<VariantData> GetVariantList() const { return variantList; }

    // Adds one macro after any entries of the same name, with the next
    // sequence number; the parameter list of AddMacro is empty.
    void AddMacro(int isFunctionLike, std::string name, std::string head, std::string text);
    void AddMacroWithParams(int isFunctionLike, std::string name, std::string head, std::string text,
                            std::vector<std::string> params);

private:
    int BuildErrnoHeader();
    int BuildFloatHeader();
    int BuildLimitsHeader();
    int BuildLocaleHeader();
    int BuildMathHeader();
    int BuildSetjmpHeader();
    int BuildSignalHeader();
    int BuildStdargHeader();
    int BuildStddefHeader();
    int BuildStdioHeader();
    int BuildStdlibHeader();
    int BuildStringHeader();
    int BuildTimeHeader();
    int BuildWcharHeader();
    int BuildStdintHeader();
    int BuildFcntlHeader();
    int BuildIoHeader();
    int BuildSysSocketHeader();
    int BuildNetinetInHeader();
    int BuildInttypesHeader();
    int BuildSysStatHeader();
    int BuildSysTypesHeader();

    // Adds a header's table rows: macros, typedefs, structs, enums, variables;
    // returns 1, a builder's result.
    int AddHeader(const stdheaders::HeaderContent& content);
    void AddFposTypedef();
    void AddImaxdivType();
    void AddTypedef(int kind, std::string target, std::string name, std::string pointer,
                    std::vector<std::string> dims);

    MacroMap macroMap;
    std::vector<StructData> structList;
    std::vector<UnionData> unionList;
    std::vector<TypedefData> typedefList;
    std::vector<EnumData> enumList;
    std::vector<VariantData> variantList;
};
