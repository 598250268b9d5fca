#include "reportgen/pages/link_hints.h"

#include "platform/files.h"
#include "reportgen/pages/chart_scripts.h"

namespace reportgen {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A scheme such as http: before "//" (letters, digits, + - . after a letter).
bool hasScheme(const std::string& link) {
  const size_t colon = link.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = link[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
      return false;
  }
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file: URL, its %XX escapes decoded; on Windows a drive
// letter loses the slash before it (file:///C:/x is C:/x).
std::string filePath(const std::string& link) {
  std::string rest = link.substr(7);  // after "file://"
  if (startsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() + 0 && hexValue(rest[i + 1]) >= 0 &&
        hexValue(rest[i + 2]) >= 0) {
      path.push_back(static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2])));
      i += 2;
    } else {
      path.push_back(rest[i]);
    }
  }
#ifdef _WIN32
  if (path.size() > 2 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
#endif
  return path;
}

}  // namespace

bool pathExists(const std::string& path) {
  return platform::isFolder(path) || platform::fileOpens(path);
}

namespace {

// The file a link leads to as the pages' folder sees it; "" for a link
// with a scheme other than file: (not checked).
std::string linkedPath(const std::string& link, const std::string& pagesFolder) {
  if (startsWithNoCase(link, "file://")) return filePath(link);
  if (hasScheme(link)) return std::string();
  // Relative links are resolved from the folder of the page that holds
  // them; a link from the root of the file system is taken as it stands.
  return link[0] == '/' || link[0] == '\\' ? link : pagesFolder + "\\" + link;
}

// A link of megabytes (a damaged pattern file) is shown by its start.
std::string shownLink(const std::string& link) {
  constexpr size_t kShown = 120;
  return link.size() > kShown ? link.substr(0, kShown) + "..." : link;
}

}  // namespace

std::vector<std::string> linkHints(const std::string& firstLink, const std::string& pagesFolder,
                                   bool distributionWritten,
                                   const std::function<bool(const std::string&)>& exists,
                                   const std::string& linkWithBlanks) {
  std::vector<std::string> hints;
  const std::string path = firstLink.empty() ? std::string() : linkedPath(firstLink, pagesFolder);
  if (!path.empty() && !exists(path)) {
    const std::string start =
        "reportgen: hint: the image links will not show: the first one, \"" + shownLink(firstLink);
    const std::string withBlanks =
        linkWithBlanks.empty() ? std::string() : linkedPath(linkWithBlanks, pagesFolder);
    if (!withBlanks.empty() && exists(withBlanks)) {
      // The URL is right: the file's name has a blank that links drop.
      hints.push_back(start +
                      "\", leaves out the blank of its image's name, as every link does "
                      "(names that differ only by blanks are one image), while the file "
                      "is \"" +
                      shownLink(linkWithBlanks) + "\"; give the images names without blanks");
    } else {
      const std::string where =
          startsWithNoCase(firstLink, "file://")
              ? std::string("\", names no file")
              : "\", leads to no file from " + pagesFolder + ", where the pages are";
      hints.push_back(start + where +
                      "; give the image URL (the fourth argument) as an absolute file:// or "
                      "http:// prefix, for example file:///home/me/experiment/images");
    }
  }
  if (distributionWritten) {
    for (const char* file : kChartFilesLoaded) {
      if (exists(std::string(".\\dat\\js\\") + file)) continue;
      hints.push_back(std::string("reportgen: hint: the charts of distribution.html will stay "
                                  "blank: .\\dat\\js\\ lacks ") +
                      file +
                      ", one of the chart scripts they load from ../../dat/js/; copy them there "
                      "from share/snns-report-tools/dat/js of the installation or chart/dat/js "
                      "of the source tree");
      break;
    }
  }
  return hints;
}

std::string unsafeLinksNote(size_t count) {
  if (count == 0) return std::string();
  const bool one = count == 1;
  return "reportgen: " + std::to_string(count) + (one ? " image link has" : " image links have") +
         " a scheme other than http:, https: or file: (javascript:, say), which a browser could "
         "run when clicked; the pages write " +
         (one ? "it" : "them") + " with that colon as %3A, so that " +
         (one ? "it leads nowhere and runs nothing" : "they lead nowhere and run nothing");
}

}  // namespace reportgen
