/*
 * Turns the constant tables of one standard header into the record types the parser uses for
 * declarations read from source. BuildHeader picks a builder by number; each builder passes its
 * table to AddHeader, and three of them then add a type that a constant row cannot express.
 * Records gather in the object's macro map and lists, whose current sizes supply macro sequence
 * numbers and generated type names, so the order of additions shapes the result. SetMacroMap has
 * to come before BuildHeader, because the builders extend and consult the map it installs.
 */
#include "parser/stdheaders/std_header_lib.h"

#include <iterator>
#include <utility>

#include "parser/stdheaders/std_header_tables.h"

namespace {

using stdheaders::MacroRow;
using stdheaders::MemberRow;

// Neutral values for the numbers that a built-in macro does not come with:
// no source line, and no place on the include stack (like the macros of other
// system headers). Every other number of a built-in record keeps the record's
// initial 0.
constexpr int kNoLine = 0;
constexpr int kNoIncludeLevel = -1;

// Cuts at each comma without trimming blanks: "s,m" gives "s" and "m". An empty string still gives
// one empty name, so a macro without parameters needs a null pointer in its row rather than "".
std::vector<std::string> SplitParams(const char* params) {
    std::vector<std::string> names;
    std::string current;
    for (const char* p = params; *p != '\0'; ++p) {
        if (*p == ',') {
            names.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next name
            // is collected.
            current.clear();
        } else {
            current += *p;
        }
    }
    // The last name has no comma after it and is added here.
    names.push_back(std::move(current));
    return names;
}

// The tables hold at most one dimension as text; "" becomes an empty list rather than a list with
// one empty entry. The pointer is read at once, so it may not be null.
std::vector<std::string> Dimensions(const char* dim) {
    if (*dim == '\0') return {};
    return {dim};
}

VariantData MakeVariant(const char* type, const char* pointer, const char* name, const char* dim) {
    VariantData variant;
    variant.dimList = Dimensions(dim);
    variant.typeText = type;
    variant.prefix = pointer;
    variant.name = name;
    return variant;
}

// Members keep the order of the rows, which is their declaration order in the struct.
StructData MakeStruct(std::string name, std::span<const MemberRow> members) {
    StructData record;
    record.typeName = std::move(name);
    for (const MemberRow& member : members) {
        record.members.push_back(MakeVariant(member.type, member.pointer, member.name, member.dim));
    }
    return record;
}

}  // namespace

// Discards the macros held so far, including those a builder has added.
void CStdHeaderLib::SetMacroMap(MacroMap macros) { macroMap = std::move(macros); }

int CStdHeaderLib::BuildHeader(int headerId) {
    using Builder = int (CStdHeaderLib::*)();
    // Indexed by header number; 1 (assert.h) and 2 (ctype.h) have no builder.
    static constexpr Builder kBuilders[] = {
        nullptr,
        nullptr,
        nullptr,
        &CStdHeaderLib::BuildErrnoHeader,
        &CStdHeaderLib::BuildFloatHeader,
        &CStdHeaderLib::BuildLimitsHeader,
        &CStdHeaderLib::BuildLocaleHeader,
        &CStdHeaderLib::BuildMathHeader,
        &CStdHeaderLib::BuildSetjmpHeader,
        &CStdHeaderLib::BuildSignalHeader,
        &CStdHeaderLib::BuildStdargHeader,
        &CStdHeaderLib::BuildStddefHeader,
        &CStdHeaderLib::BuildStdioHeader,
        &CStdHeaderLib::BuildStdlibHeader,
        &CStdHeaderLib::BuildStringHeader,
        &CStdHeaderLib::BuildTimeHeader,
        &CStdHeaderLib::BuildWcharHeader,
        &CStdHeaderLib::BuildStdintHeader,
        &CStdHeaderLib::BuildFcntlHeader,
        &CStdHeaderLib::BuildIoHeader,
        &CStdHeaderLib::BuildSysSocketHeader,
        &CStdHeaderLib::BuildNetinetInHeader,
        &CStdHeaderLib::BuildInttypesHeader,
        &CStdHeaderLib::BuildSysStatHeader,
        &CStdHeaderLib::BuildSysTypesHeader,
    };
    // Catches the -1 that GetStdHeaderId returns for an unknown name before it can index the
    // table. The table has 25 entries, so 24 is the last valid number.
    if (headerId < 0 || headerId >= static_cast<int>(std::size(kBuilders))) return 1;
    const Builder builder = kBuilders[headerId];
    if (builder != nullptr) (this->*builder)();
    return 1;
}

void CStdHeaderLib::AddMacro(int isFunctionLike, std::string name, std::string head, std::string text) {
    AddMacroWithParams(isFunctionLike, std::move(name), std::move(head), std::move(text), {});
}

void CStdHeaderLib::AddMacroWithParams(int isFunctionLike, std::string name, std::string head,
                                       std::string text, std::vector<std::string> params) {
    MacroData macro;
    // The number is one past the count of all entries, with repeated names counted separately:
    // after 40 entries the next macro gets 41. It must be read before the emplace below.
    macro.seq = static_cast<int>(macroMap.size()) + 1;
    // Copied rather than moved, since the name is needed again as the map key.
    macro.name = name;
    macro.signature = std::move(head);
    macro.text = std::move(text);
    macro.params = std::move(params);
    macro.isFunctionLike = isFunctionLike;
    macro.line = kNoLine;
    macro.includeDepth = kNoIncludeLevel;
    // A multimap places a new entry after those of an equal key.
    macroMap.emplace(std::move(name), std::move(macro));
}

// The record's field names do not match the roles: name receives the aliased type and secondText
// the new name. For fpos_t, name is "long" or "long long" and secondText is "fpos_t".
void CStdHeaderLib::AddTypedef(int kind, std::string target, std::string name, std::string pointer,
                               std::vector<std::string> dims) {
    TypedefData record;
    record.intCol12 = kind;
    record.name = std::move(target);
    record.secondText = std::move(name);
    record.fixedText = std::move(pointer);
    record.firstList = std::move(dims);
    typedefList.push_back(std::move(record));
}

int CStdHeaderLib::AddHeader(const stdheaders::HeaderContent& content) {
    for (const MacroRow& row : content.macros) {
        // Null, not emptiness, marks an object-like macro; its head is then just its name.
        if (row.params == nullptr) {
            AddMacro(0, row.name, row.name, row.text);
        } else {
            // The head is rebuilt from the row, so "offsetof" with "s,m" gives "offsetof(s,m)",
            // while the split names go into the parameter list.
            AddMacroWithParams(1, row.name, std::string(row.name) + "(" + row.params + ")", row.text,
                               SplitParams(row.params));
        }
    }
    for (const stdheaders::TypedefRow& row : content.typedefs) {
        AddTypedef(row.kind, row.target, row.name, row.pointer, Dimensions(row.dim));
    }
    for (const stdheaders::StructRow& row : content.structs) {
        structList.push_back(MakeStruct(row.name, row.members));
    }
    for (const stdheaders::EnumRow& row : content.enums) {
        EnumData record;
        for (const stdheaders::EnumeratorRow& enumerator : row.enumerators) {
            record.enumNames.emplace_back(enumerator.name);
            record.enumValues.push_back(enumerator.value);
        }
        // An unnamed enum is named after its place in the list, counted once
        // its enumerators are complete.
        record.name = row.name != nullptr
                          ? std::string(row.name)
                          : content.unnamedEnumPrefix + std::to_string(enumList.size() + 1);
        enumList.push_back(std::move(record));
    }
    for (const stdheaders::VariableRow& row : content.variables) {
        // Variable rows have no pointer or dimension column, so both are passed as empty text.
        variantList.push_back(MakeVariant(row.type, "", row.name, ""));
    }
    return 1;
}

// fpos_t follows FILE; its target depends on whether the macro map holds
// __MSVCRT__ at this moment, whatever its text.
void CStdHeaderLib::AddFposTypedef() {
    const char* target = macroMap.contains("__MSVCRT__") ? "long long" : "long";
    AddTypedef(stdheaders::kTypedefKindPlain, target, "fpos_t", "", {});
}

// imaxdiv_t names a generated struct of two intmax_t members.
void CStdHeaderLib::AddImaxdivType() {
    static constexpr MemberRow kImaxdivMembers[] = {{"intmax_t", "", "quot", ""}, {"intmax_t", "", "rem", ""}};
    // The size is read before the push, so the number is the struct's own place in the list: with
    // an empty list the name ends in 1. Structs added earlier shift it.
    std::string name = "QK_SYS_IN_STRUCT_" + std::to_string(structList.size() + 1);
    // The name is copied here because the typedef below must refer to the same struct.
    structList.push_back(MakeStruct(name, kImaxdivMembers));
    AddTypedef(stdheaders::kTypedefKindPlain, "struct " + name, "imaxdiv_t", "", {});
}

int CStdHeaderLib::BuildErrnoHeader() { return AddHeader(stdheaders::kErrnoHeader); }

int CStdHeaderLib::BuildFloatHeader() { return AddHeader(stdheaders::kFloatHeader); }

int CStdHeaderLib::BuildLimitsHeader() { return AddHeader(stdheaders::kLimitsHeader); }

int CStdHeaderLib::BuildLocaleHeader() {
    AddHeader(stdheaders::kLocaleHeader);
    // Runs after the table rows, so the lookup of __MSVCRT__ sees the caller's macros and this
    // header's own.
    AddFposTypedef();
    return 1;
}

int CStdHeaderLib::BuildMathHeader() { return AddHeader(stdheaders::kMathHeader); }

int CStdHeaderLib::BuildSetjmpHeader() { return AddHeader(stdheaders::kSetjmpHeader); }

int CStdHeaderLib::BuildSignalHeader() { return AddHeader(stdheaders::kSignalHeader); }

int CStdHeaderLib::BuildStdargHeader() { return AddHeader(stdheaders::kStdargHeader); }

int CStdHeaderLib::BuildStddefHeader() { return AddHeader(stdheaders::kStddefHeader); }

int CStdHeaderLib::BuildStdioHeader() {
    AddHeader(stdheaders::kStdioHeader);
    AddFposTypedef();
    return 1;
}

int CStdHeaderLib::BuildStdlibHeader() { return AddHeader(stdheaders::kStdlibHeader); }

int CStdHeaderLib::BuildStringHeader() { return AddHeader(stdheaders::kStringHeader); }

int CStdHeaderLib::BuildTimeHeader() { return AddHeader(stdheaders::kTimeHeader); }

int CStdHeaderLib::BuildWcharHeader() { return AddHeader(stdheaders::kWcharHeader); }

int CStdHeaderLib::BuildStdintHeader() { return AddHeader(stdheaders::kStdintHeader); }

int CStdHeaderLib::BuildInttypesHeader() {
    AddHeader(stdheaders::kInttypesHeader);
    // Comes last so that the generated struct is numbered after any structs from the table.
    AddImaxdivType();
    return 1;
}

int CStdHeaderLib::BuildFcntlHeader() { return AddHeader(stdheaders::kFcntlHeader); }

int CStdHeaderLib::BuildIoHeader() { return AddHeader(stdheaders::kIoHeader); }

int CStdHeaderLib::BuildSysStatHeader() { return AddHeader(stdheaders::kSysStatHeader); }

int CStdHeaderLib::BuildSysTypesHeader() { return AddHeader(stdheaders::kSysTypesHeader); }

int CStdHeaderLib::BuildSysSocketHeader() { return AddHeader(stdheaders::kSysSocketHeader); }

int CStdHeaderLib::BuildNetinetInHeader() { return AddHeader(stdheaders::kNetinetInHeader); }
