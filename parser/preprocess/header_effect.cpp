/*
 * Gathers the questions a header asks and the changes it makes while it is preprocessed, and later
 * decides whether the changes can be repeated without reading it. A recorder serves one reading:
 * questions are stored at their first asking, changes in order, and Finish moves both into a const
 * effect. StillHolds puts the questions to the present state, and Apply replays the changes.
 * Finish and NumbersHold both build their patterns with PatternOf, since only patterns built alike
 * can be compared.
 */
#include "parser/preprocess/header_effect.h"

#include <algorithm>
#include <unordered_map>

namespace preprocess {
namespace {

// What the header preprocessor reads of a macro besides its number.
bool SameForExpansion(const MacroData& a, const MacroData& b) {
    // A MacroData field that expansion comes to depend on must be compared here too, or an effect
    // would be reused under a macro that differs in it.
    return a.name == b.name && a.signature == b.signature && a.text == b.text && a.params == b.params &&
           a.isFunctionLike == b.isFunctionLike;
}

// Kinds of a number's place in the pattern.
constexpr int kOwnNumber = 0;     // the number one of the header's own definitions gets
constexpr int kSharedNumber = 1;  // the number of the first looked-at entry that has it
constexpr int kNoNumber = 2;      // below 1: the entry counts as no macro

// Turns macro numbers into pairs that can be compared between tables of different sizes. With
// tableSize 10 and ownNumbers {1, 2}, the numbers 4, 11, 4, 0 become (shared, 0), (own, 1),
// (shared, 0), (none, 0): 11 is 10 + 1, and both 4s point to index 0, where 4 was first seen.
// ownNumbers must be sorted for the binary search.
std::vector<std::pair<int, int>> PatternOf(const std::vector<int>& seqs, int tableSize,
                                           const std::vector<int>& ownNumbers) {
    std::vector<std::pair<int, int>> pattern;
    pattern.reserve(seqs.size());
    std::unordered_map<int, int> firstWith;
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        const int seq = seqs[i];
        if (seq < 1) {
            pattern.emplace_back(kNoNumber, seq);
        } else if (std::binary_search(ownNumbers.begin(), ownNumbers.end(), seq - tableSize)) {
            pattern.emplace_back(kOwnNumber, seq - tableSize);
        } else {
            pattern.emplace_back(kSharedNumber, firstWith.emplace(seq, static_cast<int>(i)).first->second);
        }
    }
    return pattern;
}

std::string QueryKey(char kind, const std::string& path) { return std::string(1, kind) + path; }

}  // namespace

// ---- HeaderEffect -----------------------------------------------------------------------

bool HeaderEffect::StillHolds(const MacroTable& table, const HeaderMap& headers) const {
    // The tests in memory come first because FilesHold may have to go to the disk. NumbersHold
    // follows MacrosHold, so the patterns it compares come from the same names with equally many
    // entries.
    return HeaderNamesHold(headers) && MacrosHold(table) && NumbersHold(table) && FilesHold();
}

bool HeaderEffect::HeaderNamesHold(const HeaderMap& headers) const {
    for (const auto& [name, present] : headerNames) {
        if ((headers.count(name) > 0) != present) return false;
    }
    return true;
}

bool HeaderEffect::MacrosHold(const MacroTable& table) const {
    // Entries are matched by position, and a name recorded without entries holds only while it is
    // still undefined.
    for (const MacroLook& look : macroLooks) {
        auto range = table.equal_range(look.name);
        std::size_t i = 0;
        for (auto it = range.first; it != range.second; ++it, ++i) {
            if (i >= look.entries.size() || !SameForExpansion(it->second, look.entries[i])) return false;
        }
        if (i != look.entries.size()) return false;
    }
    return true;
}

// Collects the numbers in the order Finish does, by look and then by entry, because a shared
// number is identified by its index in that list.
std::vector<std::pair<int, int>> HeaderEffect::NumberPattern(const MacroTable& table) const {
    std::vector<int> seqs;
    for (const MacroLook& look : macroLooks) {
        auto range = table.equal_range(look.name);
        for (auto it = range.first; it != range.second; ++it) seqs.push_back(it->second.seq);
    }
    return PatternOf(seqs, static_cast<int>(table.size()), ownNumbers);
}

bool HeaderEffect::NumbersHold(const MacroTable& table) const { return NumberPattern(table) == numberPattern; }

bool HeaderEffect::FilesHold() const {
    HeaderFileCache& cache = HeaderFileCache::Instance();
    for (const FileQuery& q : files) {
        switch (q.kind) {
            case FileQuery::kRead: {
                SharedText now = cache.Read(q.path);
                if ((now == nullptr) != (q.text == nullptr)) return false;
                // The pointer test spares comparing the bytes when the cache still hands out the
                // same text.
                if (now != nullptr && now != q.text && *now != *q.text) return false;
                break;
            }
            case FileQuery::kRegularFile:
                if (cache.IsRegularFile(q.path) != q.regular) return false;
                break;
            case FileQuery::kFindInFolders:
                if (cache.FindInFolders(q.folders, q.from, q.path, q.skip) != q.answer) return false;
                break;
            case FileQuery::kCanonicalPath:
                if (cache.CanonicalPath(q.path) != q.answer) return false;
                break;
        }
    }
    return true;
}

// Order matters, as each definition's number comes from the table's size at that moment. From a
// table of 10, a definition gets 11; if a removal brings the table back to 10, the next one gets
// 11 again. Text, declarations and progress lines are left to the caller.
void HeaderEffect::Apply(MacroTable& table, HeaderMap& headers) const {
    for (const MacroChange& change : changes) {
        if (change.removal) {
            RemoveMacro(table, change.macro.name);
            continue;
        }
        // Numbered as MakeMacroData numbers a definition: before an earlier entry goes.
        MacroData macro = change.macro;
        macro.seq = static_cast<int>(table.size()) + 1;
        StoreMacro(table, std::move(macro));
    }
    for (const auto& [name, line] : headerEntries) headers[name] = line;
}

// An estimate, but it must not vary for one effect: HeaderEffectCache adds it when an effect comes
// in and subtracts it when the effect is pushed out.
std::size_t HeaderEffect::Bytes() const {
    std::size_t bytes = sizeof(HeaderEffect) + (text != nullptr ? text->size() : 0);
    for (const MacroChange& change : changes) bytes += sizeof change + change.macro.text.size();
    for (const MacroLook& look : macroLooks) bytes += sizeof look + look.name.size();
    // The files read are counted whole, though the header file cache may hold them too.
    for (const FileQuery& q : files) bytes += sizeof q + (q.text != nullptr ? q.text->size() : 0);
    bytes += declarations.structs.size() * sizeof(StructData) + declarations.unions.size() * sizeof(UnionData) +
             declarations.enums.size() * sizeof(EnumData) + declarations.typedefs.size() * sizeof(TypedefData) +
             declarations.variables.size() * sizeof(VariantData);
    return bytes;
}

// ---- HeaderEffectRecorder ---------------------------------------------------------------

HeaderEffectRecorder::HeaderEffectRecorder(const MacroTable& table)
    : previous(HeaderFileCache::ObserveThread(this)), startSize(static_cast<int>(table.size())) {}

// Gives the thread back to the observer found at the start, so nested recorders must end on the
// thread they began on, the latest first.
HeaderEffectRecorder::~HeaderEffectRecorder() { HeaderFileCache::ObserveThread(previous); }

// Must run before the table changes for this name. Only the first call stores the entries, as
// later ones could show the header's own definitions. A name without entries is stored too, since
// its absence is also a condition.
void HeaderEffectRecorder::Touch(const MacroTable& table, const std::string& name) {
    if (!lookedAt.insert(name).second) return;
    HeaderEffect::MacroLook look;
    look.name = name;
    auto range = table.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) look.entries.push_back(it->second);
    effect.macroLooks.push_back(std::move(look));
}

void HeaderEffectRecorder::Defined(const MacroData& macro) {
    effect.changes.push_back(HeaderEffect::MacroChange{false, macro});
}

void HeaderEffectRecorder::Removed(const std::string& name) {
    HeaderEffect::MacroChange change;
    change.removal = true;
    change.macro.name = name;
    effect.changes.push_back(std::move(change));
}

void HeaderEffectRecorder::AskHeaderName(const HeaderEffect::HeaderMap& headers, const std::string& name) {
    if (headerNamesAsked.insert(name).second) effect.headerNames.emplace_back(name, headers.count(name) > 0);
}

void HeaderEffectRecorder::EnterHeaderName(const std::string& name, int line) {
    effect.headerEntries.emplace_back(name, line);
}

void HeaderEffectRecorder::Progress(int line) { effect.progressLines.push_back(line); }

void HeaderEffectRecorder::Ask(HeaderEffect::FileQuery query, const std::string& key) {
    // The map holds an index, not a pointer, because files may move its elements as it grows.
    auto [place, added] = queries.emplace(key, effect.files.size());
    if (added) {
        effect.files.push_back(std::move(query));
        return;
    }
    // The same question asked twice during one reading must have had one answer.
    const HeaderEffect::FileQuery& first = effect.files[place->second];
    const bool sameText = first.text == query.text ||
                          (first.text != nullptr && query.text != nullptr && *first.text == *query.text);
    if (!sameText || first.regular != query.regular || first.answer != query.answer) unsteady = true;
}

void HeaderEffectRecorder::OnRead(const std::string& path, const SharedText& text) {
    HeaderEffect::FileQuery q;
    q.kind = HeaderEffect::FileQuery::kRead;
    q.path = path;
    q.text = text;
    Ask(std::move(q), QueryKey('r', path));
}

void HeaderEffectRecorder::OnRegularFile(const std::string& path, bool regular) {
    HeaderEffect::FileQuery q;
    q.kind = HeaderEffect::FileQuery::kRegularFile;
    q.path = path;
    q.regular = regular;
    Ask(std::move(q), QueryKey('f', path));
}

void HeaderEffectRecorder::OnFindInFolders(const std::vector<std::string>& folders, std::size_t from,
                                           const std::string& file, const std::string& skip,
                                           const std::string& found) {
    // A zero character cannot occur in a path, so it keeps the parts apart and two different
    // searches cannot share a key.
    std::string key = QueryKey('s', file);
    key += '\0' + skip + '\0' + std::to_string(from);
    for (const std::string& folder : folders) key += '\0' + folder;
    HeaderEffect::FileQuery q;
    q.kind = HeaderEffect::FileQuery::kFindInFolders;
    q.path = file;
    q.folders = folders;
    q.from = from;
    q.skip = skip;
    q.answer = found;
    Ask(std::move(q), key);
}

void HeaderEffectRecorder::OnCanonicalPath(const std::string& path, const std::string& canonical) {
    HeaderEffect::FileQuery q;
    q.kind = HeaderEffect::FileQuery::kCanonicalPath;
    q.path = path;
    q.answer = canonical;
    Ask(std::move(q), QueryKey('c', path));
}

// Call once, as the last step: the effect is moved out of the recorder.
std::shared_ptr<const HeaderEffect> HeaderEffectRecorder::Finish(std::string text,
                                                                 HeaderDeclarationLists declarations) {
    if (unsteady) return nullptr;
    for (const HeaderEffect::MacroChange& change : effect.changes) {
        // Removals shrink the table, so two definitions can have the same number. From a startSize
        // of 10, define, remove and define again may give 11 twice; ownNumbers is then {1, 1} and
        // is cut to {1} below.
        if (!change.removal) effect.ownNumbers.push_back(change.macro.seq - startSize);
    }
    std::sort(effect.ownNumbers.begin(), effect.ownNumbers.end());
    effect.ownNumbers.erase(std::unique(effect.ownNumbers.begin(), effect.ownNumbers.end()),
                            effect.ownNumbers.end());
    std::vector<int> seqs;
    for (const HeaderEffect::MacroLook& look : effect.macroLooks) {
        for (const MacroData& entry : look.entries) seqs.push_back(entry.seq);
    }
    // Needs ownNumbers sorted. An entry older than the header can match one of them: if the first
    // definition got 11 in a table of 10 that already had an entry numbered 11, that entry is
    // recorded as (own, 1), and at a size of 12 it must be numbered 13.
    effect.numberPattern = PatternOf(seqs, startSize, effect.ownNumbers);
    effect.text = std::make_shared<const std::string>(std::move(text));
    effect.declarations = std::move(declarations);
    return std::make_shared<const HeaderEffect>(std::move(effect));
}

}  // namespace preprocess
