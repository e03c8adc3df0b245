#pragma once
// FunctionState: what the checker keeps for the function it walks: which function it is
// (its index, name, owner class, first line), what its head declared (parameters,
// prototypes, the local names) and what its body walk collects. The records of the body
// walk start fresh with each body (StartBody), so nothing of one body leaks into the next.
// A class defined in a function body may walk methods of its own: FunctionStack keeps the
// enclosing function's state meanwhile.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/records/records.h"
#include "parser/checker/state/walk_records.h"

// What one function body collects, from its '{' to its '}'.
struct FunctionBodyRecords {
    int breakCountAtStart = 0;                     // breaks of the file before this body
    std::map<int, LoopJumpEntry> loopJumpMap;      // loop line -> last line, flag, text
    std::multimap<int, GotoData> functionGotoMap;  // goto line -> block key, label
    std::map<int, int> argumentLineMap;
    std::map<int, int> parameterLineMap;
    std::vector<RetData> returnTypeList;
    std::string callNumberText;
    std::set<int> calleeNumberSet;  // the numbers already in the callee list
};

// Where the body walk stands: how deep its blocks nest and whether a loop's body is walked.
// A construct passed over gives it back as it stood before it.
struct BlockPosition {
    int nestingDepth = 0;     // block nesting inside the function body
    bool inLoopFlag = false;  // inside the body of a while, do or for
};

struct FunctionState : FunctionBodyRecords, BlockPosition {
    BlockPosition& Position() { return *this; }
    const BlockPosition& Position() const { return *this; }

    // The records of the body walk start over; what the head set stays.
    void StartBody() { static_cast<FunctionBodyRecords&>(*this) = FunctionBodyRecords{}; }

    // ---- Which function is walked ----
    // The index of the function walked last; past the body it stays, and the next definition
    // counts on from it.
    int functionIndex = 0;
    int currentFunctionIndex = 0;  // the function whose head or body is read; 0 none
    std::string currentFunctionName;
    int functionStartLine = 0;
    int variableCountAtFunctionStart = 0;
    bool listEntryFromHeader = false;  // the function's list entry was made from its header
    std::string ownerClassName;
    int currentOwnerClassId = 0;  // the class of the function whose body is walked; 0 none

    // ---- What its head and declarations declared ----
    std::map<std::string, FunDeclData> prototypeMap;
    std::multimap<std::string, VariantData> localNameMap;  // lower-case name -> local or parameter
    std::vector<VariantData> declaratorList;
};

// The state of the function walked, and the states of the functions that enclose it while
// a class defined in a body walks methods of its own, innermost last.
class FunctionStack {
public:
    FunctionState& Current() { return current; }
    const FunctionState& Current() const { return current; }

    // Keeps the walked function's state; the walk goes on with it as it is.
    void Push() { enclosing.push_back(current); }
    // The walked function's state as Push kept it.
    void Pop() {
        current = std::move(enclosing.back());
        enclosing.pop_back();
    }
    // Forgets the state Push kept: what the walk set since then stays.
    void Drop() { enclosing.pop_back(); }

    // Keeps the enclosing function's state for a nested construct and, unless told to keep
    // what the construct set, gives it back when the construct ends.
    class Nested {
    public:
        explicit Nested(FunctionStack& stack) : functions(stack) { functions.Push(); }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
        ~Nested() {
            if (keep) {
                functions.Drop();
            } else {
                functions.Pop();
            }
        }
        void Keep() { keep = true; }

    private:
        FunctionStack& functions;
        bool keep = false;
    };

private:
    FunctionState current;
    std::vector<FunctionState> enclosing;
};
