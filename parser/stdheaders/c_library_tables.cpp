// Contents of the C standard library headers, modelled on a 32-bit C run-time.
#include "parser/stdheaders/std_header_tables.h"

namespace stdheaders {
namespace {

// errno.h: there are no macros for 15, 26, 35 and 37.
constexpr MacroRow kErrnoMacros[] = {
    {"EPERM", nullptr, "1"},         {"ENOENT", nullptr, "2"},        {"ESRCH", nullptr, "3"},
    {"EINTR", nullptr, "4"},         {"EIO", nullptr, "5"},           {"ENXIO", nullptr, "6"},
    {"E2BIG", nullptr, "7"},         {"ENOEXEC", nullptr, "8"},       {"EBADF", nullptr, "9"},
    {"ECHILD", nullptr, "10"},       {"EAGAIN", nullptr, "11"},       {"ENOMEM", nullptr, "12"},
    {"EACCES", nullptr, "13"},       {"EFAULT", nullptr, "14"},       {"EBUSY", nullptr, "16"},
    {"EEXIST", nullptr, "17"},       {"EXDEV", nullptr, "18"},        {"ENODEV", nullptr, "19"},
    {"ENOTDIR", nullptr, "20"},      {"EISDIR", nullptr, "21"},       {"EINVAL", nullptr, "22"},
    {"ENFILE", nullptr, "23"},       {"EMFILE", nullptr, "24"},       {"ENOTTY", nullptr, "25"},
    {"EFBIG", nullptr, "27"},        {"ENOSPC", nullptr, "28"},       {"ESPIPE", nullptr, "29"},
    {"EROFS", nullptr, "30"},        {"EMLINK", nullptr, "31"},       {"EPIPE", nullptr, "32"},
    {"EDOM", nullptr, "33"},         {"ERANGE", nullptr, "34"},       {"EDEADLK", nullptr, "36"},
    {"ENAMETOOLONG", nullptr, "38"}, {"ENOLCK", nullptr, "39"},       {"ENOSYS", nullptr, "40"},
    {"ENOTEMPTY", nullptr, "41"},    {"EILSEQ", nullptr, "42"},
};
// The name is a plain int variable here rather than a macro, so the table goes into the variables
// slot of kErrnoHeader, separate from the error numbers.
constexpr VariableRow kErrnoVariables[] = {{"int", "errno"}};

// The values of each format have to agree with one another. For float, FLT_MANT_DIG 24 gives
// FLT_EPSILON as 2 to the power 1-24, about 1.19e-07, and FLT_MIN_EXP -125 gives FLT_MIN as 2 to
// the power -126, about 1.18e-38. The LDBL rows describe a 64-bit mantissa, so they can't be
// copied from the DBL rows with their 53 bits. Negative exponents are in parentheses so that each
// stays one operand wherever the macro is expanded.
constexpr MacroRow kFloatMacros[] = {
    {"FLT_ROUNDS", nullptr, "1"},
    {"FLT_RADIX", nullptr, "2"},
    {"FLT_NORMALIZE", nullptr, "0"},
    {"FLT_MIN_EXP", nullptr, "(-125)"},
    {"FLT_MIN_10_EXP", nullptr, "(-37)"},
    {"FLT_MIN", nullptr, "1.175494351e-38F"},
    {"FLT_MAX_EXP", nullptr, "128"},
    {"FLT_MAX_10_EXP", nullptr, "38"},
    {"FLT_MAX", nullptr, "3.402823466e+38F"},
    {"FLT_MANT_DIG", nullptr, "24"},
    {"FLT_GUARD", nullptr, "0"},
    {"FLT_EPSILON", nullptr, "1.192092896e-07F"},
    {"FLT_DIG", nullptr, "6"},
    {"DBL_DIG", nullptr, "15"},
    {"DBL_EPSILON", nullptr, "2.2204460492503131e-016"},
    {"DBL_MANT_DIG", nullptr, "53"},
    {"DBL_MAX", nullptr, "1.7976931348623158e+308"},
    {"DBL_MAX_10_EXP", nullptr, "308"},
    {"DBL_MAX_EXP", nullptr, "1024"},
    {"DBL_MIN", nullptr, "2.2250738585072014e-308"},
    {"DBL_MIN_10_EXP", nullptr, "(-307)"},
    {"DBL_MIN_EXP", nullptr, "(-1021)"},
    {"_DBL_RADIX", nullptr, "2"},
    {"_DBL_ROUNDS", nullptr, "1"},
    {"LDBL_DIG", nullptr, "18"},
    {"LDBL_EPSILON", nullptr, "1.08420217248550443412e-019L"},
    {"LDBL_MANT_DIG", nullptr, "64"},
    {"LDBL_MAX", nullptr, "1.189731495357231765e+4932L"},
    {"LDBL_MAX_10_EXP", nullptr, "4932"},
    {"LDBL_MAX_EXP", nullptr, "16384"},
    {"LDBL_MIN", nullptr, "3.3621031431120935063e-4932L"},
    {"LDBL_MIN_10_EXP", nullptr, "(-4931)"},
    {"LDBL_MIN_EXP", nullptr, "(-16381)"},
    {"_LDBL_RADIX", nullptr, "2"},
    {"_LDBL_ROUNDS", nullptr, "1"},
};

// CHAR_MIN is 0 while CHAR_MAX is 127, as the modelled run-time has them.
constexpr MacroRow kLimitsMacros[] = {
    {"CHAR_BIT", nullptr, "8"},
    {"CHAR_MAX", nullptr, "127"},
    {"INT_MIN", nullptr, "(-2147483647 - 1)"},
    {"INT_MAX", nullptr, "2147483647"},
    {"UINT_MAX", nullptr, "0xffffffff"},
    {"LONG_MIN", nullptr, "(-2147483647L - 1)"},
    {"LONG_MAX", nullptr, "2147483647L"},
    {"ULONG_MAX", nullptr, "0xffffffffUL"},
    {"SCHAR_MIN", nullptr, "(-128)"},
    {"SCHAR_MAX", nullptr, "127"},
    {"UCHAR_MAX", nullptr, "255"},
    {"CHAR_MIN", nullptr, "0"},
    {"MB_LEN_MAX", nullptr, "2"},
    {"SHRT_MAX", nullptr, "32767"},
    {"SHRT_MIN", nullptr, "(-SHRT_MAX-1)"},
    {"USHRT_MAX", nullptr, "0xffff"},
    {"LONG_LONG_MAX", nullptr, "9223372036854775807LL"},
    {"LONG_LONG_MIN", nullptr, "(-LONG_LONG_MAX-1)"},
    {"LLONG_MAX", nullptr, "9223372036854775807LL"},
    {"LLONG_MIN", nullptr, "(-9223372036854775808)"},
};

// The categories are plain numbers and not bits, so they can't be combined: LC_COLLATE | LC_CTYPE
// is 1 | 2 = 3, which is LC_MONETARY.
constexpr MacroRow kLocaleMacros[] = {
    {"LC_ALL", nullptr, "0"},     {"LC_COLLATE", nullptr, "1"}, {"LC_CTYPE", nullptr, "2"},
    {"LC_MONETARY", nullptr, "3"}, {"LC_NUMERIC", nullptr, "4"}, {"LC_TIME", nullptr, "5"},
};

// A row gives the base type, the pointer part, the name and the array dimension, with an empty
// string for a part that does not apply. Keep the order, since C lays members out as declared: ten
// 4-byte pointers put int_frac_digits at offset 40, and the eight chars end the struct at 48
// bytes.
constexpr MemberRow kLconvMembers[] = {
    {"char", "*", "decimal_point", ""},
    {"char", "*", "thousands_sep", ""},
    {"char", "*", "grouping", ""},
    {"char", "*", "int_curr_symbol", ""},
    {"char", "*", "currency_symbol", ""},
    {"char", "*", "mon_decimal_point", ""},
    {"char", "*", "mon_thousands_sep", ""},
    {"char", "*", "mon_grouping", ""},
    {"char", "*", "positive_sign", ""},
    {"char", "*", "negative_sign", ""},
    {"char", "", "int_frac_digits", ""},
    {"char", "", "frac_digits", ""},
    {"char", "", "p_cs_precedes", ""},
    {"char", "", "p_sep_by_space", ""},
    {"char", "", "n_cs_precedes", ""},
    {"char", "", "n_sep_by_space", ""},
    {"char", "", "p_sign_posn", ""},
    {"char", "", "n_sign_posn", ""},
};
// The name includes the struct keyword, as in kStdioStructs, while kStdlibStructs and kTimeStructs
// give theirs without it. Anything that looks a struct up by name has to use the exact spelling.
constexpr StructRow kLocaleStructs[] = {{"struct lconv", kLconvMembers}};

// The expansion is the name of a variable and not a number, so it resolves only if kMathVariables
// is added with it.
constexpr MacroRow kMathMacros[] = {{"HUGE_VAL", nullptr, "_HUGE"}};
constexpr VariableRow kMathVariables[] = {{"double", "_HUGE"}};

// _JBTYPE and _JBLEN describe the element type and length of jmp_buf, which the typedef below
// writes out again.
constexpr MacroRow kSetjmpMacros[] = {{"_JBTYPE", nullptr, "int"}, {"_JBLEN", nullptr, "16"}};
// This stands for int jmp_buf[16], an array of 64 bytes with a 4-byte int. The type and the
// dimension are literals and not _JBTYPE and _JBLEN, so a change to either macro has to be made
// here too.
constexpr TypedefRow kSetjmpTypedefs[] = {{kPlain, "int", "jmp_buf", "", "16"}};

// The signal numbers have gaps, so a loop over them can't assume that each number has a name. NSIG
// is one more than the highest signal, 22, and must grow if a higher one is added.
constexpr MacroRow kSignalMacros[] = {
    {"SIGINT", nullptr, "2"},    {"SIGILL", nullptr, "4"},     {"SIGFPE", nullptr, "8"},
    {"SIGSEGV", nullptr, "11"},  {"SIGTERM", nullptr, "15"},   {"SIGBREAK", nullptr, "21"},
    {"SIGABRT", nullptr, "22"},  {"NSIG", nullptr, "23"},
};
constexpr TypedefRow kSignalTypedefs[] = {{kPlain, "unsigned long", "sigset_t", "", ""}};

// The pointer is held apart from the base type, so the row means char *va_list. kStdioTypedefs
// repeats it; keep the two the same.
constexpr TypedefRow kStdargTypedefs[] = {{kPlain, "char", "va_list", "*", ""}};

// The second field holds the whole parameter list as one comma-separated string; nullptr there
// marks a macro without parameters. The body takes the address of a member of an object imagined
// at address 0, so the address is the offset: for grouping in struct lconv, after two 4-byte
// pointers, it is 8.
constexpr MacroRow kStddefMacros[] = {{"offsetof", "s,m", "(size_t)&(((s *)0)->m)"}};
// Several headers repeat size_t and wchar_t so that each can be included without the others.
// Change the target in all of those tables at once, or the type would depend on which header was
// included.
constexpr TypedefRow kStddefTypedefs[] = {
    {kPlain, "unsigned int", "size_t", "", ""},
    {kPlain, "unsigned short", "wchar_t", "", ""},
    {kPlain, "int", "ptrdiff_t", "", ""},
};

// _IOLBF and _IOSTRG share the value 0x0040.
constexpr MacroRow kStdioMacros[] = {
    {"_IOFBF", nullptr, "0"},          {"_IOLBF", nullptr, "0x0040"},   {"_IONBF", nullptr, "0x0004"},
    {"_IOREAD", nullptr, "1"},         {"_IOWRT", nullptr, "2"},        {"_IOMYBUF", nullptr, "0x0008"},
    {"_IOEOF", nullptr, "0x0010"},     {"_IOERR", nullptr, "0x0020"},   {"_IOSTRG", nullptr, "0x0040"},
    {"_IORW", nullptr, "0x0080"},      {"_IOAPPEND", nullptr, "0x0200"}, {"EOF", nullptr, "(-1)"},
    {"SEEK_SET", nullptr, "0"},        {"SEEK_CUR", nullptr, "1"},      {"SEEK_END", nullptr, "2"},
    {"FILENAME_MAX", nullptr, "260"},  {"FOPEN_MAX", nullptr, "20"},    {"BUFSIZ", nullptr, "512"},
};
// The sixth typedef, fpos_t, follows these; its target depends on the macro map.
constexpr TypedefRow kStdioTypedefs[] = {
    {kPlain, "unsigned int", "size_t", "", ""},
    {kPlain, "unsigned short", "wchar_t", "", ""},
    {kPlain, "char", "va_list", "*", ""},
    {kPlain, "char", "__VALIST", "*", ""},
    {kTypedefKindFile, "struct _iobuf", "FILE", "", ""},
};
constexpr MemberRow kIobufMembers[] = {
    {"char", "*", "_ptr", ""},  {"int", "", "_cnt", ""},     {"char", "*", "_base", ""},
    {"int", "", "_flag", ""},   {"int", "", "_file", ""},    {"int", "", "_charbuf", ""},
    {"int", "", "_bufsiz", ""}, {"char", "*", "_tmpfname", ""},
};
// The name has to match the target text of the FILE typedef in kStdioTypedefs, struct _iobuf, or
// FILE would name a struct that this header does not define.
constexpr StructRow kStdioStructs[] = {{"struct _iobuf", kIobufMembers}};

// The limits for the parts of a path do not add up to _MAX_PATH: 3 + 256 + 256 + 256 is 771, well
// above 260, so parts that each fit can still make a path that is too long.
constexpr MacroRow kStdlibMacros[] = {
    {"EXIT_SUCCESS", nullptr, "0"}, {"EXIT_FAILURE", nullptr, "1"}, {"RAND_MAX", nullptr, "0x7FFF"},
    {"_MAX_PATH", nullptr, "260"},  {"_MAX_DRIVE", nullptr, "3"},   {"_MAX_DIR", nullptr, "256"},
    {"_MAX_FNAME", nullptr, "256"}, {"_MAX_EXT", nullptr, "256"},
};
constexpr TypedefRow kStdlibTypedefs[] = {
    {kPlain, "unsigned int", "size_t", "", ""},
    {kPlain, "unsigned short", "wchar_t", "", ""},
};
// _ldiv_t has int members too, as in the modelled run-time.
constexpr MemberRow kDivMembers[] = {{"int", "", "quot", ""}, {"int", "", "rem", ""}};
// Both structs use the one member table, so an edit to kDivMembers changes both. Give _ldiv_t a
// table of its own if the two are ever to differ.
constexpr StructRow kStdlibStructs[] = {{"_div_t", kDivMembers}, {"_ldiv_t", kDivMembers}};

constexpr TypedefRow kStringTypedefs[] = {{kPlain, "unsigned int", "size_t", "", ""}};

// With clock_t a long, dividing by this is integer division: 2500 ticks / 1000 gives 2, not 2.5.
constexpr MacroRow kTimeMacros[] = {{"CLOCKS_PER_SEC", nullptr, "1000"}};
// A 32-bit long limits time_t to 2147483647 seconds. The time_t row also stands in the tables for
// the io and sys/types headers and has to stay the same there.
constexpr TypedefRow kTimeTypedefs[] = {
    {kPlain, "long", "clock_t", "", ""},
    {kPlain, "long", "time_t", "", ""},
    {kPlain, "unsigned int", "size_t", "", ""},
};

}  // namespace

// Defined outside the unnamed namespaces, unlike the other member tables here, so that the name
// can be shared beyond this file. The bound must equal the number of rows: a tenth row would not
// compile, and a missing one would leave an empty row at the end. In the C library months count
// from 0 and years from 1900, so March 2024 has tm_mon 2 and tm_year 124.
const MemberRow kTmMembers[9] = {
    {"int", "", "tm_sec", ""},  {"int", "", "tm_min", ""},  {"int", "", "tm_hour", ""},
    {"int", "", "tm_mday", ""}, {"int", "", "tm_mon", ""},  {"int", "", "tm_year", ""},
    {"int", "", "tm_wday", ""}, {"int", "", "tm_yday", ""}, {"int", "", "tm_isdst", ""},
};

namespace {
// This comes after kTmMembers because it refers to that array, and so needs a second unnamed
// namespace.
constexpr StructRow kTimeStructs[] = {{"tm", kTmMembers}};
}  // namespace

// The slots go by position: macros, typedefs, structs, enums, variables and a string. An empty {}
// keeps the later slots in place; errno needs three of them before its variables.
const HeaderContent kErrnoHeader = {kErrnoMacros, {}, {}, {}, kErrnoVariables, ""};
const HeaderContent kFloatHeader = {kFloatMacros, {}, {}, {}, {}, ""};
const HeaderContent kLimitsHeader = {kLimitsMacros, {}, {}, {}, {}, ""};
// The typedefs are those of stdio.h, shared and not copied, so an edit to kStdioTypedefs changes
// this header as well.
const HeaderContent kLocaleHeader = {kLocaleMacros, kStdioTypedefs, kLocaleStructs, {}, {}, ""};
const HeaderContent kMathHeader = {kMathMacros, {}, {}, {}, kMathVariables, ""};
const HeaderContent kSetjmpHeader = {kSetjmpMacros, kSetjmpTypedefs, {}, {}, {}, ""};
const HeaderContent kSignalHeader = {kSignalMacros, kSignalTypedefs, {}, {}, {}, ""};
const HeaderContent kStdargHeader = {{}, kStdargTypedefs, {}, {}, {}, ""};
const HeaderContent kStddefHeader = {kStddefMacros, kStddefTypedefs, {}, {}, {}, ""};
// The typedef table is also used by kLocaleHeader, but the struct behind FILE is listed here and
// not there.
const HeaderContent kStdioHeader = {kStdioMacros, kStdioTypedefs, kStdioStructs, {}, {}, ""};
const HeaderContent kStdlibHeader = {kStdlibMacros, kStdlibTypedefs, kStdlibStructs, {}, {}, ""};
const HeaderContent kStringHeader = {{}, kStringTypedefs, {}, {}, {}, ""};
const HeaderContent kTimeHeader = {kTimeMacros, kTimeTypedefs, kTimeStructs, {}, {}, ""};

}  // namespace stdheaders
