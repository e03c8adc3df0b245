// Contents of the file and system type headers.
#include "parser/stdheaders/std_header_tables.h"

namespace stdheaders {
namespace {

// The names without the underscore stand for those with it; there is no
// O_RAW and no O_SHORT_LIVED.
constexpr MacroRow kFcntlMacros[] = {
    {"_O_RDONLY", nullptr, "0"},
    {"_O_WRONLY", nullptr, "1"},
    {"_O_RDWR", nullptr, "2"},
    {"_O_ACCMODE", nullptr, "(_O_RDONLY|_O_WRONLY|_O_RDWR)"},
    {"_O_APPEND", nullptr, "0x0008"},
    {"_O_RANDOM", nullptr, "0x0010"},
    {"_O_SEQUENTIAL", nullptr, "0x0020"},
    {"_O_TEMPORARY", nullptr, "0x0040"},
    {"_O_NOINHERIT", nullptr, "0x0080"},
    {"_O_CREAT", nullptr, "0x0100"},
    {"_O_TRUNC", nullptr, "0x0200"},
    {"_O_EXCL", nullptr, "0x0400"},
    {"_O_SHORT_LIVED", nullptr, "0x1000"},
    {"_O_TEXT", nullptr, "0x4000"},
    {"_O_BINARY", nullptr, "0x8000"},
    {"_O_RAW", nullptr, "_O_BINARY"},
    {"O_RDONLY", nullptr, "_O_RDONLY"},
    {"O_WRONLY", nullptr, "_O_WRONLY"},
    {"O_RDWR", nullptr, "_O_RDWR"},
    {"O_ACCMODE", nullptr, "_O_ACCMODE"},
    {"O_APPEND", nullptr, "_O_APPEND"},
    {"O_CREAT", nullptr, "_O_CREAT"},
    {"O_TRUNC", nullptr, "_O_TRUNC"},
    {"O_EXCL", nullptr, "_O_EXCL"},
    {"O_TEXT", nullptr, "_O_TEXT"},
    {"O_BINARY", nullptr, "_O_BINARY"},
    {"O_TEMPORARY", nullptr, "_O_TEMPORARY"},
    {"O_NOINHERIT", nullptr, "_O_NOINHERIT"},
    {"O_SEQUENTIAL", nullptr, "_O_SEQUENTIAL"},
    {"O_RANDOM", nullptr, "_O_RANDOM"},
};

// HANDLE_MAX names FOPEN_MAX of stdio.h, which this header does not add.
constexpr MacroRow kIoMacros[] = {
    {"_A_NORMAL", nullptr, "0x00"}, {"_A_RDONLY", nullptr, "0x01"}, {"_A_HIDDEN", nullptr, "0x02"},
    {"_A_SYSTEM", nullptr, "0x04"}, {"_A_SUBDIR", nullptr, "0x10"}, {"_A_ARCH", nullptr, "0x20"},
    {"F_OK", nullptr, "0"},         {"X_OK", nullptr, "1"},         {"W_OK", nullptr, "2"},
    {"R_OK", nullptr, "4"},         {"HANDLE_MAX", nullptr, "FOPEN_MAX"},
};
// The find structs below depend on these rows: time_t types their first four members, _fsize_t the
// size in _wfinddata_t, and wchar_t the names in the two wide structs.
constexpr TypedefRow kIoTypedefs[] = {
    {kPlain, "long", "time_t", "", ""},
    {kPlain, "unsigned long", "_fsize_t", "", ""},
    {kPlain, "unsigned short", "wchar_t", "", ""},
};
// attrib is a time_t in all four, as the modelled run-time declares it.
constexpr MemberRow kFinddataMembers[] = {
    {"time_t", "", "attrib", ""},      {"time_t", "", "time_create", ""},
    {"time_t", "", "time_access", ""}, {"time_t", "", "time_write", ""},
    {"int", "", "size", ""},           {"char", "", "name", "260"},
};
// It differs from kFinddataMembers in the size alone. A file of 5368709120 bytes exceeds the int
// limit of 2147483647 but fits in __int64. The name length is the literal 260, because kIoMacros
// has no macro for it.
constexpr MemberRow kFinddatai64Members[] = {
    {"time_t", "", "attrib", ""},      {"time_t", "", "time_create", ""},
    {"time_t", "", "time_access", ""}, {"time_t", "", "time_write", ""},
    {"__int64", "", "size", ""},       {"char", "", "name", "260"},
};
// The dimension counts elements and not bytes: 260 of wchar_t, an unsigned short, take 520 bytes.
// The size is spelled _fsize_t here and int in kFinddataMembers, so the two tables differ in more
// than the name.
constexpr MemberRow kWfinddataMembers[] = {
    {"time_t", "", "attrib", ""},      {"time_t", "", "time_create", ""},
    {"time_t", "", "time_access", ""}, {"time_t", "", "time_write", ""},
    {"_fsize_t", "", "size", ""},      {"wchar_t", "", "name", "260"},
};
// This joins the 64-bit size of kFinddatai64Members with the wide name of kWfinddataMembers. A
// change to the members common to all four tables has to be made in each, as nothing is shared
// between them.
constexpr MemberRow kWfinddatai64Members[] = {
    {"time_t", "", "attrib", ""},      {"time_t", "", "time_create", ""},
    {"time_t", "", "time_access", ""}, {"time_t", "", "time_write", ""},
    {"__int64", "", "size", ""},       {"wchar_t", "", "name", "260"},
};
// Each struct has its own member table, and pairing a name with the wrong one would still compile,
// since the tables are of the same type.
constexpr StructRow kIoStructs[] = {
    {"_finddata_t", kFinddataMembers},
    {"_finddatai64_t", kFinddatai64Members},
    {"_wfinddata_t", kWfinddataMembers},
    {"_wfinddatai64_t", kWfinddatai64Members},
};

// S_IRWXU and the three after it name macros that are added further down.
// The five print formats repeat those of inttypes.h.
constexpr MacroRow kSysStatMacros[] = {
    {"_S_IFIFO", nullptr, "0x1000"},
    {"_S_IFCHR", nullptr, "0x2000"},
    {"_S_IFBLK", nullptr, "0x3000"},
    {"_S_IFDIR", nullptr, "0x4000"},
    {"_S_IFREG", nullptr, "0x8000"},
    {"_S_IFMT", nullptr, "0xF000"},
    {"_S_IEXEC", nullptr, "0x0040"},
    {"_S_IWRITE", nullptr, "0x0080"},
    {"_S_IREAD", nullptr, "0x0100"},
    {"S_IFIFO", nullptr, "_S_IFIFO"},
    {"S_IFCHR", nullptr, "_S_IFCHR"},
    {"S_IFBLK", nullptr, "_S_IFBLK"},
    {"S_IFDIR", nullptr, "_S_IFDIR"},
    {"S_IFREG", nullptr, "_S_IFREG"},
    {"S_IFMT", nullptr, "_S_IFMT"},
    {"S_IEXEC", nullptr, "_S_IEXEC"},
    {"S_IWRITE", nullptr, "_S_IWRITE"},
    {"S_IREAD", nullptr, "_S_IREAD"},
    {"S_IRWXU", nullptr, "_S_IRWXU"},
    {"S_IXUSR", nullptr, "_S_IXUSR"},
    {"S_IWUSR", nullptr, "_S_IWUSR"},
    {"S_IRUSR", nullptr, "_S_IRUSR"},
    {"PRIu8", nullptr, "\"u\""},
    {"PRIu16", nullptr, "\"u\""},
    {"PRIu32", nullptr, "\"u\""},
    {"PRIu64", nullptr, "\"I64u\""},
    {"PRIuLEAST8", nullptr, "\"u\""},
    {"_S_IXUSR", nullptr, "_S_IEXEC"},
    {"_S_IRWXU", nullptr, "(_S_IREAD | _S_IWRITE | _S_IEXEC)"},
    {"_S_IWUSR", nullptr, "_S_IWRITE"},
    {"_S_IRUSR", nullptr, "_S_IREAD"},
    {"S_ISDIR", "m", "(((m) & S_IFMT) == S_IFDIR)"},
    {"S_ISFIFO", "m", "(((m) & S_IFMT) == S_IFIFO)"},
    {"S_ISCHR", "m", "(((m) & S_IFMT) == S_IFCHR)"},
    {"S_ISBLK", "m", "(((m) & S_IFMT) == S_IFBLK)"},
    {"S_ISREG", "m", "(((m) & S_IFMT) == S_IFREG)"},
};
// The member types name typedefs of sys/types.h, which this header does not add.
constexpr MemberRow kStatMembers[] = {
    {"_dev_t", "", "st_dev", ""},   {"_ino_t", "", "st_ino", ""},   {"_mode_t", "", "st_mode", ""},
    {"short", "", "st_nlink", ""},  {"short", "", "st_uid", ""},    {"short", "", "st_gid", ""},
    {"_dev_t", "", "st_rdev", ""},  {"_off_t", "", "st_size", ""},  {"time_t", "", "st_atime", ""},
    {"time_t", "", "st_mtime", ""}, {"time_t", "", "st_ctime", ""},
};
// Both names use the one member table, so _stat and stat can't drift apart. They remain two
// distinct structs, though, and a pointer to one is not a pointer to the other.
constexpr StructRow kSysStatStructs[] = {{"_stat", kStatMembers}, {"stat", kStatMembers}};

// Most types come in pairs, the underscore name with the real target first and then the plain name
// that refers to it, so off_t leads through _off_t to long. Keep that order, because C needs a
// typedef name declared before it is used. kStatMembers uses _dev_t, _ino_t, _mode_t and _off_t by
// name, so renaming one here means changing it there.
constexpr TypedefRow kSysTypesTypedefs[] = {
    {kPlain, "long", "time_t", "", ""},
    {kPlain, "long", "_off_t", "", ""},
    {kPlain, "_off_t", "off_t", "", ""},
    {kPlain, "short", "_dev_t", "", ""},
    {kPlain, "_dev_t", "dev_t", "", ""},
    {kPlain, "short", "_ino_t", "", ""},
    {kPlain, "_ino_t", "ino_t", "", ""},
    {kPlain, "int", "_pid_t", "", ""},
    {kPlain, "_pid_t", "pid_t", "", ""},
    {kPlain, "unsigned short", "_mode_t", "", ""},
    {kPlain, "_mode_t", "mode_t", "", ""},
    {kPlain, "int", "_sigset_t", "", ""},
    {kPlain, "_sigset_t", "sigset_t", "", ""},
    {kPlain, "long", "_ssize_t", "", ""},
    {kPlain, "_ssize_t", "ssize_t", "", ""},
};

}  // namespace

// The access modes are values and not separate bits. _O_RDONLY is 0, so it can't be tested with a
// bare &; the flags have to be masked with _O_ACCMODE, which is 0 | 1 | 2 = 3, and then compared.
// The other flags are single bits that add to a mode: _O_WRONLY | _O_CREAT | _O_TRUNC is 0x0301.
const HeaderContent kFcntlHeader = {kFcntlMacros, {}, {}, {}, {}, ""};
// The _A_ values are bits, so a read-only file with the archive mark has 0x01 | 0x20 = 0x21. F_OK
// is 0 and therefore can't be found in a mask, whereas R_OK | W_OK gives 6.
const HeaderContent kIoHeader = {kIoMacros, kIoTypedefs, kIoStructs, {}, {}, ""};
// The file type is a value within the _S_IFMT bits and not a bit of its own: _S_IFBLK, 0x3000,
// contains the bits of both _S_IFIFO and _S_IFCHR. That is why the S_IS macros mask first and then
// compare for equality. For mode 0x41C0, S_ISDIR computes 0x41C0 & 0xF000 = 0x4000, which equals
// _S_IFDIR. The remaining 0x01C0 is _S_IRWXU, the sum of 0x0100, 0x0080 and 0x0040.
const HeaderContent kSysStatHeader = {kSysStatMacros, {}, kSysStatStructs, {}, {}, ""};
const HeaderContent kSysTypesHeader = {{}, kSysTypesTypedefs, {}, {}, {}, ""};

}  // namespace stdheaders
