#pragma once
// Numbers are written and read in the C locale, and a byte above 127 is no letter, blank or
// digit, in the program as in the libraries. A GUI toolkit takes the locale from the
// environment when it starts; this puts the two categories that change those answers back.
namespace ui {

// LC_NUMERIC to "C" and LC_CTYPE to "C.UTF-8"; true when both were set.
bool RestoreProgramLocale();

}  // namespace ui
