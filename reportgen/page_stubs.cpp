// Temporary stand-ins for the page writers, so the driver links and runs
// before the pages exist. Replaced file by file as the writers land.
#include "page_writers.h"

#include "platform/console.h"

namespace reportgen {

void writePageHeader(platform::FileWriter&) {}

bool writeStatisticsPage(const std::string&, const ConfusionMatrix&, int32_t) {
  return true;
}

bool writeWorstImagesPage(const std::string&, const TallyList&, int32_t) {
  return true;
}

bool writeCategoryPage(const TallyList&, const std::string&, int32_t) {
  return true;
}

bool writeDistributionPage(const std::vector<int32_t>&, const std::vector<int32_t>&,
                           const std::string& directoryPath) {
  platform::printLine("salida grafico: " + directoryPath + "\\distribution.html");
  return true;
}

}  // namespace reportgen
