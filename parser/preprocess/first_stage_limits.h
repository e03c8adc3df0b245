#pragma once
// The limits of the first stage: the values that specinfo.txt and met_val.xml set for its
// own rules and hand on to the rule checker, and the line limit of a main file. Each starts
// at the value that data/ ships, for when neither data file sets it.

namespace preprocess {

// specinfo.txt codes and met_val.xml ids in brackets (see data/README.md).
struct FirstStageLimits {
    int nameLength = 30;             // specinfo 005 [1]
    int varNameLength = 30;          // specinfo 008 [2]
    int logicOps = 3;                // specinfo 007 [3]
    int macroContinuations = 10;     // specinfo 010 [4]
    int blankLines = 1;              // specinfo 020 [5]
    int lineLength = 120;            // specinfo 017 [6]
    int declarations = 3;            // specinfo 019 [7]
    int reservedThreshold = 0;       // [24], read and kept, used by no rule
    int paramCount = 3;              // specinfo 021 [26]
    int nesting = 4;                 // specinfo 018
    int specInfoNumber9 = 0;         // specinfo 009, read and kept, used by no rule
    int maxFileLength = 50000;       // lines of a main file; kelvo.ini's _max_file_len
};

}  // namespace preprocess
