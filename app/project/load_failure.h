#pragma once
// Why a source failed to load, in words for whoever ran the load: the stage errors srcparse
// sends say only where it failed (and which include was missing); the user also needs to know
// whether the file could not be read, was no text, or passed the line limit. The failed-files
// list, the loading log and the headless load give these words.
#include <string>

#include "app/project/load_log.h"

namespace project {

// Empty when the file can be handed to srcparse; otherwise why not: it cannot be read (the
// system's error text) or it is no text (it holds a zero byte, as compiled and other binary
// files do), which srcparse would read as garbage and take for a parsed source.
std::string UnparsableReason(const std::string& source);

// The reason for the first of these that holds: the file cannot be read (the system's error
// text), it holds a zero byte (not text), it has more lines than lineLimit, srcparse found an
// include file missing (its name), srcparse sent the error of a stage (with the include cycle
// or the name too long when it said so); else that the parse failed.
std::string LoadFailureReason(const std::string& source, int lineLimit, const FileErrors& errors);

}  // namespace project
