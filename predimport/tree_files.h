// The tree the report reads, written from an experiment: pat\train0.pat
// for the number of classes, pat\classes.txt with their names where they
// have any, pat\<kind><run>.pat with the images of each file kind and run,
// res\<kind><architecture>_<run>.res with the predictions of each
// architecture (one-hot outputs from a predicted column, the scores as
// output values from score columns), and res\architectures.txt with the
// architectures' names where some have one. It is built in a temporary folder and
// moved into place only when every file is complete, so that a failure
// leaves the target as it was.
#ifndef PREDIMPORT_TREE_FILES_H
#define PREDIMPORT_TREE_FILES_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "experiment.h"

namespace predimport {

// One file of the tree.
struct TreeFile {
  enum class Content { Classes, ClassNames, Patterns, Results, ArchitectureNames };
  Content content = Content::Classes;
  size_t list = 0;   // the pattern or result list it holds
  std::string path;  // relative to the tree's folder: "pat\test1.pat"
};

// Every file of the experiment's tree: pat\train0.pat, pat\classes.txt
// where the classes have names, then the pattern files, then the result
// files, each group in the order of first rows, and res\architectures.txt
// where architectures have names.
std::vector<TreeFile> treeFiles(const Experiment& experiment);

// The folder the tree goes to, as paths are spelled: ".\" for the working
// folder (an empty `folder`), else the folder with a separator after it.
std::string folderPrefix(const std::string& folder);

// Makes a fresh temporary folder in `prefix` ("predimport.tmp", or with a
// number when that exists) with the marker file in it, and returns its
// prefix; "" with `failure` set when none can be made.
std::string makeTemporaryFolder(const std::string& prefix, std::string& failure);

// The file in a temporary folder that says it is predimport's: a folder
// with it is a tree that was being written, never a user's folder.
constexpr const char* kTemporaryMarker = "predimport-tree-being-written";

// Removes the temporary folders in `prefix` that a run which did not end
// (killed, or its machine stopped) left, each known by its marker: the
// files of their pat\ and res\, the marker, the folders. Returns the
// paths of those removed.
std::vector<std::string> removeStaleTemporaryFolders(const std::string& prefix);

// Writes every file under `prefix` (which must exist) into pat\ and res\,
// which it creates, with classes output units and `date` (24 characters,
// asctime form) on every header. False with `failure` set to the stderr
// line (without the program's name) of the first file that could not be
// written.
bool writeTree(const Experiment& experiment, int32_t classes, const std::vector<TreeFile>& files,
               const std::string& prefix, std::string_view date, std::string& failure);

// Moves a tree built under `from` into `to`: a folder pat\ or res\ that
// `to` lacks is moved whole; into one it has, each file is moved, replacing
// a file of its name. Removes what is left under `from`, the marker last
// but one. False with `failure` set when something could not be moved.
bool putTreeInPlace(const std::vector<TreeFile>& files, const std::string& from,
                    const std::string& to, std::string& failure);

// Removes a tree built under `from` after a failure, folders included;
// what cannot be removed stays.
void removeTree(const std::vector<TreeFile>& files, const std::string& from);

}  // namespace predimport

#endif
