#pragma once

#include <string>
#include <string_view>

namespace tallywise {

// The class of the names that a folder finding names without regard to case might take
// for name, however it folds letters beyond ASCII: name with each run of letters and of
// bytes beyond ASCII made one "*", and its digits, blanks and ASCII punctuation kept. A fold
// that makes letters only of letters (the up-case table of FAT and exFAT, Unicode's case
// folding, normalised or not) keeps names it finds as one within one class: "Été 1.jpg" and
// "été 1.JPG" are "* 1.*", "Été 2.jpg" is not.
std::string CaseClassOf(std::string_view name);

// Whether name holds ASCII bytes only, whose case a folder that folds ASCII folds as this
// program does.
bool IsAscii(std::string_view name);

}  // namespace tallywise
