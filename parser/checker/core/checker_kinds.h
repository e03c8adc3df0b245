#pragma once
// The scope kinds, file kinds and generated names the declaration checks share.

namespace decl_kinds {

// Scope kinds: the kind of the innermost scope, also the violation kind of file-level,
// namespace and class positions.
inline constexpr int kFunctionScope = 8;
inline constexpr int kClassBody = 12;
inline constexpr int kStructBody = 22;
inline constexpr int kUnionBody = 25;
inline constexpr int kFileScope = 36;
inline constexpr int kNamespaceBody = 102;

// File kinds of the checked file.
inline constexpr int kCFile = 100;
inline constexpr int kCppFile = 101;

// The name given to an unnamed parameter or declarator.
inline constexpr const char* kUnnamed = "oskavi_tempvar";

}  // namespace decl_kinds
