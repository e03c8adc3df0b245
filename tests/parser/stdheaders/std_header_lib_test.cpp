/*
 * Checks the built-in declarations that CStdHeaderLib supplies for a header number: macros,
 * typedefs, structs, enums and variables. A macro map can be set first; BuildHeader then adds the
 * header's macros behind it and fills the other lists, and the getters hand out the result. The
 * tests mostly go through Build, which takes the number and optionally such a map, and then
 * inspect the records by position or by name. The given map matters because it decides where
 * sequence numbers continue and which type fpos_t gets.
 */
#include "parser/stdheaders/std_header_lib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/stdheaders/std_header_id.h"
#include "std_header_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using stdheader_test::Build;
using stdheader_test::Built;
using stdheader_test::First;
using stdheader_test::InOrder;
using stdheader_test::NameOf;

// Count, first and last name of one list; empty names for an empty list.
struct ListShape {
    size_t count;
    const char* first;
    const char* last;
};

// Expected contents of one header number, one shape for each kind of list. Unions have no column
// because the test expects none for any header.
struct HeaderCase {
    int id;
    ListShape macros;
    ListShape typedefs;
    ListShape structs;
    ListShape enums;
    ListShape variables;
};

constexpr ListShape kNone = {0, "", ""};

// The counts here add up to the figures in LibraryTotals, so adding or removing a built-in entry
// means changing both places.
const HeaderCase kHeaderCases[] = {
    {1, kNone, kNone, kNone, kNone, kNone},
    {2, kNone, kNone, kNone, kNone, kNone},
    {3, {38, "EPERM", "EILSEQ"}, kNone, kNone, kNone, {1, "errno", "errno"}},
    {4, {35, "FLT_ROUNDS", "_LDBL_ROUNDS"}, kNone, kNone, kNone, kNone},
    {5, {20, "CHAR_BIT", "LLONG_MIN"}, kNone, kNone, kNone, kNone},
    {6, {6, "LC_ALL", "LC_TIME"}, {6, "size_t", "fpos_t"}, {1, "struct lconv", "struct lconv"}, kNone, kNone},
    {7, {1, "HUGE_VAL", "HUGE_VAL"}, kNone, kNone, kNone, {1, "_HUGE", "_HUGE"}},
    {8, {2, "_JBTYPE", "_JBLEN"}, {1, "jmp_buf", "jmp_buf"}, kNone, kNone, kNone},
    {9, {8, "SIGINT", "NSIG"}, {1, "sigset_t", "sigset_t"}, kNone, kNone, kNone},
    {10, kNone, {1, "va_list", "va_list"}, kNone, kNone, kNone},
    {11, {1, "offsetof", "offsetof"}, {3, "size_t", "ptrdiff_t"}, kNone, kNone, kNone},
    {12, {18, "_IOFBF", "BUFSIZ"}, {6, "size_t", "fpos_t"}, {1, "struct _iobuf", "struct _iobuf"}, kNone, kNone},
    {13, {8, "EXIT_SUCCESS", "_MAX_EXT"}, {2, "size_t", "wchar_t"}, {2, "_div_t", "_ldiv_t"}, kNone, kNone},
    {14, kNone, {1, "size_t", "size_t"}, kNone, kNone, kNone},
    {15, {1, "CLOCKS_PER_SEC", "CLOCKS_PER_SEC"}, {3, "clock_t", "size_t"}, {1, "tm", "tm"}, kNone, kNone},
    {16, {4, "WCHAR_MIN", "NULL"}, {4, "wchar_t", "mbstate_t"}, {1, "tm", "tm"}, kNone, kNone},
    {17, {61, "INT8_MIN", "UINTMAX_C"}, {28, "int8_t", "uintmax_t"}, kNone, kNone, kNone},
    {18, {30, "_O_RDONLY", "O_RANDOM"}, kNone, kNone, kNone, kNone},
    {19, {11, "_A_NORMAL", "HANDLE_MAX"}, {3, "time_t", "wchar_t"}, {4, "_finddata_t", "_wfinddatai64_t"}, kNone,
     kNone},
    {20, {60, "PF_UNSPEC", "SOL_SOCKET"}, kNone, {3, "sockaddr", "linger"},
     {3, "__socket_type", "QK_SYS_SOCKET_ENUM_3"}, kNone},
    {21, {38, "IMPLINK_IP", "htons"}, kNone, {3, "in_addr", "ip_opts"}, {2, "QK_SYS_IN_ENUM_1", "QK_SYS_IN_ENUM_2"},
     kNone},
    {22, {154, "PRId8", "SCNuFAST8"}, {1, "imaxdiv_t", "imaxdiv_t"}, {1, "QK_SYS_IN_STRUCT_1", "QK_SYS_IN_STRUCT_1"},
     kNone, kNone},
    {23, {36, "_S_IFIFO", "S_ISREG"}, kNone, {2, "_stat", "stat"}, kNone, kNone},
    {24, kNone, {15, "time_t", "ssize_t"}, kNone, kNone, kNone},
};

// Works for every record type through NameOf, which picks the field that holds the declared name.
// For a typedef that is the new name, not the type it stands for.
template <typename Record>
void ExpectShape(const std::vector<Record>& list, const ListShape& shape, const char* what, int id) {
    // A fatal assertion leaves only this helper, so the caller goes on to the header's other
    // lists.
    ASSERT_EQ(list.size(), shape.count) << what << " of header " << id;
    // front() and back() are undefined on an empty vector, so the empty shape ends here and its
    // blank names are never compared.
    if (list.empty()) return;
    EXPECT_EQ(NameOf(list.front()), shape.first) << what << " of header " << id;
    EXPECT_EQ(NameOf(list.back()), shape.last) << what << " of header " << id;
}

TEST(StdHeaderLib, EachHeaderAddsItsListsInOrder) {
    for (const HeaderCase& c : kHeaderCases) {
        const Built built = Build(c.id);
        // The macro map is keyed by name, so it must be put in sequence order before first and
        // last mean anything. The other lists are vectors and are compared in the order they were
        // filled.
        ExpectShape(InOrder(built.macros), c.macros, "macros", c.id);
        ExpectShape(built.typedefs, c.typedefs, "typedefs", c.id);
        ExpectShape(built.structs, c.structs, "structs", c.id);
        ExpectShape(built.enums, c.enums, "enums", c.id);
        ExpectShape(built.variables, c.variables, "variables", c.id);
        EXPECT_TRUE(built.unions.empty()) << "header " << c.id;
    }
}

// Sums every header, each built from an empty macro map. For example, the 5 enums are 3 from
// header 20 and 2 from header 21, and the 2 variables are errno and _HUGE.
TEST(StdHeaderLib, LibraryTotals) {
    size_t macros = 0, typedefs = 0, structs = 0, enums = 0, variables = 0;
    for (int id = 1; id <= 24; ++id) {
        const Built built = Build(id);
        macros += built.macros.size();
        typedefs += built.typedefs.size();
        structs += built.structs.size();
        enums += built.enums.size();
        variables += built.variables.size();
    }
    EXPECT_EQ(macros, 532u);
    EXPECT_EQ(typedefs, 75u);
    EXPECT_EQ(structs, 19u);
    EXPECT_EQ(enums, 5u);
    EXPECT_EQ(variables, 2u);
}

// Makes a map with USER_0, USER_1 and so on, numbered from 1, to play the part of macros that were
// defined before a header is built. The text of each is its index, so a changed entry can be
// noticed.
CStdHeaderLib::MacroMap UserMacros(int count) {
    CStdHeaderLib lib;
    for (int i = 0; i < count; ++i) {
        const std::string name = "USER_" + std::to_string(i);
        lib.AddMacro(0, name, name, std::to_string(i));
    }
    return lib.GetMacroMap();
}

// With 57 macros given, the 38 of errno.h take the numbers 58 to 95. Position 56 is still USER_56,
// because positions count from 0 and sequence numbers from 1.
TEST(StdHeaderLib, SequenceNumbersContinueTheGivenMap) {
    const CStdHeaderLib::MacroMap given = UserMacros(57);
    const Built built = Build(3, given);
    const std::vector<MacroData> ordered = InOrder(built.macros);
    ASSERT_EQ(ordered.size(), 57u + 38u);
    for (size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(ordered[i].seq, static_cast<int>(i) + 1);
    EXPECT_EQ(ordered[56].name, "USER_56");
    EXPECT_EQ(ordered[57].name, "EPERM");
    EXPECT_EQ(ordered[57].seq, 58);
    EXPECT_EQ(ordered[58].name, "ENOENT");
    EXPECT_EQ(ordered.back().seq, 95);
    // The given entries must come through unchanged, not just keep their places.
    for (const auto& [name, macro] : given) EXPECT_EQ(First(built.macros, name)->text, macro.text);
}

TEST(StdHeaderLib, EmptyMapStartsAtOne) {
    const std::vector<MacroData> ordered = InOrder(Build(12).macros);
    ASSERT_FALSE(ordered.empty());
    EXPECT_EQ(ordered.front().seq, 1);
    EXPECT_EQ(ordered.front().name, "_IOFBF");
}

// Headers 1 and 2 are known but have no contents, while the other numbers belong to no header.
// Both kinds leave the object as it was.
TEST(StdHeaderLib, NumbersWithoutBuilderAddNothing) {
    const CStdHeaderLib::MacroMap given = UserMacros(3);
    for (int id : {-1, 0, 1, 2, 25, 1000}) {
        CStdHeaderLib lib;
        lib.SetMacroMap(given);
        // The return value is 1 even for numbers that no header has, so it cannot be used to tell
        // whether anything was added.
        EXPECT_EQ(lib.BuildHeader(id), 1) << id;
        const std::vector<MacroData> after = InOrder(lib.GetMacroMap());
        const std::vector<MacroData> before = InOrder(given);
        ASSERT_EQ(after.size(), before.size()) << id;
        for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].name, before[i].name) << id;
        EXPECT_TRUE(lib.GetStructList().empty() && lib.GetUnionList().empty() && lib.GetTypedefList().empty() &&
                    lib.GetEnumList().empty() && lib.GetVariantList().empty())
            << id;
    }
}

TEST(StdHeaderLib, BuildHeaderReturnsOneForEveryHeader) {
    for (int id = 1; id <= 24; ++id) {
        CStdHeaderLib lib;
        EXPECT_EQ(lib.BuildHeader(id), 1) << id;
    }
}

TEST(StdHeaderLib, SetMacroMapReplacesTheOldEntries) {
    CStdHeaderLib lib;
    lib.AddMacro(0, "OLD", "OLD", "1");
    // Setting a map discards what the object held: OLD is gone and only USER_0 and USER_1 remain.
    // Macros that should survive must be part of the map passed in.
    lib.SetMacroMap(UserMacros(2));
    const CStdHeaderLib::MacroMap map = lib.GetMacroMap();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.count("OLD"), 0u);
}

// Building a header does not look for names that are already present; it adds its own entry beside
// them. A lookup by name then finds the source's definition first, so that one wins over the
// built-in text.
TEST(StdHeaderLib, SourceDefinitionStaysFirstAndHeaderAddsASecondEntry) {
    CStdHeaderLib source;
    source.AddMacro(0, "EOF", "EOF", "(-2)");
    const Built built = Build(12, source.GetMacroMap());
    auto [begin, end] = built.macros.equal_range("EOF");
    ASSERT_EQ(std::distance(begin, end), 2);
    EXPECT_EQ(begin->second.text, "(-2)");
    EXPECT_EQ(begin->second.seq, 1);
    EXPECT_EQ(std::next(begin)->second.text, "(-1)");
    EXPECT_EQ(std::next(begin)->second.seq, 13);  // twelfth of stdio.h's macros, after one given
    EXPECT_EQ(First(built.macros, "EOF")->text, "(-2)");
}

// Header 20 has 60 macros, so a second build on top of the first gives 120. The entry numbered k
// in the first round has a twin numbered k + 60 with the same text.
TEST(StdHeaderLib, BuildingAgainAddsEveryMacroOnceMore) {
    const Built once = Build(20);
    const Built twice = Build(20, once.macros);
    EXPECT_EQ(twice.macros.size(), 120u);
    for (const auto& [name, macro] : once.macros) {
        auto [begin, end] = twice.macros.equal_range(name);
        ASSERT_EQ(std::distance(begin, end), 2) << name;
        EXPECT_EQ(begin->second.seq, macro.seq) << name;
        EXPECT_EQ(std::next(begin)->second.seq, macro.seq + 60) << name;
        EXPECT_EQ(std::next(begin)->second.text, macro.text) << name;
    }
    // Only the macro map was handed on, so there are 3 enums and not 6. The generated names start
    // over as well: the second enum is still number 2.
    EXPECT_EQ(twice.enums.size(), 3u);
    EXPECT_EQ(twice.enums[1].name, "QK_SYS_SOCKET_ENUM_2");
}

TEST(StdHeaderLib, AddedMacroRecordFields) {
    CStdHeaderLib lib;
    // The first argument ends up in isFunctionLike, followed by name, signature and text. An
    // object-like macro has its plain name as signature.
    lib.AddMacro(0, "A", "A", "1");
    lib.AddMacroWithParams(1, "F", "F(x,y)", "((x)+(y))", {"x", "y"});
    const CStdHeaderLib::MacroMap map = lib.GetMacroMap();
    const MacroData* a = First(map, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->seq, 1);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(a->signature, "A");
    EXPECT_EQ(a->text, "1");
    EXPECT_TRUE(a->params.empty());
    EXPECT_EQ(a->isFunctionLike, 0);
    EXPECT_TRUE(a->file.empty());
    const MacroData* f = First(map, "F");
    ASSERT_NE(f, nullptr);
    // Macros with and without parameters share one sequence, so F follows A as number 2.
    EXPECT_EQ(f->seq, 2);
    EXPECT_EQ(f->signature, "F(x,y)");
    EXPECT_EQ(f->params, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(f->isFunctionLike, 1);
    // The numbers a built-in macro does not come with are the same neutral
    // values for every macro.
    EXPECT_EQ(f->line, a->line);
    EXPECT_EQ(f->includeDepth, a->includeDepth);
}

// One function-like macro: head is compared with the record's signature, which holds the name with
// its parameter list and no blanks.
struct FunctionMacroCase {
    int id;
    const char* name;
    const char* head;
    std::vector<std::string> params;
    const char* text;
};

// The replacement text is stored unexpanded, with operators such as ## still in it, and the
// parameters are kept apart as a list of bare names. IN_CLASSA(a) therefore has the head
// "IN_CLASSA(a)" and the single parameter "a".
TEST(StdHeaderLib, FunctionLikeMacros) {
    const FunctionMacroCase cases[] = {
        {11, "offsetof", "offsetof(s,m)", {"s", "m"}, "(size_t)&(((s *)0)->m)"},
        {17, "INT8_C", "INT8_C(val)", {"val"}, "(INT_LEAST8_MAX-INT_LEAST8_MAX+(val))"},
        {17, "UINTMAX_C", "UINTMAX_C(val)", {"val"}, "val##ULL"},
        {23, "S_ISREG", "S_ISREG(m)", {"m"}, "(((m) & S_IFMT) == S_IFREG)"},
        {21, "IN_CLASSA", "IN_CLASSA(a)", {"a"}, "((((long int) (a)) & 0x80000000) == 0)"},
        {21, "htons", "htons(x)", {"x"}, "(x)"},
    };
    for (const FunctionMacroCase& c : cases) {
        const Built built = Build(c.id);
        const MacroData* macro = First(built.macros, c.name);
        ASSERT_NE(macro, nullptr) << c.name;
        EXPECT_EQ(macro->signature, c.head) << c.name;
        EXPECT_EQ(macro->params, c.params) << c.name;
        EXPECT_EQ(macro->isFunctionLike, 1) << c.name;
        EXPECT_EQ(macro->text, c.text) << c.name;
    }
}

TEST(StdHeaderLib, ObjectLikeMacrosHaveTheirNameAsHead) {
    // Starts at 3 because headers 1 and 2 bring no macros.
    for (int id = 3; id <= 24; ++id) {
        // The loop binds to a data member of the temporary that Build returns, which keeps the
        // whole object alive until the loop ends.
        for (const auto& [name, macro] : Build(id).macros) {
            if (macro.isFunctionLike != 0) continue;
            EXPECT_EQ(macro.signature, name) << id;
            EXPECT_TRUE(macro.params.empty()) << name;
            EXPECT_FALSE(macro.text.empty()) << name;
        }
    }
}

// One combination of header and __MSVCRT__ definition. The text is used only when defineMsvcrt is
// set.
struct FposCase {
    int id;
    bool defineMsvcrt;
    const char* msvcrtText;
    const char* expected;
};

// What counts is whether __MSVCRT__ is defined, not its text: both an empty text and "0" give long
// long. Without the macro fpos_t is long. Headers 6 and 12 follow the same rule.
TEST(StdHeaderLib, FposTypeDependsOnMsvcrtMacro) {
    const FposCase cases[] = {
        {12, false, "", "long"},     {12, true, "", "long long"}, {12, true, "0", "long long"},
        {6, false, "", "long"},      {6, true, "1", "long long"},
    };
    for (const FposCase& c : cases) {
        CStdHeaderLib source;
        // An unrelated macro is always in the map, so the case without __MSVCRT__ also shows that
        // a map that merely has entries does not switch the type.
        source.AddMacro(0, "OTHER", "OTHER", "1");
        if (c.defineMsvcrt) source.AddMacro(0, "__MSVCRT__", "__MSVCRT__", c.msvcrtText);
        const Built built = Build(c.id, source.GetMacroMap());
        ASSERT_FALSE(built.typedefs.empty());
        // fpos_t is the last typedef of both headers. In the record, secondText holds the new name
        // and name holds the type it stands for, which is easy to mix up.
        const TypedefData& fpos = built.typedefs.back();
        EXPECT_EQ(fpos.secondText, "fpos_t");
        EXPECT_EQ(fpos.name, c.expected) << c.id << " " << c.defineMsvcrt;
        EXPECT_EQ(fpos.intCol12, 6);
        EXPECT_TRUE(fpos.fixedText.empty());
    }
}

// Expected parts of one typedef. The fields map as follows: name to secondText, target to name,
// pointer to fixedText, dims to firstList and kind to intCol12.
struct TypedefCase {
    int id;
    const char* name;
    int kind;
    const char* target;
    const char* pointer;
    std::vector<std::string> dims;
};

// A declarator is split into its parts: va_list is "char" with the pointer "*", and jmp_buf is
// "int" with the dimension "16". The kind is 1 for FILE and 6 for the other rows, even for
// imaxdiv_t, whose target is also a struct.
TEST(StdHeaderLib, TypedefRecords) {
    const TypedefCase cases[] = {
        {12, "FILE", 1, "struct _iobuf", "", {}},
        {6, "FILE", 1, "struct _iobuf", "", {}},
        {12, "__VALIST", 6, "char", "*", {}},
        {10, "va_list", 6, "char", "*", {}},
        {8, "jmp_buf", 6, "int", "", {"16"}},
        {9, "sigset_t", 6, "unsigned long", "", {}},
        {16, "wint_t", 6, "wchar_t", "", {}},
        {17, "uint32_t", 6, "unsigned", "", {}},
        {17, "int_fast64_t", 6, "long long", "", {}},
        {22, "imaxdiv_t", 6, "struct QK_SYS_IN_STRUCT_1", "", {}},
        {24, "ssize_t", 6, "_ssize_t", "", {}},
        {19, "_fsize_t", 6, "unsigned long", "", {}},
    };
    for (const TypedefCase& c : cases) {
        const Built built = Build(c.id);
        const TypedefData* found = nullptr;
        // The pointer refers into built.typedefs and is valid only while built lives, which is
        // until the end of this pass. If a name occurred twice, the last record would be taken.
        for (const TypedefData& record : built.typedefs) {
            if (record.secondText == c.name) found = &record;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->intCol12, c.kind) << c.name;
        EXPECT_EQ(found->name, c.target) << c.name;
        EXPECT_EQ(found->fixedText, c.pointer) << c.name;
        EXPECT_EQ(found->firstList, c.dims) << c.name;
        EXPECT_TRUE(found->secondList.empty()) << c.name;
    }
}

// Both names resolve to 24, so the two builds make the same lists. The table of names below is
// what pins down their contents and order.
TEST(StdHeaderLib, PthreadIsSysTypes) {
    const Built pthread = Build(GetStdHeaderId("pthread.h"));
    const Built sysTypes = Build(GetStdHeaderId("sys/types.h"));
    EXPECT_EQ(pthread.typedefs, sysTypes.typedefs);
    // The loop below indexes a table of 15 names by position in this list, so the size has to be
    // settled first.
    ASSERT_EQ(pthread.typedefs.size(), 15u);
    EXPECT_TRUE(pthread.macros.empty());
    EXPECT_TRUE(pthread.structs.empty() && pthread.enums.empty() && pthread.variables.empty());
    const char* names[] = {"time_t", "_off_t",  "off_t",  "_dev_t",    "dev_t",    "_ino_t",   "ino_t",  "_pid_t",
                           "pid_t",  "_mode_t", "mode_t", "_sigset_t", "sigset_t", "_ssize_t", "ssize_t"};
    for (size_t i = 0; i < pthread.typedefs.size(); ++i) EXPECT_EQ(pthread.typedefs[i].secondText, names[i]);
}

// One struct member, found by its position counted from 0. The type, pointer and dimensions are
// expected separately, as in the typedef table.
struct MemberCase {
    int id;
    const char* structName;
    size_t index;
    const char* type;
    const char* pointer;
    const char* name;
    std::vector<std::string> dims;
};

// Returns the first record with this exact typeName, or null. The result points into list, so the
// list must outlive it. Some headers store the keyword as part of the name, as in "struct _iobuf",
// and others do not, as in "tm", so callers must spell it as stored.
const StructData* FindStruct(const std::vector<StructData>& list, const std::string& name) {
    for (const StructData& record : list) {
        if (record.typeName == name) return &record;
    }
    return nullptr;
}

// Dimensions are kept as text and not evaluated: sa_data has "14", while sin_zero keeps its whole
// sizeof expression.
TEST(StdHeaderLib, StructMembers) {
    const MemberCase cases[] = {
        {12, "struct _iobuf", 0, "char", "*", "_ptr", {}},
        {12, "struct _iobuf", 7, "char", "*", "_tmpfname", {}},
        {6, "struct lconv", 9, "char", "*", "negative_sign", {}},
        {6, "struct lconv", 10, "char", "", "int_frac_digits", {}},
        {6, "struct lconv", 17, "char", "", "n_sign_posn", {}},
        {13, "_ldiv_t", 1, "int", "", "rem", {}},
        {15, "tm", 8, "int", "", "tm_isdst", {}},
        {16, "tm", 0, "int", "", "tm_sec", {}},
        {19, "_finddata_t", 4, "int", "", "size", {}},
        {19, "_finddata_t", 5, "char", "", "name", {"260"}},
        {19, "_wfinddata_t", 4, "_fsize_t", "", "size", {}},
        {19, "_wfinddatai64_t", 5, "wchar_t", "", "name", {"260"}},
        {19, "_finddatai64_t", 0, "time_t", "", "attrib", {}},
        {23, "stat", 0, "_dev_t", "", "st_dev", {}},
        {23, "stat", 10, "time_t", "", "st_ctime", {}},
        {20, "sockaddr", 1, "char", "", "sa_data", {"14"}},
        {20, "msghdr", 0, "__ptr_t", "", "msg_name", {}},
        {20, "msghdr", 2, "struct iovec", "*", "msg_iov", {}},
        {20, "linger", 1, "int", "", "l_linger", {}},
        {21, "in_addr", 0, "long int", "", "s_addr", {}},
        {21, "sockaddr_in", 3, "unsigned char", "", "sin_zero",
         {"sizeof(struct sockaddr) -sizeof(short int) -sizeof(unsigned short int) -sizeof(struct in_addr)"}},
        {21, "ip_opts", 0, "struct in_addr", "", "ip_dst", {}},
        {21, "ip_opts", 1, "char", "", "ip_opts", {"40"}},
        {22, "QK_SYS_IN_STRUCT_1", 1, "intmax_t", "", "rem", {}},
    };
    for (const MemberCase& c : cases) {
        const Built built = Build(c.id);
        const StructData* record = FindStruct(built.structs, c.structName);
        ASSERT_NE(record, nullptr) << c.structName;
        // The index is checked against the member count before it is used, so a struct that has
        // become shorter fails with its name instead of reading past the end.
        ASSERT_LT(c.index, record->members.size()) << c.structName;
        const VariantData& member = record->members[c.index];
        EXPECT_EQ(member.typeText, c.type) << c.structName << "." << c.name;
        EXPECT_EQ(member.prefix, c.pointer) << c.structName << "." << c.name;
        EXPECT_EQ(member.name, c.name) << c.structName;
        EXPECT_EQ(member.dimList, c.dims) << c.structName << "." << c.name;
        EXPECT_TRUE(record->aliasNames.empty()) << c.structName;
    }
}

// The two structs of each pair have the same members, yet each record must own a full list: 2
// members for the division results and 11 for the stat pair. Only names and types are compared
// here, not pointers or dimensions.
TEST(StdHeaderLib, StructsWithSharedMembersAreSeparateEqualLists) {
    struct Pair {
        int id;
        const char* a;
        const char* b;
        size_t members;
    };
    for (const Pair& p : {Pair{13, "_div_t", "_ldiv_t", 2}, Pair{23, "_stat", "stat", 11}}) {
        const Built built = Build(p.id);
        const StructData* a = FindStruct(built.structs, p.a);
        const StructData* b = FindStruct(built.structs, p.b);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        ASSERT_EQ(a->members.size(), p.members);
        ASSERT_EQ(b->members.size(), p.members);
        for (size_t i = 0; i < p.members; ++i) {
            EXPECT_EQ(a->members[i].name, b->members[i].name);
            EXPECT_EQ(a->members[i].typeText, b->members[i].typeText);
        }
    }
}

// HUGE_VAL expands to _HUGE, so header 7 has to supply both the macro and the double variable that
// its text refers to.
TEST(StdHeaderLib, Variables) {
    const Built errnoHeader = Build(3);
    ASSERT_EQ(errnoHeader.variables.size(), 1u);
    EXPECT_EQ(errnoHeader.variables[0].typeText, "int");
    EXPECT_TRUE(errnoHeader.variables[0].prefix.empty());
    EXPECT_TRUE(errnoHeader.variables[0].dimList.empty());
    const Built math = Build(7);
    ASSERT_EQ(math.variables.size(), 1u);
    EXPECT_EQ(math.variables[0].typeText, "double");
    EXPECT_EQ(math.variables[0].name, "_HUGE");
    EXPECT_EQ(First(math.macros, "HUGE_VAL")->text, "_HUGE");
}

// A built record carries the fields its header gives and the record's initial
// values everywhere else.
TEST(StdHeaderLib, RecordsHoldOnlyTheirNamedFields) {
    MacroData macro;
    // _JBLEN is the second macro of header 8, after _JBTYPE, and the map starts empty, hence
    // number 2.
    macro.seq = 2;
    macro.name = macro.signature = "_JBLEN";
    macro.text = "16";
    macro.includeDepth = -1;
    const Built setjmp = Build(8);
    // Whole records are compared, so a field that a builder fills without need shows up here even
    // if no other test looks at it.
    EXPECT_EQ(*First(setjmp.macros, "_JBLEN"), macro);

    TypedefData jmpBuf;
    jmpBuf.intCol12 = 6;
    jmpBuf.name = "int";
    jmpBuf.secondText = "jmp_buf";
    jmpBuf.firstList = {"16"};
    ASSERT_EQ(setjmp.typedefs.size(), 1u);
    EXPECT_EQ(setjmp.typedefs[0], jmpBuf);

    StructData linger;
    linger.typeName = "linger";
    // resize creates members with initial values, and only the type and name are then set. Any
    // pointer or dimension in the built record would break the equality.
    linger.members.resize(2);
    linger.members[0].typeText = linger.members[1].typeText = "int";
    linger.members[0].name = "l_onoff";
    linger.members[1].name = "l_linger";
    const Built socket = Build(20);
    EXPECT_EQ(socket.structs.back(), linger);

    EnumData socketType;
    socketType.name = "__socket_type";
    // Names and values are two parallel lists: SOCK_RAW at position 2 has the value 3.
    socketType.enumNames = {"SOCK_STREAM", "SOCK_DGRAM", "SOCK_RAW", "SOCK_RDM", "SOCK_SEQPACKET"};
    socketType.enumValues = {1, 2, 3, 4, 5};
    EXPECT_EQ(socket.enums.front(), socketType);

    VariantData errnoVariable;
    errnoVariable.typeText = "int";
    errnoVariable.name = "errno";
    const Built errnoHeader = Build(3);
    ASSERT_EQ(errnoHeader.variables.size(), 1u);
    EXPECT_EQ(errnoHeader.variables[0], errnoVariable);
}

// Expected ends of one enum. The index is its position among the header's enums, counted from 0.
struct EnumCase {
    int id;
    size_t index;
    const char* name;
    size_t count;
    const char* firstName;
    int firstValue;
    const char* lastName;
    int lastValue;
};

// An enum without a name of its own gets a prefix and its place in the list. Named enums are
// counted too: __socket_type comes first in header 20, so the next one is QK_SYS_SOCKET_ENUM_2 and
// not 1.
TEST(StdHeaderLib, EnumsWithGeneratedNames) {
    const EnumCase cases[] = {
        {20, 0, "__socket_type", 5, "SOCK_STREAM", 1, "SOCK_SEQPACKET", 5},
        {20, 1, "QK_SYS_SOCKET_ENUM_2", 8, "MSG_OOB", 1, "MSG_DONTWAIT", 128},
        {20, 2, "QK_SYS_SOCKET_ENUM_3", 19, "SO_DEBUG", 1, "SO_TYPE", 4104},
        {21, 0, "QK_SYS_IN_ENUM_1", 10, "IPPROTO_IP", 0, "IPPROTO_MAX", 256},
        {21, 1, "QK_SYS_IN_ENUM_2", 26, "IPPORT_ECHO", 7, "IPPORT_USERRESERVED", 5000},
    };
    for (const EnumCase& c : cases) {
        const Built built = Build(c.id);
        ASSERT_LT(c.index, built.enums.size());
        const EnumData& record = built.enums[c.index];
        EXPECT_EQ(record.name, c.name);
        ASSERT_EQ(record.enumNames.size(), c.count) << c.name;
        // Both lists must have the same length, because a name and its value belong together only
        // by position.
        ASSERT_EQ(record.enumValues.size(), c.count) << c.name;
        EXPECT_EQ(record.enumNames.front(), c.firstName);
        EXPECT_EQ(record.enumValues.front(), c.firstValue);
        EXPECT_EQ(record.enumNames.back(), c.lastName);
        EXPECT_EQ(record.enumValues.back(), c.lastValue);
    }
    // Copied on purpose: operator[] returns a reference into the temporary's vector, so a
    // reference held here would dangle after this statement.
    const EnumData ports = Build(21).enums[1];
    EXPECT_EQ(ports.enumNames[5], "IPPORT_FTP");
    EXPECT_EQ(ports.enumValues[5], 21);
}

TEST(StdHeaderLib, HeadersWithoutSharedState) {
    // Each object numbers its generated names from its own lists only.
    CStdHeaderLib first;
    // Leaves enums and structs in this object, but only its macro map is passed on below.
    first.BuildHeader(21);
    const Built second = Build(21, first.GetMacroMap());
    EXPECT_EQ(second.enums[0].name, "QK_SYS_IN_ENUM_1");
    const Built inttypes = Build(22, first.GetMacroMap());
    // Header 21 has three structs, so a count carried over from the first object would give a
    // higher number than 1.
    EXPECT_EQ(inttypes.structs[0].typeName, "QK_SYS_IN_STRUCT_1");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
