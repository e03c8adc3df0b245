#pragma once
// The rule checker's intermediate files: after its run the pipeline takes the tables the
// checker hands over and has the writer write them below the file's aux base.
#include <string>

class CRuleChecker;

// Writes the files of a checker whose run succeeded; false when one of them could not be
// written, which fails the file like any stage that cannot write its file.
bool WriteCheckerFiles(CRuleChecker& checker, const std::string& auxBase);
