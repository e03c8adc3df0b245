#pragma once
// What the project checks ask of a file's intermediate data again and again during one run:
// its scope table (the named scopes with their first and last lines) and its line map
// (formatted line -> line of the source as written). Each file's data is read once and kept
// by path until the run drops the cache.
#include <map>
#include <memory>
#include <string>

#include "model/loader/flow_data_loader.h"

namespace project {

class FileDataCache {
public:
    // Where a file's intermediate files lie: its aux base path below the output folder.
    FileDataCache(std::string projectFolder, std::string outputFolder, std::string programFolder);

    // The scope table of the file: the one a run handed over, else read from its .qk.
    const std::map<std::string, Kind294Data>& Scopes(const std::string& path);
    // The line of the source as written that the formatted line came from; the formatted
    // line itself when the line map has no entry for it.
    int SourceLine(const std::string& path, int formattedLine);

    // A run that loaded the file's whole data set hands its scope table over.
    void RememberScopes(const std::string& path, std::map<std::string, Kind294Data> scopes);
    void Clear();

    std::string AuxBaseOf(const std::string& path) const;
    // How often a file's intermediate files were read here (for tests and figures).
    int Reads() const { return reads; }

private:
    const CFlowDataLoader& LineLoader(const std::string& path);

    const std::string projectFolder;
    const std::string outputFolder;
    const std::string programFolder;
    std::map<std::string, std::map<std::string, Kind294Data>> scopes;
    std::map<std::string, std::unique_ptr<CFlowDataLoader>> lineLoaders;
    int reads = 0;
};

}  // namespace project
