#pragma once
// The two scratch files through which the flow object hands the engine its results:
// fun_node.dat (the node count of every stored path) below the output folder, and
// temp_data.txt (the successors of one node) beside the source's intermediate files.
#include <map>
#include <string>

// Output folder + "/auxfiles": the folder of fun_node.dat.
std::string FunNodeFolder(const std::string& outputFolder);
// fun_node.dat without its extension, as the loader's reader takes it.
std::string FunNodeFileBase(const std::string& outputFolder);
// Removes the fun_node.dat of the output folder when there is one (a folder of that name is
// left alone). One system call, as it runs once per function.
void RemoveFunNodeFile(const std::string& outputFolder);
// temp_data.txt in the folder of the aux base path.
std::string SuccessorFilePath(const std::string& auxBasePath);

// The successors of the node last asked for: successor line -> link code. A line holds
// the two numbers as "%6d%6d" leaves them, read as two blank-separated integers of any
// width; a line without two integers is skipped, and a line read twice keeps its first
// link code. A missing or empty file gives no successor.
std::map<int, int> ReadSuccessorFile(const std::string& path);
