#pragma once
// ConstructFlags: the flags and modes that a construct's handler sets for the part of the
// construct it reads (a definition's head, a loop's condition, a class's body ...) and
// sets back after it, most of them through a ScopedValue. They are one record so that a
// construct the walk passes over gives all of them back as they stood before it.

struct ConstructFlags {
    int declarationMode = 1;         // what the declaration being read declares
    int accessKind = 8;              // the access label of the class body walked
    bool inClassFlag = false;        // a class body is walked
    bool tagNameFlag = false;        // a pointer-to-function declarator is read
    bool declarationFlag = false;    // old-style parameter declarations are read
    bool headerFlag = false;         // a definition's parameter list is read
    bool deferUseFlag = false;       // a call-argument check records the uses itself
    bool forHeaderFlag = false;      // a for header is being checked
    bool loopConditionFlag = false;  // a loop condition is being checked
    // Names are looked up as from this line at the earliest: the lambdas of a constructor's
    // initialisers see the parameters as its body does, though they start on the head's line.
    int nameLookupFloor = 0;
};
