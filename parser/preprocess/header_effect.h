#pragma once
// HeaderEffect: what reading one system header did to the first stage (the macros it
// defined and removed, the header names it entered, the progress it reported, its
// preprocessed text and the declarations found in it) together with everything that the
// reading looked at: each macro name at its first look-up or change with the entries the
// table then held for it, each header name asked for, and every answer of the header file
// cache (file bytes, folder searches, canonical paths). When the same header is included
// again and all of those still give the same answers, reading it again would do the same
// thing, so the effect can be applied instead.
//
// Macro numbers (seq) are not kept: the table's size decides them. A header's own macros
// are numbered from the size of the table when it is read; the numbers matter only where
// two macros are compared by number while expanding, so the numbers of the macros it looked
// at must relate to its own macros' numbers as they did when it was recorded.
//
// HeaderEffectRecorder collects an effect while the header preprocessor runs: it watches
// the macro table and the header file cache of its thread.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/records/declarations.h"
#include "model/records/macros.h"
#include "parser/preprocess/header_file_cache.h"
#include "parser/preprocess/macro_table.h"

namespace preprocess {

// The declarations that the declaration scanner found in a header's text.
struct HeaderDeclarationLists {
    std::vector<StructData> structs;
    std::vector<UnionData> unions;
    std::vector<EnumData> enums;
    std::vector<TypedefData> typedefs;
    std::vector<VariantData> variables;
};

class HeaderEffect {
public:
    using HeaderMap = std::map<std::string, int>;

    // A question put to the header file cache and its answer.
    struct FileQuery {
        enum Kind { kRead, kRegularFile, kFindInFolders, kCanonicalPath };
        Kind kind = kRead;
        std::string path;                  // the path, or the file name searched for
        std::vector<std::string> folders;  // kFindInFolders
        std::size_t from = 0;
        std::string skip;
        SharedText text;                   // kRead
        std::string answer;                // kFindInFolders, kCanonicalPath
        bool regular = false;              // kRegularFile
    };
    // A name's entries when the header first looked it up or changed it.
    struct MacroLook {
        std::string name;
        std::vector<MacroData> entries;
    };
    struct MacroChange {
        bool removal = false;  // #undef; else a definition
        MacroData macro;       // its name; for a definition the record (seq made again)
    };

    // True when including the header now, with this table and header map, would read the
    // same things and get the same answers.
    bool StillHolds(const MacroTable& table, const HeaderMap& headers) const;
    // Makes the header's changes to the table and the header map.
    void Apply(MacroTable& table, HeaderMap& headers) const;

    // The lines at which the reading reported its progress, in order.
    const std::vector<int>& ProgressLines() const { return progressLines; }
    const std::string& Text() const { return *text; }
    const HeaderDeclarationLists& Declarations() const { return declarations; }
    // About how much memory the effect holds.
    std::size_t Bytes() const;

private:
    friend class HeaderEffectRecorder;

    bool HeaderNamesHold(const HeaderMap& headers) const;
    bool MacrosHold(const MacroTable& table) const;
    bool NumbersHold(const MacroTable& table) const;
    bool FilesHold() const;
    // How each looked-at entry's number stands to the header's own macros and to the other
    // entries, for a table of the given size.
    std::vector<std::pair<int, int>> NumberPattern(const MacroTable& table) const;

    std::vector<std::pair<std::string, bool>> headerNames;  // asked for: present or not
    std::vector<MacroLook> macroLooks;
    std::vector<std::pair<int, int>> numberPattern;
    std::vector<int> ownNumbers;  // the header's definitions' seq less the table size, sorted
    std::vector<FileQuery> files;

    std::vector<MacroChange> changes;
    std::vector<std::pair<std::string, int>> headerEntries;
    std::vector<int> progressLines;
    SharedText text;
    HeaderDeclarationLists declarations;
};

class HeaderEffectRecorder : public MacroTableWatch, public HeaderFileCache::QueryObserver {
public:
    // Starts watching the thread's file cache; the table is the one the header starts from.
    explicit HeaderEffectRecorder(const MacroTable& table);
    ~HeaderEffectRecorder() override;
    HeaderEffectRecorder(const HeaderEffectRecorder&) = delete;
    HeaderEffectRecorder& operator=(const HeaderEffectRecorder&) = delete;

    // MacroTableWatch
    void Touch(const MacroTable& table, const std::string& name) override;
    // What the header preprocessor does and asks besides the table.
    void Defined(const MacroData& macro);
    void Removed(const std::string& name);
    void AskHeaderName(const HeaderEffect::HeaderMap& headers, const std::string& name);
    void EnterHeaderName(const std::string& name, int line);
    void Progress(int line);

    // HeaderFileCache::QueryObserver
    void OnRead(const std::string& path, const SharedText& text) override;
    void OnRegularFile(const std::string& path, bool regular) override;
    void OnFindInFolders(const std::vector<std::string>& folders, std::size_t from, const std::string& file,
                         const std::string& skip, const std::string& found) override;
    void OnCanonicalPath(const std::string& path, const std::string& canonical) override;

    // The effect, with the header's text and declarations; null when the reading cannot be
    // repeated faithfully (a file gave two answers to one question).
    std::shared_ptr<const HeaderEffect> Finish(std::string text, HeaderDeclarationLists declarations);

private:
    void Ask(HeaderEffect::FileQuery query, const std::string& key);

    HeaderEffect effect;
    HeaderFileCache::QueryObserver* previous = nullptr;
    int startSize = 0;
    std::set<std::string> lookedAt;
    std::set<std::string> headerNamesAsked;
    std::map<std::string, std::size_t> queries;  // key to its place in effect.files
    bool unsteady = false;
};

}  // namespace preprocess
