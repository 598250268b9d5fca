#include "reportgen/explorer/explorer_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportgen {
namespace {

ArchitectureSummary architecture(int32_t number, const std::string& name, size_t classes) {
  ArchitectureSummary a;
  a.architecture = number;
  a.name = name;
  a.kinds = {{"train", {}}, {"test", {}}};
  a.categoryPatterns.assign(classes, 1);
  return a;
}

TEST(ExplorerSummary, NamesArchitecturesByPlaceAndClassesAsThePagesLabelThem) {
  ExperimentSummary summary;
  // One named, one without a name, one with a name that needs escaping;
  // the classes are those of the widest architecture, named in part.
  summary.architectures = {architecture(3, "svc", 2), architecture(4, "", 3),
                           architecture(5, "a \"b\" \\c", 1)};
  summary.classNames.names = {"zero", ""};
  EXPECT_EQ(explorerSummaryLine(summary, {3, 4, 5}),
            "EXPLORER.summary({kinds:[\"train\",\"test\"],architectures:[3,4,5],"
            "architectureNames:[\"svc\",\"\",\"a \\\"b\\\" \\\\c\"],"
            "classes:[\"0 zero\",\"class 1\",\"class 2\"]});");
  // Only the architectures whose data is written, in their order; one the
  // summary lacks has no name.
  EXPECT_EQ(explorerSummaryLine(summary, {5, 9}),
            "EXPLORER.summary({kinds:[\"train\",\"test\"],architectures:[5,9],"
            "architectureNames:[\"a \\\"b\\\" \\\\c\",\"\"],"
            "classes:[\"0 zero\",\"class 1\",\"class 2\"]});");
}

TEST(ExplorerSummary, AnEmptyExperimentHasEmptyLists) {
  EXPECT_EQ(explorerSummaryLine(ExperimentSummary{}, {}),
            "EXPLORER.summary({kinds:[],architectures:[],architectureNames:[],classes:[]});");
}

}  // namespace
}  // namespace reportgen
