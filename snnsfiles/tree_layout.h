// The tree of files a report reads, below the folder it runs in, spelled
// as the programs spell paths (backslashes): pat\ with pat\train0.pat (the
// number of classes), pat\classes.txt (their names, optional) and
// pat\<kind><run>.pat (the images of a file kind and run), res\ with
// res\<kind><architecture>_<run>.res (the results of an architecture) and
// res\architectures.txt (the architectures' names, optional), and
// html\Architecture_<n>, the folder of an architecture's pages. The report
// reads these names and predimport writes them, so they are spelled here
// only.
#ifndef SNNSFILES_TREE_LAYOUT_H
#define SNNSFILES_TREE_LAYOUT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace snnsfiles {

constexpr const char* kPatternFolder = "pat";
constexpr const char* kResultFolder = "res";

// Any pattern file of the experiment; only its line "No. of output units"
// is read, for the number of classes.
constexpr const char* kClassCountFile = "pat\\train0.pat";

// The names of the classes, one a line, the first naming class 0; there
// only where the classes have names.
constexpr const char* kClassNamesFile = "pat\\classes.txt";

// The names of the architectures, "<number> <name>" a line; there only
// where the architectures have names.
constexpr const char* kArchitectureNamesFile = "res\\architectures.txt";

// "pat\test1.pat" for ("test", 1).
std::string patternFilePath(std::string_view kind, int64_t run);

// "res\test3_1.res" for ("test", 3, 1).
std::string resultFilePath(std::string_view kind, int64_t architecture, int64_t run);

// "Architecture_3".
std::string architectureFolder(int64_t architecture);

// The image URL of a tree whose image names are relative to its folder:
// the file URL of the folder's absolute path ("/home/me/x" or "C:\x"),
// ending in "/", with the bytes a URL cannot hold percent-encoded.
// predimport prints it and reportgen's folder form takes it by default.
std::string folderUrl(const std::string& absolutePath);

// The most classes (output units) a report is made for. Its confusion
// table takes n x n counts and the statistics page as many cells: 10000
// classes are 400 MB of counts and a page of about 2 GB, far beyond any
// classifier the report is meant for, while a mistyped count such as
// 2147483648 would otherwise ask for exabytes.
constexpr int32_t kMostClasses = 10000;

}  // namespace snnsfiles

#endif
