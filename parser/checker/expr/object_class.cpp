// The object of a C++ member call and its class: "obj.f()", "p->f()", "member_.f()",
// "a.get()->f()", "(*this).f()", "items[i].f()", "ptr->f()" on a smart pointer, an object
// declared with auto. The call is linked to the member function of that class (or of a
// base) that the arguments take. A member the class declares below the call is not known
// while the class body is walked: such a call waits for the class's close.
#include <cctype>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_kinds;

// Autos within autos and calls on call results rarely go deeper in real code.
constexpr int kMaxObjectNesting = 8;

// The cast to unsigned char is needed because std::isalnum is undefined for negative values, which
// a plain char holding a non-ASCII byte can be.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The type text without the blanks the type records put between tokens, one blank kept
// between two words ("std :: vector < T > *" -> "std::vector<T>*", "const T" stays).
std::string Compact(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t') {
            out += c;
            continue;
        }
        // A whole run of blanks is taken at once and gives one blank or none; at the start or the
        // end of the text it gives none.
        std::size_t next = i;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
        if (!out.empty() && next < text.size() && IsNameChar(out.back()) && IsNameChar(text[next])) out += ' ';
        // The loop's own ++i then lands on the first character after the run.
        i = next - 1;
    }
    return out;
}

// The type with its leading qualifiers and trailing marks taken off; pointer tells whether a
// '*' (or an array's '[') was among the marks.
std::string BareType(std::string type, bool& pointer) {
    pointer = false;
    // Runs until a pass takes nothing off, because the words may stand in another order than in
    // the list: "static const T" loses "static" in the first pass and "const" in the second.
    for (bool changed = true; changed;) {
        changed = false;
        for (const char* word : {"const", "volatile", "class", "struct", "typename", "mutable", "static", "constexpr",
                                 "inline", "extern"}) {
            const std::string w(word);
            // The character after the word must not continue a name, so "constant" or "structure"
            // stays whole.
            if (type.size() > w.size() && type.compare(0, w.size(), w) == 0 && !IsNameChar(type[w.size()])) {
                // The blank after the word goes with it, so that the next word stands at position
                // 0, where the comparison looks.
                type.erase(0, type[w.size()] == ' ' ? w.size() + 1 : w.size());
                changed = true;
            }
        }
    }
    // Marks come off from the right, one a round: "T const*&" loses '&', then '*', which sets
    // pointer, then " const", and leaves "T".
    for (bool changed = true; changed && !type.empty();) {
        changed = false;
        const char last = type.back();
        if (last == '*' || last == '&' || last == ' ') {
            if (last == '*') pointer = true;
            type.pop_back();
            changed = true;
        } else if (type.size() > 6 && type.compare(type.size() - 6, 6, " const") == 0) {
            type.erase(type.size() - 6);
            changed = true;
        } else if (last == ']') {
            // The last dimension alone is cut: "T[2][3]" becomes "T[2]" and loses the other in the
            // next round.
            const std::size_t open = type.rfind('[');
            if (open == std::string::npos) break;
            type.erase(open);
            pointer = true;
            changed = true;
        }
    }
    return type;
}

// The first template argument of "N<A, B>" ("A"); empty when the type has none.
std::string FirstTemplateArgument(const std::string& type) {
    const std::size_t open = type.find('<');
    if (open == std::string::npos) return std::string();
    // Counts the brackets opened inside the argument list, so a comma within a nested argument
    // does not end the first one: "map<pair<int,int>,T>" gives "pair<int,int>".
    int depth = 0;
    for (std::size_t i = open + 1; i < type.size(); ++i) {
        const char c = type[i];
        if (c == '<' || c == '(') ++depth;
        // A bracket that closes a nested group is stepped over; otherwise its '>' would pass for
        // the end of the list.
        if ((c == '>' || c == ')') && depth > 0) {
            --depth;
            continue;
        }
        if (depth == 0 && (c == ',' || c == '>')) return type.substr(open + 1, i - open - 1);
    }
    // The list was not closed, so there is no argument to give.
    return std::string();
}

std::string WithoutTemplateArguments(const std::string& type) {
    std::string out;
    int depth = 0;
    for (char c : type) {
        if (c == '<') ++depth;
        // The character is added between the two depth changes, so neither a '<' nor its matching
        // '>' reaches the result: "a<b<c>>::d" gives "a::d".
        if (depth == 0) out += c;
        if (c == '>' && depth > 0) --depth;
    }
    return out;
}

// "a::b" of a tree of '::' nodes over names; empty for anything else.
std::string ScopeText(const nodNew* node, int nesting = 0) {
    if (node == nullptr || nesting > kMaxObjectNesting) return std::string();
    if (node->kind == kExpLeaf) return node->text2;
    if (node->kind != kExpScope || node->right == nullptr) return std::string();
    const std::string right = ScopeText(node->right, nesting + 1);
    // Without a left side the name is a global one, written "::b", and keeps its leading "::".
    if (node->left == nullptr || right.empty()) return right.empty() ? right : "::" + right;
    const std::string left = ScopeText(node->left, nesting + 1);
    // One unreadable part empties the whole text, so that half a path is not looked up as if it
    // were the full one.
    return left.empty() ? std::string() : left + "::" + right;
}

}  // namespace

// Turns a type text into a class number, or -1 when no class is found. The lookups go from the
// text as written to looser readings, and a later one runs only while the earlier ones gave no
// positive number.
int ExpressionChecker::ClassOfTypeText(const std::string& typeText, bool throughArrow) {
    const std::string compact = Compact(typeText);
    // "#12" is how ObjectTypeText hands over a class it already knows by number. It is read before
    // the arrow is considered, so "this->f()" and "(*this).f()" both end at class 12.
    if (compact.size() > 1 && compact[0] == '#') return std::atoi(compact.c_str() + 1);
    bool pointer = false;
    const std::string type = BareType(compact, pointer);
    if (type.empty() || type == "auto") return -1;
    // Through '->' an object that is no pointer is a smart pointer: its class's operator->
    // reaches the template's first argument (unique_ptr<T>, shared_ptr<T> and the like).
    if (throughArrow && !pointer) {
        // With "std::unique_ptr<Foo>" the target is "Foo", looked up again as "Foo*" and without
        // the arrow, so the smart pointer is unwrapped once. A type without template arguments
        // goes on below as the class itself.
        const std::string target = FirstTemplateArgument(type);
        if (!target.empty()) return ClassOfTypeText(target + "*", false);
    }
    int classNumber = TypeNames().ResolveTypeName(type).classId;
    // The type is tried with its arguments first and then without them, so "Box<int>" can still
    // find the class known as "Box".
    if (classNumber <= 0 && type.find('<') != std::string::npos) {
        classNumber = TypeNames().ResolveTypeName(WithoutTemplateArguments(type)).classId;
    }
    if (classNumber <= 0 && type.find("::") == std::string::npos) classNumber = ClassOfScopeName(type);
    if (classNumber <= 0) {
        // A type a function's result names from its own namespace ("Obj* Self()" of ns::Obj
        // called from outside ns): the file's one class of that name.
        const std::string last = WithoutTemplateArguments(type.substr(type.rfind(':') == std::string::npos ? 0 : type.rfind(':') + 1));
        // Accepted only when a single class has the name; with two of them the type stays
        // unresolved instead of being bound to either.
        const auto named = file.classTable.Named(last);
        if (named.size() == 1) classNumber = named.front()->classId;
    }
    return classNumber > 0 ? classNumber : -1;
}

// Finds the record of a member variable by name in a class or its bases. Callers test the id of
// the result: zero or less means that no such member was found.
VariantData ExpressionChecker::MemberVariableOf(int classNumber, const std::string& name) const {
    // The class itself, then its bases that the file defines, nearest first; a class is
    // visited once, so a base list that leads back ends the walk.
    std::vector<int> pending{classNumber};
    std::set<int> visited;
    // The list grows while it is walked: bases are added at its end, so direct bases are searched
    // before the bases of those. A class number of zero or less skips the search.
    for (std::size_t next = 0; next < pending.size() && classNumber > 0; ++next) {
        const int classId = pending[next];
        if (!visited.insert(classId).second) continue;
        const VariableTable::NamedRecords& members = file.variableTable.NamedWithOwner(name, classId);
        if (!members.empty()) return members.front()->second;
        const auto info = file.classTable.find(classId);
        // A class that is not in the table has no known bases, but the others still waiting are
        // searched.
        if (info == file.classTable.end()) continue;
        for (const auto& [baseName, access] : info->second.baseClasses) {
            int baseId = 0;
            for (const ClassInfo* candidate : file.classTable.Named(baseName)) {
                // A base may bear the same name as the class itself, for example from another
                // namespace; the class is skipped so that it does not become its own base.
                if (candidate->classId != classId) baseId = candidate->classId;
            }
            if (baseId > 0) pending.push_back(baseId);
        }
    }
    return VariantData{};
}

// Picks the function that a member call reaches. A positive result is the number of a definition,
// a negative one the negated number of a declaration, and 0 means nothing fitted; callers must
// keep the sign. byNameToo lets a function with the wrong number of arguments be taken as a last
// resort.
int ExpressionChecker::ResolveMemberCallee(int classNumber, const std::string& member,
                                           const std::vector<std::string>& argTypes, bool byNameToo) {
    if (classNumber <= 0 || member.empty()) return 0;
    // A definition is preferred to a declaration, and both are matched by argument types before
    // the looser search by count begins.
    if (const int defined = FindFunctionByName(classNumber, member, argTypes); defined > 0) return defined;
    if (const int declared = MatchFunctionDecl(-1, classNumber, member, argTypes); declared > 0) return -declared;
    // The argument types did not tell: a definition of the class or a base with a fitting
    // number of arguments, else any of the name; the class's own before its bases'.
    int byCount = 0;
    int byName = 0;
    int ownByCount = 0;
    int ownByName = 0;
    for (std::size_t at : file.FunctionsNamed(member)) {
        const FunNameData& d = file.tables.funNameTable[at];
        const bool own = d.spareInt4 == classNumber;
        // Functions without a class, or of a class that is not a base of this one, are passed over
        // even though the name agrees.
        if (!own && (d.spareInt4 <= 0 || !Declarations().IsBaseClassOf(d.spareInt4, classNumber))) continue;
        const bool fits = Calls().TakesArgumentCount(d, argTypes);
        // The references pick the pair of slots to fill, and each slot keeps the first function
        // found, so table order decides between equals.
        int& countSlot = own ? ownByCount : byCount;
        int& nameSlot = own ? ownByName : byName;
        if (fits && countSlot == 0) countSlot = d.ordinal;
        if (nameSlot == 0) nameSlot = d.ordinal;
    }
    // A fitting count outweighs closeness: if the class has f(a), its base has f(a, b) and the
    // call passes two arguments, the base's f is chosen.
    if (ownByCount > 0 || byCount > 0) return ownByCount > 0 ? ownByCount : byCount;
    if (!byNameToo) return 0;
    return ownByName > 0 ? ownByName : byName;
}

// Gives the type text of "x[i]" from the type text of x: one pointer or array level less, or the
// first template argument of a container.
std::string ExpressionChecker::ElementTypeText(const std::string& containerType) {
    bool pointer = false;
    const std::string type = BareType(Compact(containerType), pointer);
    if (pointer) {
        // One level of '*' or '[]' off: the element itself.
        std::string compact = Compact(containerType);
        // The text is taken afresh because BareType removes every level at once: "T**" must give
        // "T*", not "T".
        const std::size_t star = compact.rfind('*');
        const std::size_t bracket = compact.rfind('[');
        // The last '*' is erased when no bracket follows it. ObjectTypeText writes array
        // dimensions as '*', so "T a[2][3]" arrives as "T**" and each subscript takes one off.
        if (star != std::string::npos && (bracket == std::string::npos || star > bracket)) return compact.erase(star, 1);
        return type;
    }
    // A container class template: its elements are of its first argument's type.
    const std::string element = FirstTemplateArgument(type);
    return element.empty() ? type : element;
}

// Works out what an auto variable stands for by parsing its stored initialiser again and asking
// ObjectTypeText for the type of the tree. Empty when there is no initialiser or its type can't be
// told.
std::string ExpressionChecker::AutoInitialiserType(const VariantData& variable, int nesting) {
    if (variable.defaultVal.empty()) return std::string();
    // Reading the initialiser's tokens must not move the walk's own line.
    const int savedLine = currentLine;
    // The last token is saved with the line, and both are put back after the parse, since the walk
    // in progress goes on from them.
    const TokenRange savedToken = lastToken;
    BrenStream stream(variable.defaultVal);
    const TokenRange first = NextToken(stream.begin(), stream.end(), 0);
    std::string type;
    if (!IsEnd(first)) {
        CExpBinTreeParser parser(first, stream.end(), variable.DeclLine());
        parser.SetNameMap(libraryClassNames);
        parser.fileKind = file.fileKind;
        parser.SetOutStream(nullptr);
        parser.SetMode(37);
        parser.Parse();
        // The nesting goes on from the caller's count, so an auto initialised from another auto
        // uses up part of kMaxObjectNesting.
        if (parser.GetRoot() != nullptr) type = ObjectTypeText(parser.GetRoot(), nesting + 1);
    }
    currentLine = savedLine;
    lastToken = savedToken;
    // An unknown type stays empty; adding the prefix would turn it into a text of bare marks.
    return type.empty() ? type : type + " " + variable.prefix;
}

// Gives the type of an object expression as text, or "#n" for a class known by number; an empty
// text means unknown. It calls itself for the inner expressions and, for member accesses, goes
// through ObjectClassOf to find the owner before looking up the member.
std::string ExpressionChecker::ObjectTypeText(nodNew* node, int nesting) {
    if (node == nullptr || nesting > kMaxObjectNesting) return std::string();
    switch (node->kind) {
        case kExpParen: return ObjectTypeText(node->right, nesting + 1);
        case kExpLeaf: {
            if (node->text2 == "this") return "#" + std::to_string(CurrentClassNumber());
            // The later of the two lines is used, so a name declared between the node's first line
            // and the walk's present line is still found.
            const int lookupLine = std::max(node->firstLine, currentLine);
            const VariantData variable = ResolveName(node->text2, lookupLine);
            if (variable.id <= 0) {
                // A name that resolves to no variable may still have a type filed under this
                // function's index and the name.
                const auto declared = file.conditionObjectTypes.find({function.functionIndex, node->text2});
                return declared != file.conditionObjectTypes.end() ? declared->second : std::string();
            }
            bool pointer = false;
            // The type is compared without its qualifiers and marks, so "const auto&" is followed
            // to its initialiser as well.
            if (BareType(Compact(variable.typeText), pointer) == "auto") return AutoInitialiserType(variable, nesting);
            std::string type = variable.typeText + " " + variable.prefix;
            // Each array dimension counts as one pointer level, which ElementTypeText and the
            // dereference case then take off again.
            for (std::size_t i = 0; i < variable.dimList.size(); ++i) type += "*";
            return type;
        }
        // "new T" is a pointer to T, so the star lets a following '->' reach T itself.
        case kExpNew: return node->left != nullptr ? node->left->text2 + " *" : std::string();
        case kExpDeref: {
            nodNew* operand = node->right;
            if (operand != nullptr && operand->kind == kExpLeaf && operand->text2 == "this") {
                return "#" + std::to_string(CurrentClassNumber());
            }
            const std::string type = ObjectTypeText(operand, nesting + 1);
            const std::string compact = Compact(type);
            const std::size_t star = compact.rfind('*');
            // One level comes off, the last: "T**" becomes "T*".
            return star == std::string::npos ? compact : compact.substr(0, star) + compact.substr(star + 1);
        }
        case kExpSubscript: return ElementTypeText(ObjectTypeText(node->left, nesting + 1));
        case kExpDot:
        case kExpArrow: {
            nodNew* named = node->right;
            if (named == nullptr) return std::string();
            // Without the owner's class the member can't be looked up, so an unknown object makes
            // the whole access unknown.
            const int owner = ObjectClassOf(node->left, node->kind == kExpArrow);
            if (owner <= 0) return std::string();
            if (named->kind == kExpLeaf) {
                const VariantData member = MemberVariableOf(owner, named->text2);
                if (member.id <= 0) return std::string();
                std::string type = member.typeText + " " + member.prefix;
                for (std::size_t i = 0; i < member.dimList.size(); ++i) type += "*";
                return type;
            }
            // A member call can come as an access whose right side is the call, handled here, or
            // as a call whose left side is the access, handled under kExpCall; both end in
            // ResolveMemberCallee.
            if (named->kind == kExpCall && named->left != nullptr && named->left->kind == kExpLeaf) {
                std::vector<nodNew*> lastFirst;
                if (named->right != nullptr && named->right->kind == kExpParen) lastFirst = CollectCallArguments(named->right->right);
                return ResolvedReturnType(ResolveMemberCallee(owner, named->left->text2, CallArgumentTypes(lastFirst)));
            }
            return std::string();
        }
        case kExpCall: {
            nodNew* callee = node->left;
            if (callee == nullptr) return std::string();
            std::vector<nodNew*> lastFirst;
            if (node->right != nullptr && node->right->kind == kExpParen) lastFirst = CollectCallArguments(node->right->right);
            if ((callee->kind == kExpDot || callee->kind == kExpArrow) && callee->right != nullptr &&
                callee->right->kind == kExpLeaf) {
                // An unknown owner needs no test here: ResolveMemberCallee answers 0 for a class
                // number that is not positive.
                const int owner = ObjectClassOf(callee->left, callee->kind == kExpArrow);
                return ResolvedReturnType(ResolveMemberCallee(owner, checker_helpers::TemplateNameOnly(callee->right->text2),
                                                              CallArgumentTypes(lastFirst)));
            }
            if (callee->kind == kExpScope && callee->left != nullptr && callee->right != nullptr &&
                callee->right->kind == kExpLeaf) {
                // "K::Instance()": a static member of class K, or a function of namespace K.
                int classNumber = -1;
                // An empty text means the part before the last "::" is not made of plain names,
                // and the call is given up.
                const std::string scopeText = ScopeText(callee->left);
                if (scopeText.empty()) return std::string();
                const int space = ResolveScopeName(ResolveScopePath(scopeText), classNumber);
                const std::vector<std::string> argTypes = CallArgumentTypes(lastFirst);
                // When the scope lookup sets no class, the same text is tried as a type name; a
                // class found either way goes before the namespace reading below.
                if (classNumber <= 0) classNumber = TypeNames().ResolveTypeName(scopeText).classId;
                if (classNumber > 0) return ResolvedReturnType(ResolveMemberCallee(classNumber, callee->right->text2, argTypes));
                // "n::S(args)": a temporary of class S.
                if (const int made = TypeNames().ResolveTypeName(scopeText + "::" + callee->right->text2).classId; made > 0) {
                    return "#" + std::to_string(made);
                }
                if (space >= 0) {
                    return ResolvedReturnType(
                        Declarations().FindFunctionDeclByArgs(callee->right->text2, argTypes, space, classNumber).ordinal);
                }
                return std::string();
            }
            // "S(args)": a temporary of class S.
            if (callee->kind == kExpLeaf) {
                // A class name is tested before the call is resolved as a function, because
                // "S(args)" has the same tree as "f(args)".
                if (const int made = TypeNames().ResolveTypeName(callee->text2).classId; made > 0) return "#" + std::to_string(made);
            }
            return ResolvedReturnType(Calls().ResolveCallTarget(node));
        }
        default: return LiteralType(node);
    }
}

// Joins the two halves: ObjectTypeText reads the object, ClassOfTypeText turns that into a class
// number. The arrow flag matters for smart pointers, where "p.f()" asks the pointer's own class
// and "p->f()" the class it points to.
int ExpressionChecker::ObjectClassOf(nodNew* object, bool throughArrow) {
    if (object == nullptr) return -1;
    return ClassOfTypeText(ObjectTypeText(object, 0), throughArrow);
}

// Checks a member call whose object is itself an expression, files its use and returns the rebuilt
// text "f(args)". std::nullopt means that the object's class or the function could not be found.
std::optional<std::string> ExpressionChecker::CheckChainedMemberCall(nodNew* call, nodNew* access, int depth) {
    nodNew* named = call->left;
    if (named == nullptr || named->kind != kExpLeaf) return std::nullopt;
    const int classNumber = ObjectClassOf(access->left, access->kind == kExpArrow);
    if (classNumber <= 0) return std::nullopt;
    std::vector<nodNew*> lastFirst;
    if (call->right != nullptr && call->right->kind == kExpParen) lastFirst = CollectCallArguments(call->right->right);
    const int resolved =
        ResolveMemberCallee(classNumber, checker_helpers::TemplateNameOnly(named->text2), CallArgumentTypes(lastFirst));
    // The last point at which the call is declined; it comes before PassCallArguments and
    // AddCallUseRecord, so a declined call has no use filed here.
    if (resolved == 0) return std::nullopt;

    // The height of the operand stack before the arguments are passed, which the loop below
    // returns to.
    const std::size_t recordsBefore = walk.operandStack.size();
    std::vector<nodNew*> passed;
    const std::string argumentText = PassCallArguments(call, passed);
    // Copied from the top of the stack, with an empty list when the stack holds nothing, since
    // back() on an empty container is undefined.
    const std::vector<std::string> argumentTexts =
        walk.argumentTextStack.empty() ? std::vector<std::string>() : walk.argumentTextStack.back();
    AddCallUseRecord(call, named->text2, resolved, argumentTexts);
    // Operands that the arguments left on the stack are values handed to the call, so each is
    // recorded as a read, while still on the stack, and then removed. Left there, they would pass
    // for operands of the surrounding expression.
    while (walk.operandStack.size() > recordsBefore) {
        VariableUses().RecordVarRead(std::string(), 0);
        walk.operandStack.pop_back();
    }
    (void)depth;
    return named->text2 + "(" + argumentText + ")";
}

// Stores a member call whose object has no known declaration yet, for BindPendingMemberCalls to
// settle. It returns false, and stores nothing, unless the object is a plain name or
// "name[index]", the walk is inside a class body and the name is still unknown.
bool ExpressionChecker::KeepPendingMemberCall(nodNew* access, const std::string& calleeText, const std::string& member,
                                              const std::vector<std::string>& argTypes,
                                              const std::vector<std::string>& argumentTexts) {
    nodNew* object = access->left;
    const bool element = object != nullptr && object->kind == kExpSubscript;
    // For "items[i].f()" the name to wait for is "items"; the element flag remembers that one
    // level must come off its type later.
    if (element) object = object->left;
    if (object == nullptr || object->kind != kExpLeaf || !IsInClassBody()) return false;
    // A name that already resolves is not a member declared further down, so waiting would gain
    // nothing.
    if (ResolveName(object->text2, std::max(object->firstLine, currentLine)).id > 0) return false;
    FileState::PendingMemberCall pending;
    pending.classId = CurrentClassNumber();
    if (pending.classId <= 0) return false;
    pending.objectName = object->text2;
    pending.throughArrow = access->kind == kExpArrow;
    pending.element = element;
    pending.member = member;
    pending.argTypes = argTypes;
    nodNew* call = access->parent;
    // The record is made now, while the walk stands at the call, with 0 as the callee; the id and
    // the real callee are filled in when the class closes.
    pending.use = MakeCallUseRecord(calleeText, call != nullptr ? call->firstLine : access->firstLine,
                                    call != nullptr ? call->endLine : access->endLine, 0);
    pending.use.textItems = argumentTexts;
    file.pendingMemberCalls.push_back(std::move(pending));
    return true;
}

// Settles the calls waiting for this class, to be run once its members are in the variable table.
// A call whose object or function still isn't found is dropped without a use record.
void ExpressionChecker::BindPendingMemberCalls(int classId) {
    std::vector<FileState::PendingMemberCall> otherClasses;
    for (FileState::PendingMemberCall& pending : file.pendingMemberCalls) {
        // Calls of other classes must outlast this one: when a nested class closes, those of the
        // class around it still wait for their own close.
        if (pending.classId != classId) {
            otherClasses.push_back(std::move(pending));
            continue;
        }
        // The search covers the bases too, so an object inherited from a base is found as well.
        const VariantData variable = MemberVariableOf(classId, pending.objectName);
        if (variable.id <= 0) continue;
        std::string type = variable.typeText + " " + variable.prefix;
        for (std::size_t i = 0; i < variable.dimList.size(); ++i) type += "*";
        // The steps match those for a direct call: dimensions become stars, the subscript takes
        // one level off, and the arrow is applied last, in ClassOfTypeText.
        if (pending.element) type = ElementTypeText(type);
        const int resolved =
            ResolveMemberCallee(ClassOfTypeText(type, pending.throughArrow), pending.member, pending.argTypes);
        if (resolved == 0) continue;
        FunUseData use = std::move(pending.use);
        // The number is drawn only for a call that was resolved, so dropped calls use up none.
        use.id = ++file.functionUseNumber;
        use.serverFunSeq = resolved;
        file.tables.funUseTable[use.id] = std::move(use);
    }
    // Replaced after the loop, because the loop holds references into the old list.
    file.pendingMemberCalls = std::move(otherClasses);
}
