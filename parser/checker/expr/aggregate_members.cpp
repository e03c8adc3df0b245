// Members of struct and union types and the types that member accesses, dereferences,
// subscripts and address-of expressions derive from the type of their operand. Nothing
// here records a violation or changes the checker's state.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/member_type_lookup.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// Works out types as text, with an empty string for "not known". A type text is reduced to its
// bare tag name, the record of that tag is sought in the file's table and then among the merged
// ones, and the matching member gives its declared type. MemberType repeats this along an access
// path, starting from the type of the variable at its root. The functions for dereference,
// subscript and address-of need no records: they take the operand's type from LiteralType and edit
// its text.
constexpr int kTagStruct = 22;
constexpr int kTagEnum = 23;
constexpr int kTagUnion = 25;

// Text made of blanks only gives an empty string: first stops at size(), which substr still
// accepts.
std::string TrimBoth(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r')) {
        ++first;
    }
    return TrimRight(text.substr(first));
}

// A type text up to its last '*' (one level of pointer less), trimmed right; empty when
// the '*' is not after the first character.
std::string WithoutLastPointer(const std::string& type) {
    // Searching from the end removes the outermost level: "int **" becomes "int *", and "int *"
    // becomes "int".
    const std::size_t star = type.rfind('*');
    if (star == std::string::npos || star == 0) return std::string();
    return TrimRight(type.substr(0, star));
}

// The tag name a type text stands for, typedefs resolved.
std::string TagNameOf(CTypeInfo& types, const std::string& typeText, int tagKind) {
    // Typedefs must be resolved before the prefix is cut, since a typedef name carries no "struct
    // " or "union " to find.
    return MemberTypeLookup::StripTagPrefix(types.GetUltimateType(typeText, 0), tagKind);
}

// The file's first record of that tag name, else the one merged from the headers, where it
// lies; null when there is none.
template <class Record>
const Record* FindTagRecord(const std::vector<Record>& records, const std::map<std::string, Record>& merged,
                            const std::string& name, int tagKind) {
    // Record names may be stored with their keyword, so they are stripped in the same way as the
    // name sought. The returned pointer leads into the table or map and holds only as long as that
    // container keeps the record in place.
    for (const Record& record : records) {
        if (MemberTypeLookup::StripTagPrefix(record.typeName, tagKind) == name) return &record;
    }
    auto found = merged.find(name);
    return found != merged.end() ? &found->second : nullptr;
}

}  // namespace

std::string MemberTypeLookup::StripTagPrefix(const std::string& text, int tagKind) {
    const char* prefix = nullptr;
    switch (tagKind) {
        case kTagStruct: prefix = "struct "; break;
        case kTagEnum: prefix = "enum "; break;
        case kTagUnion: prefix = "union "; break;
        default: return text;
    }
    // The blank belongs to the word, so "structure" is not taken for a struct. What stands before
    // the keyword is dropped with it: "const struct Node" gives "Node".
    const std::string word(prefix);
    const std::size_t at = text.find(word);
    if (at == std::string::npos) return text;
    return TrimBoth(text.substr(at + word.size()));
}

// Returns a copy, so the caller may keep it; an unknown type gives a record with no members.
StructData MemberTypeLookup::GetStructMembers(const std::string& typeText) {
    const StructData* record =
        FindTagRecord(file.tables.structTable, sysStructTable, TagNameOf(typeModule, typeText, kTagStruct), kTagStruct);
    return record != nullptr ? *record : StructData{};
}

UnionData MemberTypeLookup::GetUnionMembers(const std::string& typeText) {
    const UnionData* record =
        FindTagRecord(file.tables.unionTable, sysUnionTable, TagNameOf(typeModule, typeText, kTagUnion), kTagUnion);
    return record != nullptr ? *record : UnionData{};
}

std::string MemberTypeLookup::MemberDeclaredType(const std::vector<VariantData>& members, const std::string& member) {
    for (const VariantData& candidate : members) {
        if (candidate.name != member) continue;
        // GetDeclaredType works on the current variant, so the candidate has to be set first. It
        // stays set in typeModule afterwards.
        typeModule.SetCurVariant(candidate);
        return typeModule.GetDeclaredType(std::string());
    }
    return std::string();
}

// The records are read where they lie: a member access asks at every level of its path,
// and a copy of the whole record for each cost more than the lookup.
std::string MemberTypeLookup::StructMemberType(const std::string& member, const std::string& typeText) {
    const StructData* record =
        FindTagRecord(file.tables.structTable, sysStructTable, TagNameOf(typeModule, typeText, kTagStruct), kTagStruct);
    std::string type = record != nullptr ? MemberDeclaredType(record->members, member) : std::string();
    // An empty type covers both an unknown struct and a struct without that member; either way the
    // search goes on to unions and, in a C++ file, to classes.
    if (!type.empty()) return type;
    type = UnionMemberType(member, typeText);
    if (type.empty() && file.fileKind == kCppFile) {
        const VariantData record = ClassMemberRecord(member, typeText);
        if (record.id > 0) type = record.typeText;
    }
    return type;
}

std::string MemberTypeLookup::UnionMemberType(const std::string& member, const std::string& typeText) {
    const UnionData* record =
        FindTagRecord(file.tables.unionTable, sysUnionTable, TagNameOf(typeModule, typeText, kTagUnion), kTagUnion);
    return record != nullptr ? MemberDeclaredType(record->members, member) : std::string();
}

// A result with id -1 means that the class or the member was not found; callers test for id > 0
// before they use the type.
VariantData MemberTypeLookup::ClassMemberRecord(const std::string& member, const std::string& typeText) const {
    VariantData none;
    none.id = -1;
    const ClassInfo owner = TypeNames().ResolveTypeName(typeText);
    if (owner.classId <= 0) return none;
    for (const VariantData& candidate : owner.memberVars) {
        if (candidate.name == member) return candidate;
    }
    return none;
}

// Names passed in are applied after those of the path, so the tree for a.b with names {"c"} gives
// the type of a.b.c. The path is collected from the outside in: a.b.c yields "c", then "b", and
// stops at the leaf a.
std::string MemberTypeLookup::MemberType(nodNew* object, std::vector<std::string> names) {
    CExpBinTreeParser printer;
    // Accesses nest in their left children: a.b.c is ((a.b).c).
    for (int steps = 0; object != nullptr && (object->kind == kExpDot || object->kind == kExpArrow); ++steps) {
        if (steps > ExpressionChecker::kMaxExpressionNesting) return std::string();
        names.push_back(object->right != nullptr ? printer.ExpTreeToString(object->right, object) : std::string());
        object = object->left;
    }
    // The path has to start at a plain name; a call or a parenthesised expression at the root
    // gives no type.
    if (object == nullptr || object->kind != kExpLeaf) return std::string();
    const VariantData variable = Expressions().ResolveName(object->text2, object->firstLine);
    if (variable.id <= 0) return std::string();
    std::string type = variable.typeText;
    // Walks the names backwards because the innermost was collected last: b is looked up in the
    // type of a, then c in the type of b.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        std::string member = *name;
        // The lookup needs the bare member name, so "items[2]" is cut to "items".
        const std::size_t bracket = member.find('[');
        if (bracket != std::string::npos && bracket > 0) member.erase(bracket);
        type = StructMemberType(member, type);
    }
    return type;
}

// A pointer loses one '*', so "char *" gives "char". An array loses its first dimension:
// "int[3][4]" gives "int[4]". A type with neither cannot be dereferenced here and gives an empty
// string.
std::string MemberTypeLookup::DerefType(nodNew* node) {
    const std::string type = typeModule.SkipLeadingParens(Expressions().LiteralType(node->right));
    if (type.empty()) return std::string();
    const std::size_t star = type.find('*', 1);
    if (star != std::string::npos) return WithoutLastPointer(type);
    const std::size_t bracket = type.find('[', 1);
    if (bracket == std::string::npos) return std::string();
    const std::size_t nextBracket = type.find('[', bracket + 1);
    return type.substr(0, bracket) + (nextBracket == std::string::npos ? std::string() : type.substr(nextBracket));
}

std::string MemberTypeLookup::SubscriptType(nodNew* node) {
    const std::string type = typeModule.SkipLeadingParens(Expressions().LiteralType(node->left));
    // Brackets are tried before the pointer, so "char *[4]" loses its dimension and gives "char
    // *". A type without brackets loses its last '*' instead.
    const std::size_t bracket = type.find('[', 1);
    if (bracket != std::string::npos) {
        const std::size_t close = type.find(']', 1);
        return type.substr(0, bracket) + (close == std::string::npos ? std::string() : type.substr(close + 1));
    }
    return WithoutLastPointer(type);
}

std::string MemberTypeLookup::AddressOfType(nodNew* node) {
    const std::string type = Expressions().LiteralType(node->right);
    // Only a plain type gets a '*' added, "int" giving "int *"; for operands that are already
    // pointers or arrays the type is left unknown.
    if (type.empty() || type.find('*') != std::string::npos || type.find('[') != std::string::npos) return std::string();
    return type + " *";
}

std::string MemberTypeLookup::InitElementType(const std::string& elementText) {
    // Reading the element's tokens must not move the walk's own line.
    const int savedLine = currentLine;
    const TokenRange savedToken = lastToken;
    BrenStream stream(elementText);
    const TokenRange first = NextToken(stream.begin(), stream.end(), 0);
    std::string type;
    // Text without a token is not parsed and gives an empty type.
    if (!IsEnd(first)) {
        CExpBinTreeParser parser(first, stream.end(), savedLine);
        // The class names, file kind and mode have to be set before Parse, which runs with them.
        if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
        parser.fileKind = file.fileKind;
        parser.SetOutStream(nullptr);
        parser.SetMode(37);
        parser.Parse();
        if (parser.GetRoot() != nullptr) type = Expressions().LiteralType(parser.GetRoot());
    }
    // Restored only after LiteralType has run. There is no early return above, so an empty element
    // passes here too; a new exit would have to restore both values.
    currentLine = savedLine;
    lastToken = savedToken;
    return type;
}
