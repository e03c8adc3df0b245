#pragma once
// Before a source is parsed again, the files of its earlier parse go, so that a run that
// stops early leaves none of them behind for a reader to mix with the new ones.
#include <string>

// Removes the files named by the aux base path followed by one of kAuxFileSuffixes or
// kDerivedFileSuffixes, and nothing else; only when the base lies in an auxfiles folder below the output folder
// (outputFolder/auxfiles/... or outputFolder/ROOTNAME/auxfiles/...). Other sources' files,
// the headers' preprocessed texts and the auxiliary include headers stay. Returns the
// number of files removed.
int RemoveEarlierAuxFiles(const std::string& auxBasePath, const std::string& outputFolder);
