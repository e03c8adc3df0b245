#pragma once
// ClassMethodIndex: the method declarations and the function definitions of each class
// number. Whether a class is abstract asks for the pure methods its bases leave open, once
// for every class that closes; a walk of the whole declaration and function tables for each
// made the time grow with the product of classes and functions.
//
// The declarations are the records of the file's declaration table, which are added to it
// and never changed or removed; the index points at them. A function number's definition
// may be filed again under another class, so the index keeps each number under one class.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/records.h"

class ClassMethodIndex {
public:
    // The record as the declaration table holds it (its address stays valid).
    void AddDeclaration(const FunDeclData& filed) { declarationsByClass[filed.classId].push_back(&filed); }

    // The function filed under the number, replacing whatever was filed under it before.
    void SetDefinition(int number, const FunctionInfo& info) {
        auto previous = classOfFunction.find(number);
        if (previous != classOfFunction.end()) {
            definitionsByClass[previous->second].erase(number);
            previous->second = info.classId;
        } else {
            classOfFunction.emplace(number, info.classId);
        }
        definitionsByClass[info.classId][number] = info.name;
    }

    // The declarations of the class, in the order they were filed.
    const std::vector<const FunDeclData*>& DeclarationsOf(int classId) const {
        auto found = declarationsByClass.find(classId);
        return found == declarationsByClass.end() ? kNoDeclarations : found->second;
    }
    // The names of the functions defined as the class's, by function number.
    const std::map<int, std::string>& DefinitionsOf(int classId) const {
        auto found = definitionsByClass.find(classId);
        return found == definitionsByClass.end() ? kNoDefinitions : found->second;
    }

private:
    inline static const std::vector<const FunDeclData*> kNoDeclarations;
    inline static const std::map<int, std::string> kNoDefinitions;

    std::unordered_map<int, std::vector<const FunDeclData*>> declarationsByClass;
    std::unordered_map<int, std::map<int, std::string>> definitionsByClass;
    std::unordered_map<int, int> classOfFunction;  // function number -> class it is filed under
};
