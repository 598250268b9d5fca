// reportgen: reports the simulator's classification results for a range of
// network architectures and runs as HTML pages under .\html.
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/out_of_memory.h"
#include "reportgen/report_run.h"

int main(int argc, char** argv) {
  platform::endCleanlyOutOfMemory("reportgen");
  std::vector<std::string> arguments;
  for (int k = 1; k < argc; ++k) arguments.emplace_back(argv[k]);
  const int status = reportgen::runReport(arguments);
  platform::flushConsole();
  return status;
}
