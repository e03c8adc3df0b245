/*
 * Works on paths as plain text and does not touch the file system, so links and missing folders
 * play no part. Normalising runs in three steps: split at '/', resolve "." and "..", join again;
 * RelativeToRoot compares two results of that. The remaining helpers cut or glue the string as it
 * stands, "." and ".." included.
 */
#include "platform/paths.h"

#include <vector>

namespace platform {
namespace {

// Empty segments are dropped, so "/a//b/" gives "a", "b" and the leading '/' is lost: callers must
// note beforehand whether the path was absolute.
std::vector<std::string> SplitSegments(const std::string& path) {
    std::vector<std::string> segments;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) segments.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next
            // segment is gathered.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) segments.push_back(std::move(current));
    return segments;
}

// Resolves "." and ".."; a ".." that would climb above the start is kept (relative)
// or dropped (absolute), and reported through climbedOut.
std::vector<std::string> ResolveSegments(const std::string& path, bool absolute, bool& climbedOut) {
    climbedOut = false;
    std::vector<std::string> kept;
    for (std::string& segment : SplitSegments(path)) {
        if (segment == ".") continue;
        if (segment == "..") {
            // A kept ".." must not be taken back by the next one, or "../.." would cancel to
            // nothing. Relative "a/../../b" drops "a", keeps the second ".." and ends as "../b".
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
                continue;
            }
            climbedOut = true;
            if (!absolute) kept.push_back(segment);
            continue;
        }
        kept.push_back(std::move(segment));
    }
    return kept;
}

std::string JoinSegments(const std::vector<std::string>& segments, bool absolute) {
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '/';
        out += segments[i];
    }
    // Reached only by a relative path whose segments all cancel, such as "a/..".
    if (out.empty()) out = ".";
    return out;
}

}  // namespace

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    size_t end = a.find_last_not_of('/');
    // An a made of slashes alone shrinks to nothing and the '/' added next stands for the root:
    // "/" and "b" give "/b", "a//" and "//b" give "a/b".
    std::string joined = end == std::string::npos ? std::string() : a.substr(0, end + 1);
    joined += '/';
    size_t start = b.find_first_not_of('/');
    if (start != std::string::npos) joined.append(b, start, std::string::npos);
    return joined;
}

std::string ParentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    // Steps back over a whole run of separators, so "/a//b" gives "/a". A trailing one counts as
    // the last separator: "/a/b/" gives "/a/b".
    size_t end = path.find_last_not_of('/', slash);
    if (end == std::string::npos) return "/";
    return path.substr(0, end + 1);
}

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetPureFileName(std::string path) {
    std::string name = FileName(path);
    // Searching the name alone keeps a dot in a folder out of it: "/x.d/base" gives "base".
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileExtension(const std::string& path) {
    std::string name = FileName(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string NormalizePath(const std::string& path) {
    if (path.empty()) return "";
    bool absolute = path.front() == '/';
    bool climbedOut = false;
    return JoinSegments(ResolveSegments(path, absolute, climbedOut), absolute);
}

std::optional<std::string> NormalizeBelow(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return std::nullopt;
    bool climbedOut = false;
    std::vector<std::string> segments = ResolveSegments(relative, false, climbedOut);
    if (climbedOut) return std::nullopt;
    // The starting folder itself, as from "a/..", is reported as empty text where JoinSegments
    // would give ".".
    if (segments.empty()) return std::string();
    return JoinSegments(segments, false);
}

std::optional<std::string> RelativeToRoot(const std::string& root, const std::string& path) {
    std::string normalRoot = NormalizePath(root);
    std::string normalPath = NormalizePath(path);
    if (normalRoot.empty() || normalPath.empty()) return std::nullopt;
    if (normalPath == normalRoot) return std::string();
    // The closing '/' makes the match end at a segment border. The root "/" already has it; a
    // second one would match no normalised path.
    std::string prefix = normalRoot == "/" ? "/" : normalRoot + "/";
    if (normalPath.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return normalPath.substr(prefix.size());
}

std::string GetRelativePath(const std::string& path, const std::string& folder) {
    if (folder.empty()) {
        std::size_t slash = path.rfind('/');
        return slash != std::string::npos && slash >= 1 ? path.substr(slash + 1) : std::string();
    }
    // The strict size test also keeps the index path[folder.size()] inside the path.
    if (folder.size() < path.size() && path.compare(0, folder.size(), folder) == 0) {
        if (folder.back() == '/') return path.substr(folder.size());
        if (path[folder.size()] == '/') return path.substr(folder.size() + 1);
    }
    return path;
}

}  // namespace platform
