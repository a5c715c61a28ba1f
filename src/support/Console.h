#pragma once
// The command line and standard output of the command-line tools, the same on
// every system: arguments in UTF-8, output written byte for byte (no CR added
// before LF on Windows). support/linux and support/win32 implement them.
#include <string>
#include <vector>

namespace melo {

std::vector<std::string> ArgumentsUtf8(int argc, char** argv);
void SortieEnOctets();

}  // namespace melo
