// predimport's command line: the predictions file and the options, the
// help text and the usage line of a wrong call.
#ifndef PREDIMPORT_COMMAND_LINE_H
#define PREDIMPORT_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <vector>

namespace predimport {

struct ImportSettings {
  std::string predictions;    // the CSV file
  int32_t classes = 0;        // --classes N; 0 when not given
  std::string names;          // --names FILE; empty when not given
  std::string architectures;  // --architectures FILE; empty when not given
  std::string out;            // --out DIR; empty for the working folder
  bool force = false;         // --force
  std::string url;            // --url URL, for the printed reportgen command
  bool urlGiven = false;
};

// Reads the arguments after the program's name. Options take their value
// as the next argument or after "=" (--classes=10); "--" ends the options.
// False with `problem` (a stderr line without the program's name) for an
// unknown or doubled option, a missing or unusable value, or not exactly
// one predictions file.
bool parseCommandLine(const std::vector<std::string>& arguments, ImportSettings& settings,
                      std::string& problem);

// The stderr line that follows the refusal of a wrong call.
extern const char* const kUsageLine;

// What `predimport --help` prints, lines ended by "\n", its paths spelt
// with the system's separator.
std::string helpText();

}  // namespace predimport

#endif
