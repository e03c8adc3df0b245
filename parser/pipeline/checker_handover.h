#pragma once
// What the rule checker receives from the stages before it, gathered into its
// CheckerInputs: each stage's part is taken once that stage is done.
#include "parser/checker/checker_inputs.h"

class CFirstStageParser;
class CSrcReformer;

// The first stage's part: the main file's counters, the include names, the macros, the
// declarations of the system headers, the files read, the specinfo.txt tables and the
// limits. The library class names are read by the pipeline itself (Cppclass.dat). The
// macro table, the largest of them, is moved over: the first stage is done with it.
void TakeFirstStageTables(CFirstStageParser& firstStage, CheckerInputs& inputs);

// The reformatter's part: its function list and the line maps of the .ref text, moved
// over (the reformer is done with them).
void TakeReformerTables(CSrcReformer& reformer, CheckerInputs& inputs);
