// The class whose constructor makes an object of a written type: the type as written
// ("Rect<int>", "const n::S"), through its template arguments, typedefs and aliases
// ("typedef GenericScopedLock<CS> ScopedLock;", "using Lock = ...;" in a class).
#include <string>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/type_name_lookup.h"

// Named, not unnamed: the unity build joins this file with others that have helpers of these names.
namespace constructed_class {

constexpr int kMaxAliasSteps = 8;

std::string WithoutCvWords(std::string type) {
    for (const std::string word : {"const ", "volatile ", "typename ", "class ", "struct "}) {
        for (std::size_t at = type.find(word); at != std::string::npos; at = type.find(word)) {
            const bool wordStart = at == 0 || type[at - 1] == ' ' || type[at - 1] == ':';
            if (!wordStart) break;
            type.erase(at, word.size());
        }
    }
    const std::size_t first = type.find_first_not_of(' ');
    const std::size_t last = type.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : type.substr(first, last - first + 1);
}

}  // namespace constructed_class

TypeNameLookup::ConstructedType TypeNameLookup::ConstructedClass(const std::string& typeText) const {
    std::string type = constructed_class::WithoutCvWords(typeText);
    for (int step = 0; step < constructed_class::kMaxAliasSteps && !type.empty(); ++step) {
        // A pointer or a reference makes no object of a class.
        if (type.find_first_of("*&(") != std::string::npos) return {};
        ClassInfo found = ResolveTypeName(type);
        const std::string plain = checker_helpers::WithoutArgumentsOrBlanks(type);
        if (found.classId <= 0 && plain != type) found = ResolveTypeName(plain);
        if (found.classId > 0) {
            const std::string name = checker_helpers::LastNamePart(checker_helpers::WithoutArgumentsOrBlanks(found.className));
            if (name.empty()) return {};
            return {found.classId, name};
        }
        // An alias: the type it names, as written there.
        std::string next = constructed_class::WithoutCvWords(ResolveTypedefChain(type));
        if (next == type && plain != type) next = constructed_class::WithoutCvWords(ResolveTypedefChain(plain));
        if (next == type || next == plain) return {};
        type = std::move(next);
    }
    return {};
}
