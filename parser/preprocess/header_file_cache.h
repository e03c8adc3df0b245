#pragma once
// HeaderFileCache: the bytes of the files that the first stage and the header preprocessor
// read for #include lines, and where an include name was found in a list of folders, kept
// across the sources that one process parses in turn (the loading worker parses a whole
// project so; every source of a code base reads the same headers).
//
// Only what is the same whatever the macro state is kept: a file's bytes and the answer of
// a folder search. Everything that depends on the state at the #include line is still done
// per #include by the caller.
//
// What the cache knows of a file or folder (its kind, size and modification time) is
// looked at once per source: BeginSource, called as a source's run starts, makes every
// later use look again. A kept text is served while the file's size and modification time
// are those it had when it was read. A file or folder modified in the last few seconds
// before it was looked at is not trusted so (a file system stamps times coarsely, and a
// quick rewrite of the same size could keep the stamp): it is looked at on every use and
// nothing read from it is kept until it has aged.
//
// A folder search is kept as the path it found, and
// served while that file is still a regular file and none of the places searched before
// it has changed (a folder's modification time changes when an entry is added, removed or
// renamed in it). A search that found nothing is not kept.
//
// A file's canonical path (its symbolic links resolved, as #pragma once knows the file) is
// kept while the path still leads to the same file (device and inode).
//
// The kept bytes are bounded: the texts used least recently go first. Safe to use from
// several threads.
//
// A thread may name an observer that is told every answer the cache gives on that thread,
// so that whoever keeps what was computed from the files can tell later whether the same
// questions still get the same answers.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace preprocess {

using SharedText = std::shared_ptr<const std::string>;

class HeaderFileCache {
public:
    static constexpr std::size_t kDefaultByteLimit = std::size_t{64} << 20;
    // A file or folder modified less than this long before it is looked at is not trusted
    // to show a later change in its stamp.
    static constexpr std::int64_t kSettleNs = std::int64_t{3} * 1000 * 1000 * 1000;

    // What a look at a path found: its kind, the file it leads to, its size and
    // modification time.
    struct Stamp {
        enum Kind { kMissing, kRegular, kFolder, kOther };
        Kind kind = kMissing;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp& other) const = default;
    };

    // Told every answer of the public look-ups made on one thread while it is set.
    class QueryObserver {
    public:
        virtual ~QueryObserver() = default;
        virtual void OnRead(const std::string& path, const SharedText& text) = 0;
        virtual void OnRegularFile(const std::string& path, bool regular) = 0;
        virtual void OnFindInFolders(const std::vector<std::string>& folders, std::size_t from, const std::string& file,
                                     const std::string& skip, const std::string& found) = 0;
        virtual void OnCanonicalPath(const std::string& path, const std::string& canonical) = 0;
    };
    // The observer of the calling thread (null: none); returns the one it replaces.
    static QueryObserver* ObserveThread(QueryObserver* observer);

    // The one cache of the process.
    static HeaderFileCache& Instance();

    HeaderFileCache() = default;
    HeaderFileCache(const HeaderFileCache&) = delete;
    HeaderFileCache& operator=(const HeaderFileCache&) = delete;

    // A new source is parsed: what is kept is looked at again before its next use.
    void BeginSource();

    // The bytes of the file; null when it is no regular file or cannot be read.
    SharedText Read(const std::string& path);
    // True when the path is a regular file (following symbolic links).
    bool IsRegularFile(const std::string& path);

    // The first folders[i]/file, i from `from` on, that is a regular file and is not
    // `skip`; the empty text when there is none.
    std::string FindInFolders(const std::vector<std::string>& folders, std::size_t from, const std::string& file,
                              const std::string& skip = std::string());

    // The path with its symbolic links and dot folders resolved (a missing end taken as
    // written); the empty text when it cannot be worked out.
    std::string CanonicalPath(const std::string& path);

    // At most this many bytes of text are kept; a larger file is read but not kept.
    void SetByteLimit(std::size_t bytes);
    std::size_t HeldBytes() const;
    std::size_t HeldTexts() const;
    std::size_t HeldSearches() const;
    void Clear();

private:
    struct TextEntry {
        Stamp stamp;
        SharedText text;
        std::list<std::string>::iterator useOrder;
    };
    // A place whose stamp tells whether a folder search would still end as it did.
    struct Place {
        std::string path;
        Stamp stamp;
    };
    struct SearchEntry {
        std::string found;
        std::vector<Place> places;  // where the name was missed, then the file found
    };

    SharedText ReadUnobserved(const std::string& path);
    bool IsRegularFileUnobserved(const std::string& path);
    std::string FindInFoldersUnobserved(const std::vector<std::string>& folders, std::size_t from,
                                        const std::string& file, const std::string& skip);
    std::string CanonicalPathUnobserved(const std::string& path);
    Stamp Look(const std::string& path);
    bool Settled(const Stamp& stamp) const;
    SharedText ReadFresh(const std::string& path, Stamp* stamp) const;
    void Keep(const std::string& path, const Stamp& stamp, const SharedText& text);
    void Forget(const std::string& path);
    bool StillHolds(const SearchEntry& entry);
    Place MissPlace(const std::string& folder, const std::string& candidate);
    SearchEntry Search(const std::vector<std::string>& folders, std::size_t from, const std::string& file,
                       const std::string& skip);

    mutable std::mutex mutex;
    std::size_t byteLimit = kDefaultByteLimit;
    std::size_t heldBytes = 0;
    std::unordered_map<std::string, TextEntry> texts;
    std::list<std::string> useOrder;  // most recently used first
    std::unordered_map<std::string, SearchEntry> searches;
    std::unordered_map<std::string, Stamp> lookedThisSource;
    struct CanonicalEntry {
        Stamp stamp;
        std::string canonical;
    };
    std::unordered_map<std::string, CanonicalEntry> canonicals;
};

// The file as #pragma once knows it: its canonical path (through the process's cache), or
// the path made normal when that cannot be worked out. A header named two ways is one file.
std::string FileIdentity(const std::string& path);

}  // namespace preprocess
