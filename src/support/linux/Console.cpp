/*
 * On Linux the argument bytes are returned as given, and the output needs no mode change.
 */
#include "support/Console.h"

namespace melo {

std::vector<std::string> ArgumentsUtf8(int argc, char** argv) { return {argv, argv + argc}; }
void SortieEnOctets() {}

}  // namespace melo
