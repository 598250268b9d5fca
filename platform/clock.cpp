/*
 * Writes a broken-down time as asctime text, using its own English name tables.
 */
#include "clock.h"

#include <cstdio>

namespace platform {

std::string formatAsctime(const std::tm& t) {
  static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // An index outside its table falls back to "Sun" or "Jan" instead of reading past the end.
  int wday = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
  int mon = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
  char text[64];
  // %3d also supplies the blank before the day: "Nov  7", "Dec 21".
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[wday], kMonths[mon],
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
  return text;
}

}  // namespace platform
