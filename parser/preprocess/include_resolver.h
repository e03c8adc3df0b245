#pragma once
// CIncludeResolver: what an #include operand names, whether the named header is read as a
// user header or taken as a known system header, and where its file lies. The first stage
// and the header preprocessor each own one.
//
// Calling order: SetProgramFolder, SetSourceFolder, ReadSysInclList once; then per #include
// line ParseIncludeOperand, IsKnownInclude (first stage only) and ResolveInclude.
//
// The names of sys_incl.txt make a header a system header. The search for a file goes
// through the including file's folder, spec_incl/windows/ of the program folder, the
// folders of incl_path.txt and the folders of the `include` environment value, in that
// order, as a compiler searches -I folders before the system's. Only regular files are
// found. A '\' in a name is read as '/' when the file is searched for.
#include <set>
#include <string>
#include <vector>

struct IncludeOperand {
    std::string name;
    int kind = -1;  // IncludeKind: 0 <name>, 1 "name", -1 anything else (name empty)
};

// A copy of the text with every ASCII letter in lower (upper) case; other bytes stay.
std::string ToLowerText(std::string text);
std::string ToUpperText(std::string text);

// An #include operand's name as a path: a '\' separates folders like '/'.
std::string IncludeNameAsPath(std::string name);

class CIncludeResolver {
public:
    static constexpr const char* kSysInclFile = "sys_incl.txt";
    static constexpr const char* kInclPathFile = "incl_path.txt";
    static constexpr const char* kSpecInclFolder = "spec_incl/windows";

    CIncludeResolver() = default;

    void SetProgramFolder(const std::string& folder) { programFolder = folder; }
    // The folder of the main source file.
    void SetSourceFolder(const std::string& folder) { sourceFolder = folder; }
    const std::string& GetProgramFolder() const { return programFolder; }
    const std::string& GetSourceFolder() const { return sourceFolder; }

    // Fills the known-header set from sys_incl.txt of the program folder, once: nothing
    // happens when the set is already filled or the file is missing.
    void ReadSysInclList();
    const std::set<std::string>& GetKnownHeaders() const { return knownHeaders; }

    // The operand is the text after the directive word; leading white space is skipped.
    IncludeOperand ParseIncludeOperand(const std::string& operand) const;

    // True when the header is read as a user header: a name that sys_incl.txt does not list
    // (as written, nor with the case of its letters turned by its first letter), or a listed
    // name written in double quotes that exists as a file in the source folder (then the
    // user-file flag is set; "stdafx.h" and "resource.h" never count so).
    bool IsKnownInclude(const std::string& name, int kind);
    // Set by the last IsKnownInclude when a listed name was taken for a local file.
    bool GetUserFileFlag() const { return userFileFlag; }

    // The path of the header's file, or the empty text when none is found. With a non-zero
    // flag the own folder and spec_incl/windows/ come before the include path; then the
    // folders of incl_path.txt and the `include` environment folders. A name that does not
    // begin with a letter, digit or '_' (an absolute name, "./x.h") is not searched.
    std::string ResolveInclude(const std::string& name, int flag, const std::string& ownFolder) const;
    // #include_next in the file at includer: the header's file in the folders of the include
    // path that come after the one the includer was found in (never the includer itself).
    std::string ResolveIncludeNext(const std::string& name, const std::string& includer) const;
    // The header's file in that one folder only, or the empty text.
    std::string ResolveInFolder(const std::string& name, const std::string& folder) const;

private:
    // The folders searched, in order: with a non-zero flag the own folder and
    // spec_incl/windows/, then the folders of incl_path.txt and the `include` folders.
    std::vector<std::string> SearchFolders(int flag, const std::string& ownFolder) const;
    std::string ResolveFrom(const std::string& name, const std::vector<std::string>& folders,
                            const std::string& includer) const;
    bool ExistsInSourceFolder(const std::string& name) const;

    std::string programFolder;
    std::string sourceFolder;
    std::set<std::string> knownHeaders;
    bool userFileFlag = false;
};
