// The command line a person types: `reportgen DIR [options]` reports the
// experiment in the folder DIR (the one that holds pat\ and res\), taking
// from its result files what the eight positional arguments would say.
#ifndef REPORTGEN_FOLDER_FORM_H
#define REPORTGEN_FOLDER_FORM_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reportgen/util/report_settings.h"

namespace reportgen {

// The folder and what its options set; an option not given is taken from
// the tree (`std::nullopt`).
struct FolderOptions {
  std::string folder;
  size_t folderAt = 0;                       // its place among the arguments
  std::optional<std::string> runs;           // --runs N
  std::optional<std::string> architectures;  // --architectures A-B (or A)
  std::optional<std::string> kinds;          // --kinds test,vali
  std::optional<std::string> images;         // --images URL
  std::optional<std::string> rows;           // --rows N|all
  std::optional<std::string> rope;           // --rope P
  bool quiet = false;                        // --quiet
};

enum class FolderForm { Taken, NotThisForm, Refused };

// Reads a command line in the folder form: one argument that is not an
// option (the folder) and the options above, each at most once, as
// `--name value` or `--name=value`. NotThisForm when the arguments hold no
// option but --quiet and not exactly one other argument (a miscounted
// positional call, answered with the usage line); Refused with `problem`
// for a wrong option or value.
FolderForm parseFolderForm(const std::vector<std::string>& arguments, FolderOptions& options,
                           std::string& problem);

// What the result files in res\ say of the experiment, from their names
// (<kind><architecture>_<run>.res, numbers in plain decimal).
struct TreeContents {
  size_t resultFiles = 0;
  int32_t lastRun = 0;
  int64_t firstArchitecture = 0, lastArchitecture = 0;
  std::vector<std::string> kinds;  // those with a result file, in train, test, vali order
};

TreeContents readTreeContents(const std::vector<std::string>& resultFolderNames);

// The settings of the folder form: each option where given, else what the
// tree holds; 20 rows; as image URL the file URL of `absoluteFolder`, so
// that image names relative to it resolve (snnsfiles::folderUrl). False with `problem` for a value
// that cannot be used.
bool folderSettings(const FolderOptions& options, const TreeContents& tree,
                    const std::string& absoluteFolder, ReportSettings& settings,
                    std::string& problem);

// Everything the folder form does before the report: the folder must
// exist and hold res\ with result files; the settings come from them and
// the options; the folder becomes the working folder. `described` gets the
// command line as the overview shows it, the folder as an absolute path
// (so that it can be run again from anywhere). False with `problem` (a
// line for standard error) otherwise.
bool enterFolderForm(const FolderOptions& options, const std::vector<std::string>& arguments,
                     ReportSettings& settings, std::vector<std::string>& described,
                     std::string& problem);

}  // namespace reportgen

#endif
