#pragma once
// The icons of the program and of its tool-bar commands, drawn here: a rounded square in the
// colour of the command's group with one character on it.
#include <QIcon>

namespace ui {

QIcon CommandIcon(int commandId);
// The program's own icon (about box, window).
QIcon ProgramIcon();

}  // namespace ui
