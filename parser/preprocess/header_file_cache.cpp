/*
 * Answers questions about header files from memory while their stamps show no change, and from the
 * file system otherwise. The observed calls get their answer from an Unobserved counterpart and
 * then report it to the thread's observer. Look supplies the stamps and remembers settled ones
 * until BeginSource; kept texts, searches and canonical paths are reused only after a comparison
 * with them. One mutex guards these tables: helpers such as Look, Keep and Forget need it held,
 * while ReadFresh runs without it.
 */
#include "parser/preprocess/header_file_cache.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/paths.h"

namespace preprocess {
namespace {

constexpr std::size_t kMaxLooks = 100000;  // paths looked at in one source, at most

HeaderFileCache::Stamp StampOfStat(const struct stat& info) {
    HeaderFileCache::Stamp stamp;
    if (S_ISREG(info.st_mode)) {
        stamp.kind = HeaderFileCache::Stamp::kRegular;
    } else if (S_ISDIR(info.st_mode)) {
        stamp.kind = HeaderFileCache::Stamp::kFolder;
    } else {
        stamp.kind = HeaderFileCache::Stamp::kOther;
    }
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

// Wall-clock time, because Settled compares it with file modification times.
std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Folders before from are left out, so {a, b, c} from 1 and {b, c} from 0 share one entry: both
// searches look in b and c.
std::string SearchKey(const std::vector<std::string>& folders, std::size_t from, const std::string& file,
                      const std::string& skip) {
    std::string key = file;
    key += '\0';
    key += skip;
    for (std::size_t i = from; i < folders.size(); ++i) {
        key += '\0';
        key += folders[i];
    }
    return key;
}

thread_local HeaderFileCache::QueryObserver* threadObserver = nullptr;

}  // namespace

HeaderFileCache::QueryObserver* HeaderFileCache::ObserveThread(QueryObserver* observer) {
    return std::exchange(threadObserver, observer);
}

SharedText HeaderFileCache::Read(const std::string& path) {
    // The mutex is free again before the observer is called, and a failed read is reported too, as
    // null.
    SharedText text = ReadUnobserved(path);
    if (threadObserver != nullptr) threadObserver->OnRead(path, text);
    return text;
}

bool HeaderFileCache::IsRegularFile(const std::string& path) {
    const bool regular = IsRegularFileUnobserved(path);
    if (threadObserver != nullptr) threadObserver->OnRegularFile(path, regular);
    return regular;
}

std::string HeaderFileCache::FindInFolders(const std::vector<std::string>& folders, std::size_t from,
                                           const std::string& file, const std::string& skip) {
    std::string found = FindInFoldersUnobserved(folders, from, file, skip);
    if (threadObserver != nullptr) threadObserver->OnFindInFolders(folders, from, file, skip, found);
    return found;
}

std::string HeaderFileCache::CanonicalPath(const std::string& path) {
    std::string canonical = CanonicalPathUnobserved(path);
    if (threadObserver != nullptr) threadObserver->OnCanonicalPath(path, canonical);
    return canonical;
}

HeaderFileCache& HeaderFileCache::Instance() {
    static HeaderFileCache cache;
    return cache;
}

void HeaderFileCache::BeginSource() {
    std::lock_guard<std::mutex> lock(mutex);
    // Only the stamps go. What is kept stays and is checked against new stamps, so a file changed
    // between sources is noticed.
    lookedThisSource.clear();
}

bool HeaderFileCache::Settled(const Stamp& stamp) const {
    // A file changed moments ago may change again with no visible difference in its stamp, so the
    // stamp proves nothing yet. A modification time in the future counts as unsettled as well.
    return stamp.kind != Stamp::kMissing && stamp.modifiedNs < NowNs() - kSettleNs;
}

// Missing and unsettled paths are not remembered, so a file that appears during a source is seen.
// A settled path is not asked for again until lookedThisSource is cleared.
HeaderFileCache::Stamp HeaderFileCache::Look(const std::string& path) {
    auto seen = lookedThisSource.find(path);
    if (seen != lookedThisSource.end()) return seen->second;
    struct stat info{};
    Stamp stamp = ::stat(path.c_str(), &info) == 0 ? StampOfStat(info) : Stamp{};
    if (Settled(stamp)) {
        if (lookedThisSource.size() >= kMaxLooks) lookedThisSource.clear();
        lookedThisSource.emplace(path, stamp);
    }
    return stamp;
}

bool HeaderFileCache::IsRegularFileUnobserved(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    return Look(path).kind == Stamp::kRegular;
}

// ---- Texts ------------------------------------------------------------------------------

SharedText HeaderFileCache::ReadUnobserved(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        Stamp now = Look(path);
        if (now.kind != Stamp::kRegular) {
            Forget(path);
            return nullptr;
        }
        auto kept = texts.find(path);
        if (kept != texts.end() && kept->second.stamp == now && Settled(now)) {
            useOrder.splice(useOrder.begin(), useOrder, kept->second.useOrder);
            return kept->second.text;
        }
    }
    // The file is read without the mutex, so other threads are not held up; if two read one path,
    // the later Keep replaces the earlier entry.
    Stamp stamp;
    SharedText text = ReadFresh(path, &stamp);
    std::lock_guard<std::mutex> lock(mutex);
    if (text == nullptr) {
        Forget(path);
    } else if (Settled(stamp)) {
        Keep(path, stamp, text);
    }
    return text;
}

// The stamp is taken from the open file, so it belongs to the bytes read.
SharedText HeaderFileCache::ReadFresh(const std::string& path, Stamp* stamp) const {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat info{};
    if (!file || ::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    *stamp = StampOfStat(info);
    auto bytes = std::make_shared<std::string>();
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes->append(buffer, got);
    // fread gives 0 at the end and on an error alike, and a text cut short must not pass for the
    // whole file.
    if (std::ferror(file.get())) return nullptr;
    return bytes;
}

// Forget comes first so that an old text for the path is not counted twice. Then the least
// recently used texts go until the new one fits: with a limit of 100 and 90 held, a text of 30
// needs the held bytes down to 70. One larger than the limit is not kept.
void HeaderFileCache::Keep(const std::string& path, const Stamp& stamp, const SharedText& text) {
    Forget(path);
    if (text->size() > byteLimit) return;
    while (heldBytes + text->size() > byteLimit && !useOrder.empty()) Forget(std::string(useOrder.back()));
    useOrder.push_front(path);
    texts.emplace(path, TextEntry{stamp, text, useOrder.begin()});
    heldBytes += text->size();
}

// Keeps texts, useOrder and heldBytes in step; texts already handed out stay alive with their
// holders.
void HeaderFileCache::Forget(const std::string& path) {
    auto kept = texts.find(path);
    if (kept == texts.end()) return;
    heldBytes -= kept->second.text->size();
    useOrder.erase(kept->second.useOrder);
    texts.erase(kept);
}

// ---- Folder searches --------------------------------------------------------------------

std::string HeaderFileCache::FindInFoldersUnobserved(const std::vector<std::string>& folders, std::size_t from,
                                                     const std::string& file, const std::string& skip) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string key = SearchKey(folders, from, file, skip);
    auto kept = searches.find(key);
    if (kept != searches.end() && StillHolds(kept->second)) return kept->second.found;
    SearchEntry entry = Search(folders, from, file, skip);
    // A search without a result is not kept. Neither is one with an unsettled place, since a file
    // could still be added there without the stamp changing; a missing place is accepted, as its
    // appearance changes the stamp.
    bool keep = !entry.found.empty();
    for (const Place& place : entry.places) keep = keep && (place.stamp.kind == Stamp::kMissing || Settled(place.stamp));
    if (keep) {
        if (searches.size() >= kMaxLooks) searches.clear();
        searches[key] = entry;
    } else if (kept != searches.end()) {
        searches.erase(kept);
    }
    return entry.found;
}

// Missed folders are compared as well as the found file, because a header added to an earlier
// folder would now be found first, and adding it changes that folder's stamp.
bool HeaderFileCache::StillHolds(const SearchEntry& entry) {
    for (const Place& place : entry.places) {
        if (!(Look(place.path) == place.stamp)) return false;
    }
    return true;
}

HeaderFileCache::SearchEntry HeaderFileCache::Search(const std::vector<std::string>& folders, std::size_t from,
                                                     const std::string& file, const std::string& skip) {
    // Records the places the answer depends on. With folders a and b and the file x.h only in b,
    // places holds folder a and then b/x.h, and found is b/x.h.
    SearchEntry entry;
    for (std::size_t i = from; i < folders.size(); ++i) {
        std::string candidate = platform::JoinPath(folders[i], file);
        Stamp stamp = Look(candidate);
        // skip is compared as text with the joined path, and a match is treated like a miss.
        if (candidate != skip && stamp.kind == Stamp::kRegular) {
            entry.places.push_back(Place{candidate, stamp});
            entry.found = std::move(candidate);
            return entry;
        }
        entry.places.push_back(MissPlace(folders[i], candidate));
    }
    return entry;
}

// Where a file would appear at candidate, the nearest existing folder on its way changes:
// the candidate's own folder when it exists, else the nearest ancestor of it, not above
// the searched folder.
HeaderFileCache::Place HeaderFileCache::MissPlace(const std::string& folder, const std::string& candidate) {
    std::string place = platform::ParentFolder(candidate);
    while (true) {
        Stamp stamp = Look(place);
        // For folder /inc and candidate /inc/sys/x.h, this looks at /inc/sys, then at /inc when
        // that is no folder. The length test ends the climb there, and the parent test below ends
        // it at a root.
        if (stamp.kind == Stamp::kFolder || place.size() <= folder.size() || place.empty()) return Place{place, stamp};
        std::string parent = platform::ParentFolder(place);
        if (parent == place) return Place{place, stamp};
        place = std::move(parent);
    }
}

// ---- Canonical paths -------------------------------------------------------------------

std::string HeaderFileCache::CanonicalPathUnobserved(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    const Stamp now = Look(path);
    auto kept = canonicals.find(path);
    // Only device and inode are compared: editing a file changes its time and size but not its
    // canonical path.
    if (kept != canonicals.end() && now.kind != Stamp::kMissing && kept->second.stamp.device == now.device &&
        kept->second.stamp.inode == now.inode) {
        return kept->second.canonical;
    }
    std::error_code error;
    // weakly_canonical also accepts paths whose last parts do not exist, so a missing path can get
    // an answer, though it is not kept. An empty string reports an error.
    std::string canonical = std::filesystem::weakly_canonical(path, error).string();
    if (error) canonical.clear();
    if (now.kind == Stamp::kMissing || canonical.empty()) {
        if (kept != canonicals.end()) canonicals.erase(kept);
    } else {
        if (canonicals.size() >= kMaxLooks) canonicals.clear();
        canonicals[path] = CanonicalEntry{now, canonical};
    }
    return canonical;
}

// ---- Bounds -----------------------------------------------------------------------------

void HeaderFileCache::SetByteLimit(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex);
    // A lower limit takes effect at once. The name is copied because Forget erases the list node
    // that holds it.
    byteLimit = bytes;
    while (heldBytes > byteLimit && !useOrder.empty()) Forget(std::string(useOrder.back()));
}

std::size_t HeaderFileCache::HeldBytes() const {
    std::lock_guard<std::mutex> lock(mutex);
    return heldBytes;
}

std::size_t HeaderFileCache::HeldTexts() const {
    std::lock_guard<std::mutex> lock(mutex);
    return texts.size();
}

std::size_t HeaderFileCache::HeldSearches() const {
    std::lock_guard<std::mutex> lock(mutex);
    return searches.size();
}

void HeaderFileCache::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    texts.clear();
    useOrder.clear();
    heldBytes = 0;
    searches.clear();
    lookedThisSource.clear();
    canonicals.clear();
}

// Gives two spellings of one file, such as a path through a symbolic link, the same name. When no
// canonical path can be had, the normalized path stands in.
std::string FileIdentity(const std::string& path) {
    std::string canonical = HeaderFileCache::Instance().CanonicalPath(path);
    return canonical.empty() ? platform::NormalizePath(path) : canonical;
}

}  // namespace preprocess
