/*
 * Moves the checker's tables on to a writer that lives for one call.
 */
#include "parser/pipeline/checker_files.h"

#include "parser/checker/rule_checker.h"
#include "parser/writer/aux_file_writer.h"

bool WriteCheckerFiles(CRuleChecker& checker, const std::string& auxBase) {
    return CAuxFileWriter().WriteAllAuxFiles(checker.HandOver(auxBase), auxBase);
}
