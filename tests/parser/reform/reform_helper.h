#pragma once
// Runs the reformatter over a _full.pre text written straight into a temporary program
// folder, as the first stage would have left it, with a map of included files in which
// every line of the text is its own source line of file 1 (unless a map is given).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "parser/reform/src_reformer.h"

namespace reform_test {

struct Reformed {
    int result = 0;
    bool refExists = false;
    std::string ref;  // the .ref text
    std::vector<FunNameData> functions;
    LineInfoMap lineInfo;
    SourceLineMap sourceLines;
    std::vector<AddedBraceData> braces;
    CSrcReformer::ViolationMap violations;    // every kind but 36
    CSrcReformer::ViolationMap violations36;  // kind 36
    std::string vio;                          // the .vio text the run appended
    std::map<int, ClassInfo> classes;         // the class table by class id
    std::map<std::string, int> namespaces;    // namespace ids by path
    TemplateParamMap templateParams;          // the template-parameter table after the run
    int passOvers = 0;                        // constructs passed over unread
    int firstPassOver = 0;                    // the source line of the first of them
};

// A temporary folder removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// File 1 with source line n at input line n, for every line of text.
CSrcReformer::IncludeFileMap IdentityFileMap(const std::string& text);

// Reformats text as the _full.pre of the source `name` (write flag 1).
Reformed Reform(const std::string& text, const std::string& name = "t.c");
Reformed Reform(const std::string& text, const std::string& name, const CSrcReformer::IncludeFileMap& files);

// The .ref lines of a body: the lines between the "{" line and the "}" line of
// "void f(void)\n{\n" BODY "}\n" (an empty list when the .ref is shorter than that).
std::vector<std::string> BodyLines(const Reformed& r);

// The lines of a text without their line breaks.
std::vector<std::string> Lines(const std::string& text);

// A function's record by name; fails the test when it is missing.
const FunNameData& Function(const Reformed& r, const std::string& name);

}  // namespace reform_test
