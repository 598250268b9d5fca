#include "command_line.h"

namespace splitgen {

const char* const kUsageLine = "usage: splitgen (no arguments; splitgen --help tells more)";

std::string helpText() {
  return "usage: splitgen\n"
         "\n"
         "Writes three list files into the working directory, train, test and validation,\n"
         "and spreads the numbers 0 to 49999 over them at random: about 70 in a hundred to\n"
         "train, 10 to test and 20 to validation. Files of these names are replaced.\n"
         "It takes no arguments; given any other than -h, --help or --version it writes\n"
         "nothing.\n"
         "\n"
         "Written: train, test, validation: each one run of decimal numbers, each followed\n"
         "         by one blank, without line ends; every file starts with the number 0\n"
         "\n"
         "Example: splitgen\n"
         "\n"
         "The manual page (man splitgen) has the rest.\n";
}

}  // namespace splitgen
