#pragma once
// The codes the checker's handlers share: scope kinds, file kinds, the reading modes of
// the expression parser, the storage, declaration and use kinds of the variable records,
// and the names given to what the source leaves unnamed. Each is declared once here; a
// handler's source brings them in with `using namespace checker_kinds;`.

namespace checker_kinds {

// Scope kinds: the kind of the innermost scope, also the violation kind of file-level,
// namespace and class positions.
inline constexpr int kFunctionScope = 8;
inline constexpr int kFunctionBody = 8;
inline constexpr int kClassBody = 12;
inline constexpr int kStructBody = 22;
inline constexpr int kUnionBody = 25;
inline constexpr int kFileScope = 36;
inline constexpr int kBlockScope = 51;
inline constexpr int kNamespaceBody = 102;
// The scope of a case body.
inline constexpr int kScopeCase = 5;

// File kinds of the checked file.
inline constexpr int kCFile = 100;
inline constexpr int kCppFile = 101;

// Mode of the expression parser's scanner for the checker's reads.
inline constexpr int kScannerMode = 37;

// Declaration modes: at file level, inside a parameter list.
inline constexpr int kFileLevelMode = 1;
inline constexpr int kParameterMode = 2;

// Variable kinds of a record (1 file or namespace scope, 2 parameter, 3 local) and the
// storage kinds of an operand, which count the same way.
inline constexpr int kParameterKind = 2;
inline constexpr int kLocalKind = 3;
inline constexpr int kStorageFileScope = 1;
inline constexpr int kStorageParameter = 2;
inline constexpr int kStorageLocal = 3;
// The line kind of a declaration statement inside a body.
inline constexpr int kLocalDeclaration = 3;

// The variable numbers of the standard streams in operand records.
inline constexpr int kStdinNumber = -1;
inline constexpr int kStdoutNumber = -2;
// The variable number of an operand that no variable record names ("s.f", a function's name).
inline constexpr int kUnnamedVariable = -1;

// Use kinds of a variable-use record.
inline constexpr int kWriteUse = 0;
inline constexpr int kUseRead = 1;
inline constexpr int kVariadicArgumentUse = 11;  // an argument that a "..." takes

// Using records: a directive (using namespace N) and a declaration (using N::x).
inline constexpr int kUsingDirective = 0;
inline constexpr int kUsingDeclaration = 1;

// The statement kind of an if.
inline constexpr int kIfKind = 1;

// The name given to an unnamed parameter or declarator.
inline constexpr const char* kUnnamed = "oskavi_tempvar";
// The prefix of the name given to a nested aggregate member written without a name.
inline constexpr const char* kUnnamedMemberPrefix = "QK_NO_NAME_PROP_";
// The type text of an operand whose type is not known.
inline constexpr const char* kUnknownType = "qk_unknown_type";
// The prefix of a loop's entry-condition text.
inline constexpr const char* kEntryCondition = "入口条件：";

}  // namespace checker_kinds
