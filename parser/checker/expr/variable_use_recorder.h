#pragma once
// VariableUseRecorder: turns the operand record on top of the operand stack into the
// variable-use record of what the expression does with it (expr/variable_use_records.cpp):
// read, written, passed to a variadic call or to sizeof, or used by a stream operator; with
// the rules on writing a parameter, a loop variable or a variable of file scope. The
// expression handlers push and pop the operand records; the recorder only reads them.
#include <map>
#include <string>
#include <vector>

#include "parser/checker/core/checker_base.h"

class VariableUseRecorder : public CheckerBase {
public:
    explicit VariableUseRecorder(CheckerContext& shared) : CheckerBase(shared) {}

    // The recorders turn the top operand record into a use record; none pushes or pops.
    // Reads (use kind 1); the integer is not used.
    void RecordVarRead(const std::string& opText, int unused);
    // Arguments of a variadic call (11) and operands of sizeof (12).
    void RecordVariadicArgUse(const std::string& opText);
    void RecordSizeofUse(const std::string& opText);
    // Writes (use kind 0, or 10 when marked); previousWrite is the latest use number saved
    // before the writing construct's operands were checked.
    void RecordVarWrite(const std::string& text, int previousWrite, bool marked);
    void RecordVarWriteFromCall(const std::string& text, int previousWrite, bool marked, int calledFunction);
    // The use of a stream operator's operand (top record): the right operand of '>>'
    // receives a value (cin >> n writes n, with the stream's text as written value);
    // every other operand is read with "<<".
    void RecordStreamOperandUse(int streamKind, bool rightOperand, const std::string& streamText, int previousWrite);

    // A function named without a call ("f", "&f", "(f)") is used as a value: the function
    // its address goes to, as a write's called-function number: its definition, else its
    // latest declaration (negative); 0 for any other value.
    int FunctionValueTarget(const nodNew* value) const;
    int FunctionNameTarget(const std::string& name) const;
    // The name of a function used as a value where no variable receives it (an argument, a
    // brace list's element, a returned value): one pointer-to-function use, a write of no
    // variable whose called-function number is the function's. The value of an assignment
    // or an initialiser is left to the write of the variable that receives it.
    void RecordFunctionValue(const nodNew* name);
    // A variable whose initialiser a declaration keeps as text ("int (*h)(int) = f;",
    // "... = { f, g }"): the functions it names are recorded as above, a single one as the
    // variable's write.
    void RecordTextInitialiser(const VariantData& variable, const std::string& text, int line);

    // A use record of the top operand with the fields every recorder fills alike.
    VarUseData MakeUseRecord(const OperandRecord& operand, int useKind) const;
    // Files a use record under the current function index and appends it to the use list.
    void FileUseRecord(const VarUseData& use);
    // The ordinals of the writes filed under the current function index after previousWrite.
    std::vector<int> WritesSince(int previousWrite) const;

private:
    // Files a pointer-to-function use: the write of the operand with the function's number
    // (nothing when it is 0), under the function that is being checked (0 at file scope).
    void FilePointerUse(const OperandRecord& operand, const std::string& value, int target);
    // Shared body of the two argument recorders.
    void RecordArgumentUse(const std::string& opText, int useKind);
    // Shared body of the two write recorders.
    void RecordWrite(const std::string& text, int previousWrite, bool marked, int calledFunction, bool withType);
    // The type record a type text names in a C++ file goes into the given class set.
    void NoteClassOfType(const std::string& typeText, std::map<int, int>& classSet) const;
    // Rules on writing a variable: parameters, loop conditions, file-scope variables.
    void CheckWriteRules(const OperandRecord& operand);
    // Rule kGlobalVariableInFunction when a variable of file scope (its storage kind given)
    // is read or written inside a function body.
    void CheckGlobalUse(int line, int storageKind, const std::string& name);
};
