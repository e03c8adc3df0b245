#pragma once
// The contents of the built-in standard headers as plain constant tables.
// Each header's rows are listed in the order in which its builder adds them:
// the macro order decides the sequence numbers, so it is part of the data.
#include <span>

namespace stdheaders {

// One macro. `params` is null for an object-like macro; for a function-like one
// it holds the parameter names separated by commas ("s,m"), and the head text is
// the name followed by the parameters in parentheses ("offsetof(s,m)").
struct MacroRow {
    const char* name;
    const char* params;
    const char* text;
};

// One typedef. `dim` is the single array dimension, empty when there is none.
struct TypedefRow {
    int kind;
    const char* target;
    const char* name;
    const char* pointer;
    const char* dim;
};

// One struct member: type text, pointer suffix, name and single array dimension
// (empty when the member is no array).
struct MemberRow {
    const char* type;
    const char* pointer;
    const char* name;
    const char* dim;
};

struct StructRow {
    const char* name;
    std::span<const MemberRow> members;
};

struct EnumeratorRow {
    const char* name;
    int value;
};

// `name` is null for an enum the header leaves unnamed; the builder names it
// with the header's prefix and its place in the enum list.
struct EnumRow {
    const char* name;
    std::span<const EnumeratorRow> enumerators;
};

// One global variable (none of them is a pointer).
struct VariableRow {
    const char* type;
    const char* name;
};

// Everything one header adds, list by list.
struct HeaderContent {
    std::span<const MacroRow> macros;
    std::span<const TypedefRow> typedefs;
    std::span<const StructRow> structs;
    std::span<const EnumRow> enums;
    std::span<const VariableRow> variables;
    const char* unnamedEnumPrefix;
};

// The typedef kind of FILE, whose target is a struct; every other typedef is plain.
inline constexpr int kTypedefKindFile = 1;
inline constexpr int kTypedefKindPlain = 6;
// Short name for the table rows.
inline constexpr int kPlain = kTypedefKindPlain;

// The members of struct tm, which time.h and wchar.h both add.
extern const MemberRow kTmMembers[9];

// C standard library headers.
extern const HeaderContent kErrnoHeader;
extern const HeaderContent kFloatHeader;
extern const HeaderContent kLimitsHeader;
extern const HeaderContent kLocaleHeader;  // without fpos_t, which depends on the macros
extern const HeaderContent kMathHeader;
extern const HeaderContent kSetjmpHeader;
extern const HeaderContent kSignalHeader;
extern const HeaderContent kStdargHeader;
extern const HeaderContent kStddefHeader;
extern const HeaderContent kStdioHeader;  // without fpos_t, which depends on the macros
extern const HeaderContent kStdlibHeader;
extern const HeaderContent kStringHeader;
extern const HeaderContent kTimeHeader;

// Wide-character and fixed-width integer headers.
extern const HeaderContent kWcharHeader;
extern const HeaderContent kStdintHeader;
extern const HeaderContent kInttypesHeader;  // without the imaxdiv_t struct and typedef

// File and system type headers.
extern const HeaderContent kFcntlHeader;
extern const HeaderContent kIoHeader;
extern const HeaderContent kSysStatHeader;
extern const HeaderContent kSysTypesHeader;

// Socket headers.
extern const HeaderContent kSysSocketHeader;
extern const HeaderContent kNetinetInHeader;

}  // namespace stdheaders
