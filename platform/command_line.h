// What every program answers before it looks at its own arguments, and the
// notes it gives when an argument reads as something other than it says.
#ifndef PLATFORM_COMMAND_LINE_H
#define PLATFORM_COMMAND_LINE_H

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// -h or --help asks for the usage text, --version for the version line;
// only as the one and only argument, so that no real command line (whose
// arguments are numbers, a URL and flags) is ever taken for either.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequest(const std::vector<std::string>& arguments);

// "<program> <version>", the version being the project's.
std::string versionLine(std::string_view program);

// Answers an info request on standard output: `helpText()` for help, the
// version line of `program` for --version. True when the arguments were
// one; the program then ends with status 0 and looks at nothing else.
bool answerInfoRequest(const std::vector<std::string>& arguments, std::string_view program,
                       std::string (*helpText)());

// Whether the text is a plain decimal integer, as a person means a number:
// an optional sign and digits, nothing before or after them, and a value
// that fits in 32 bits.
bool isPlainDecimal(std::string_view text);

// For a number argument read with atoi rules: "" when the text is a plain
// decimal, else the line "<program>: <what> "<text>" is not a number; read
// as <value>" (or "is out of range" for a plain decimal beyond 32 bits).
std::string numberReadingNote(std::string_view program, std::string_view what,
                              std::string_view text);

}  // namespace platform

#endif
