#pragma once
// What the benchmarks over the real-code corpus share: shell quoting, running a command,
// counting lines, empty stand-ins for generated headers, a program folder with the data
// files, and a work folder removed when the benchmark ends.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace bench_corpus {

namespace fs = std::filesystem;

// The items of a colon-separated environment value ("a:b:c"), empty ones left out; none
// when the variable is not set.
inline std::vector<std::string> ColonList(const char* variable) {
    std::vector<std::string> items;
    const char* given = std::getenv(variable);
    if (given == nullptr) return items;
    const std::string list = given;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t stop = std::min(list.find(':', start), list.size());
        if (stop > start) items.push_back(list.substr(start, stop - start));
        start = stop + 1;
    }
    return items;
}

// The processor time of the whole process so far, all threads, user and system.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The command's standard output.
inline std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
    return out;
}

inline int LineCount(const std::string& text) {
    int n = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return n + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// Empty stand-ins for the headers that gcc -M -MG names but that do not exist.
inline void MakeStubs(const std::vector<std::string>& files, const std::string& flags, const fs::path& stubs) {
    std::set<std::string> missing;
    for (const std::string& file : files) {
        std::istringstream words(Run("gcc -M -MG -w " + flags + " " + Quote(file) + " 2>/dev/null"));
        std::string word;
        bool target = true;
        while (words >> word) {
            if (target) {
                target = word.back() != ':';
                continue;
            }
            if (word == "\\" || word.empty() || word[0] == '/') continue;
            if (!fs::exists(fs::path(file).parent_path() / word)) missing.insert(word);
        }
    }
    for (const std::string& name : missing) {
        fs::path stub = stubs / name;
        if (stub.lexically_normal().string().rfind(stubs.string(), 0) != 0) continue;
        fs::create_directories(stub.parent_path());
        if (!fs::exists(stub)) platform::WriteFile(stub.string(), "");
    }
}

// Copies the named data files of the program folder into `program` and sets the largest
// line limit the settings allow (a few generated sources pass the shipped one).
inline void MakeProgramFolder(const std::string& program, const std::vector<const char*>& dataFiles) {
    fs::create_directories(program);
    for (const char* f : dataFiles) {
        auto bytes = platform::ReadFile(platform::JoinPath(platform::ProgramFolder(), f));
        if (bytes) platform::WriteFile(platform::JoinPath(program, f), *bytes);
    }
    platform::WriteFile(platform::JoinPath(program, "kelvo.ini"), "_max_file_len=100000\n");
}

// A program folder for the whole program (the desktop benches): every data file of the
// build, the build's kelvo.ini with no file-length or file-count limit, and the include
// folders in incl_path.txt.
inline void MakeWholeProgramFolder(const fs::path& folder, const std::vector<std::string>& includes) {
    fs::create_directories(folder);
    const fs::path bin = platform::ProgramFolder();
    for (const char* name : {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "forbiden.txt",
                             "c_cpp_rules.xml", "java_rules.xml"}) {
        fs::copy_file(bin / name, folder / name, fs::copy_options::overwrite_existing);
    }
    std::ifstream in(bin / "kelvo.ini", std::ios::binary);
    std::ofstream out(folder / "kelvo.ini", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("_max_file_len=", 0) == 0) line = "_max_file_len=100000\r";
        if (line.rfind("_max_file_count=", 0) == 0) line = "_max_file_count=100000\r";
        out << line << '\n';
    }
    std::ofstream list(folder / "incl_path.txt", std::ios::binary);
    for (const std::string& include : includes) list << include << "\r\n";
}

// A folder below the temporary folder, removed at the end of the process.
inline fs::path WorkFolder(const std::string& name) {
    static struct Cleanup {
        std::vector<fs::path> folders;
        ~Cleanup() {
            std::error_code ignored;
            for (const fs::path& folder : folders) fs::remove_all(folder, ignored);
        }
    } cleanup;
    fs::path folder = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    cleanup.folders.push_back(folder);
    return folder;
}

}  // namespace bench_corpus
