/*
 * Builds the same lists as addRow, but with the image names split by hash into parts that threads
 * can fill without locks. readStretch turns text into records sorted by part, addStretches makes
 * the lists on the calling thread and then runs one job per part, and finishBuilding merges the
 * parts back into file order. A name hashes to the same part in each stretch, so its repeats meet
 * in one table. The piece must stay in memory until addStretches returns, since records hold
 * offsets into it, and the counts of imageSetsComplete must be read before joining clears them.
 */
#include "experiment_builder.h"

#include <algorithm>
#include <cstring>

#include "csv_reader.h"
#include "platform/jobs.h"
#include "platform/numbers.h"
#include "platform/prefetch.h"

namespace predimport {

namespace {

// The low half of a slot, holding the name's number plus one; the high half keeps the upper 32
// bits of the hash.
constexpr uint64_t kNameBits = 0xFFFFFFFF;

// Scales the upper 32 bits of the hash to 0 up to parts - 1 without a division: an upper half of
// 0x80000000 with 4 parts gives part 2. The slot position comes from the low bits instead, so
// names of one part still spread over its table.
size_t partOf(uint64_t hash, size_t parts) {
  return static_cast<size_t>(((hash >> 32) * parts) >> 32);
}

std::string_view nameAt(const NamePart& part, size_t name) {
  const size_t begin = name == 0 ? 0 : part.ends[name - 1];
  return std::string_view(part.names).substr(begin, part.ends[name] - begin);
}

// The table size must be a power of two for the mask to work, and a slot must be free or the
// search would not end. Storing name + 1 keeps 0 for an empty slot, even for name 0 with zero hash
// bits.
void placeInSlots(std::vector<uint64_t>& slots, uint64_t hash, size_t name) {
  const size_t mask = slots.size() - 1;
  size_t at = static_cast<size_t>(hash) & mask;
  while (slots[at] != 0) at = (at + 1) & mask;
  slots[at] = (hash & ~kNameBits) | (name + 1);
}

// Places depend on the table size, so the names are placed afresh from their stored hashes,
// without reading their text.
void growSlots(NamePart& part, size_t size) {
  std::vector<uint64_t> slots(size, 0);
  for (size_t k = 0; k < part.ends.size(); ++k) placeInSlots(slots, part.hashes[k], k);
  part.slots.swap(slots);
}

// The name's number in the part, added at the end when it is new.
size_t findOrAdd(NamePart& part, std::string_view name, uint64_t hash, bool& added) {
  // Keeps the table at most half full, so probing meets an empty slot. It starts at 1024 slots,
  // and with 512 names held the next call doubles it, since 2 * 513 is above 1024. This comes
  // before the mask is taken, as growing changes it.
  if (2 * (part.ends.size() + 1) > part.slots.size())
    growSlots(part, part.slots.empty() ? 1024 : 2 * part.slots.size());
  const size_t mask = part.slots.size() - 1;
  for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
    const uint64_t slot = part.slots[at];
    if (slot == 0) {
      const size_t number = part.ends.size();
      part.slots[at] = (hash & ~kNameBits) | (number + 1);
      part.names.append(name.data(), name.size());
      part.ends.push_back(part.names.size());
      part.hashes.push_back(hash);
      added = true;
      return number;
    }
    // Differing upper hash bits rule a slot out without touching the name's text; equal bits still
    // need the full comparison below.
    if ((slot & ~kNameBits) != (hash & ~kNameBits)) continue;
    const size_t number = static_cast<size_t>(slot & kNameBits) - 1;
    if (nameAt(part, number) == name) {
      added = false;
      return number;
    }
  }
}

// What one part's thread found: the first problem among its rows.
struct alignas(64) PartOutcome {
  bool failed = false;
  // Counted over the whole file, so that problems from different parts can be put in file order.
  uint64_t row = 0;  // the number of the row with the problem
  InputProblem problem;
  int32_t largestClass = -1;
};

// Where each stretch of a piece begins: its first line and row number, and
// the result lists of its own list numbers.
struct StretchPlace {
  uint64_t line = 0;
  uint64_t row = 0;
  std::vector<size_t> results;
};

void takePart(ExperimentBuilder& builder, size_t part, const std::vector<StretchRows>& stretches,
              const std::vector<StretchPlace>& places, size_t stretchCount, const char* piece,
              PartOutcome& outcome) {
  Experiment& experiment = builder.experiment;
  // The slot a row looks at first, asked for some rows ahead: most of the
  // time goes into waiting for slots of tables larger than the caches.
  constexpr size_t kAhead = 8;
  const auto prefetchSlot = [&](const StretchPlace& place, const RowRecord& row) {
    const ResultList& results = experiment.resultLists[place.results[row.list]];
    const NamePart& names = builder.names[results.patterns][part];
    // A part that has no names yet has no table to ask for.
    if (!names.slots.empty())
      platform::prefetchForReading(&names.slots[row.hash & (names.slots.size() - 1)]);
  };
  for (size_t s = 0; s < stretchCount; ++s) {
    const StretchPlace& place = places[s];
    const platform::LargeVector<RowRecord>& rows = stretches[s].parts[part];
    // The loop below asks for rows from kAhead onwards, so the first ones of the stretch are asked
    // for here.
    for (size_t k = 0; k < rows.size() && k < kAhead; ++k) prefetchSlot(place, rows[k]);
    for (size_t k = 0; k < rows.size(); ++k) {
      if (k + kAhead < rows.size()) prefetchSlot(place, rows[k + kAhead]);
      const RowRecord& row = rows[k];
      // Turns the stretch's own list number into the experiment's.
      const size_t result = place.results[row.list];
      const ResultList& results = experiment.resultLists[result];
      NamePart& names = builder.names[results.patterns][part];
      const std::string_view image(piece + row.imageStart, row.imageSize);
      bool added = false;
      const size_t name = findOrAdd(names, image, row.hash, added);
      const uint64_t number = place.row + row.ordinal;
      const auto fail = [&](uint64_t line, const char* column, std::string text) {
        outcome.failed = true;
        outcome.row = number;
        problemAt(outcome.problem, line, column, std::move(text));
      };
      if (added) {
        // These grow in step with the ends and hashes that findOrAdd has just extended. Because
        // rows are taken in file order, the row numbers in names.rows ascend, which joinList
        // relies on.
        names.targets.push_back(row.target);
        names.lines.push_back(place.line + row.line + row.imageLines);
        names.rows.push_back(number);
      } else if (names.targets[name] != row.target) {
        const PatternList& patterns = experiment.patternLists[results.patterns];
        fail(place.line + row.line, "target",
             std::to_string(row.target) + " for " + quotedField(image) +
                 ", which has the true class " + std::to_string(names.targets[name]) + " in " +
                 runText(patterns) + " on line " + std::to_string(names.lines[name]));
        // Later rows of this part cannot hold an earlier problem, so the part stops here; the
        // other parts go on and may find one.
        return;
      }
      OutputPart& outputs = builder.outputs[result][part];
      // Grows to the names known so far, so that one resize serves several rows when another
      // architecture has already brought the names.
      if (outputs.outputs.size() <= name)
        outputs.outputs.resize(std::max(name + 1, names.ends.size()), kNotGiven);
      if (outputs.outputs[name] != kNotGiven) {
        const PatternList& patterns = experiment.patternLists[results.patterns];
        fail(place.line + row.line + row.imageLines, "image",
             quotedField(image) + " a second time for architecture " +
                 std::to_string(results.architecture) + ", " + runText(patterns));
        return;
      }
      outputs.outputs[name] = row.predicted;
      ++outputs.given;
      outcome.largestClass = std::max({outcome.largestClass, row.target, row.predicted});
    }
  }
}

// The result list of an architecture, kind and run, made when it is new.
size_t resultListFor(ExperimentBuilder& builder, const StretchRows::List& list, uint64_t line) {
  Experiment& experiment = builder.experiment;
  const auto key = std::make_tuple(list.architecture, static_cast<int>(list.kind), list.run);
  const auto found = experiment.resultIndex.find(key);
  if (found != experiment.resultIndex.end()) return found->second;
  const auto patternKey = std::make_tuple(static_cast<int>(list.kind), list.run);
  auto patterns = experiment.patternIndex.find(patternKey);
  // builder.names runs parallel to patternLists and builder.outputs to resultLists, so a new list
  // gets its entry for the parts in the same step.
  if (patterns == experiment.patternIndex.end()) {
    patterns = experiment.patternIndex.emplace(patternKey, experiment.patternLists.size()).first;
    PatternList fresh;
    fresh.kind = list.kind;
    fresh.run = list.run;
    experiment.patternLists.push_back(std::move(fresh));
    builder.names.emplace_back(builder.parts);
  }
  ResultList fresh;
  fresh.architecture = list.architecture;
  fresh.patterns = patterns->second;
  fresh.firstLine = line;
  experiment.resultIndex.emplace(key, experiment.resultLists.size());
  experiment.resultLists.push_back(std::move(fresh));
  builder.outputs.emplace_back(builder.parts);
  return experiment.resultLists.size() - 1;
}

}  // namespace

uint64_t hashName(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  // Starting from the length tells apart names whose zero-filled tails agree, such as "a" and "a"
  // followed by a zero byte.
  uint64_t h = name.size() * kMultiplier;
  size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    h = (h ^ platform::littleEndianWord(name.data() + at)) * kMultiplier;
    h ^= h >> 29;
  }
  // The last one to seven bytes are copied into a zeroed word, so nothing past the end of the name
  // is read.
  if (at < name.size()) {
    uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    h = (h ^ tail) * kMultiplier;
  }
  h ^= h >> 32;
  h *= kMultiplier;
  return h ^ (h >> 29);
}

void readStretch(char* piece, size_t begin, size_t end, const PredictionColumns& columns,
                 int32_t classes, size_t parts, StretchRows& rows) {
  rows.parts.resize(parts);
  for (platform::LargeVector<RowRecord>& part : rows.parts) {
    part.clear();
    // Room for about one row per 32 bytes, shared evenly: a stretch of 1048576 bytes in 4 parts
    // reserves 8208 records each. A part that gets more simply grows.
    part.reserve((end - begin) / 32 / parts + 16);
  }
  rows.lists.clear();
  rows.count = 0;
  rows.lines = 0;
  rows.failed = false;
  // Lines are counted from 0 at the stretch's start, as its place in the file is not known here;
  // addStretches adds the true first line.
  CsvCursor cursor = csvCursor(piece + begin, end - begin, 0);
  CsvRecord record;
  PredictionRow row;
  size_t lastList = 0;
  while (readCsvRecord(cursor, record)) {
    if (!readRow(record, columns, classes, row, rows.problem)) {
      rows.failed = true;
      return;
    }
    // Rows come in runs of one architecture, kind and run.
    if (rows.lists.empty() || rows.lists[lastList].architecture != row.architecture ||
        rows.lists[lastList].kind != row.kind || rows.lists[lastList].run != row.run) {
      // The row left the current run: the lists met so far are searched from the start, and
      // lastList ends at their count if the combination is new.
      lastList = 0;
      while (lastList < rows.lists.size() &&
             (rows.lists[lastList].architecture != row.architecture ||
              rows.lists[lastList].kind != row.kind || rows.lists[lastList].run != row.run))
        ++lastList;
      if (lastList == rows.lists.size())
        rows.lists.push_back({row.architecture, row.kind, row.run, row.line});
    }
    RowRecord taken;
    taken.hash = hashName(row.image);
    // The narrowing casts hold because a piece has at most kMostPieceBytes bytes, which bounds its
    // lines, rows and offsets too. Scores have no place in the record.
    taken.line = static_cast<uint32_t>(row.line);
    taken.imageLines = static_cast<uint32_t>(row.imageLine - row.line);
    taken.imageStart = static_cast<uint32_t>(row.image.data() - piece);
    taken.imageSize = static_cast<uint32_t>(row.image.size());
    // The count rises only for rows that were read, so after a failure it equals the ordinal of
    // the row that failed.
    taken.ordinal = static_cast<uint32_t>(rows.count++);
    taken.list = static_cast<uint32_t>(lastList);
    taken.target = row.target;
    taken.predicted = row.predicted;
    rows.parts[partOf(taken.hash, parts)].push_back(taken);
  }
  // The loop also ends on malformed text, which is told from a plain end here. The column is named
  // from the header, or by its number from 1 if it lies beyond it: field 7 under 5 names becomes
  // "8".
  if (cursor.problem != CsvProblem::None) {
    rows.failed = true;
    rows.problem.line = cursor.problemLine;
    rows.problem.column = cursor.problemField < columns.names.size()
                              ? columns.names[cursor.problemField]
                              : std::to_string(cursor.problemField + 1);
    rows.problem.text = csvProblemText(cursor.problem);
    return;
  }
  rows.lines = cursor.line;
}

// At least one part is needed for a name to have somewhere to go. readStretch must be given this
// same number of parts.
ExperimentBuilder startBuilding(size_t parts) {
  ExperimentBuilder builder;
  builder.parts = parts == 0 ? 1 : parts;
  return builder;
}

bool addStretches(ExperimentBuilder& builder, std::vector<StretchRows>& stretches,
                  uint64_t firstLine, const char* piece, InputProblem& problem) {
  // Where each stretch begins, and its lists as the experiment's, made in
  // the order their first rows come; stretches after a failed one do not
  // count.
  std::vector<StretchPlace> places(stretches.size());
  uint64_t line = firstLine;
  uint64_t row = builder.rowsTaken;
  size_t counted = stretches.size();
  for (size_t s = 0; s < stretches.size(); ++s) {
    places[s].line = line;
    places[s].row = row;
    // Done on this thread before any job starts: making a list can move the vectors the jobs read,
    // and the order of the lists must follow the file.
    for (const StretchRows::List& list : stretches[s].lists)
      places[s].results.push_back(resultListFor(builder, list, line + list.firstLine));
    line += stretches[s].lines;
    row += stretches[s].count;
    if (stretches[s].failed) {
      // The failed stretch still counts, because the rows before its failure may hold an earlier
      // problem.
      counted = s + 1;
      break;
    }
  }
  // A job writes only its own outcome and its own part of the names and outputs, while the lists
  // themselves are just read, so the jobs need no locks.
  std::vector<PartOutcome> outcomes(builder.parts);
  std::vector<platform::Job> jobs;
  for (size_t part = 0; part < builder.parts; ++part)
    jobs.push_back({[&, part] {
                      takePart(builder, part, stretches, places, counted, piece, outcomes[part]);
                      return true;
                    },
                    ""});
  platform::runJobs(std::move(jobs));

  // The first problem in file order: a row that could not be read, or one
  // that could not be taken.
  const PartOutcome* first = nullptr;
  for (const PartOutcome& outcome : outcomes) {
    // The largest class is gathered per part and joined here, after the jobs, so that threads do
    // not write to one shared value.
    builder.experiment.largestClass =
        std::max(builder.experiment.largestClass, outcome.largestClass);
    if (outcome.failed && (!first || outcome.row < first->row)) first = &outcome;
  }
  const StretchRows* failed =
      counted > 0 && stretches[counted - 1].failed ? &stretches[counted - 1] : nullptr;
  // The row that could not be read has the number place.row + count, comparable with the rows of
  // the outcomes. The smaller number wins, whatever order the threads finished in.
  if (failed && (!first || places[counted - 1].row + failed->count < first->row)) {
    problem = failed->problem;
    // The reader counted lines from the start of its stretch; problems from the parts already
    // carry lines of the file.
    problem.line += places[counted - 1].line;
    return false;
  }
  if (first) {
    problem = first->problem;
    return false;
  }
  // Moved on only after success, so the next piece numbers its rows from here.
  builder.rowsTaken = row;
  return true;
}

// Touches just this pattern list, its parts and the given result lists, which belong to no other
// pattern list; that is what lets lists be joined side by side. It leaves byHash empty, so the
// joined lists are not ready for addRow.
void joinList(ExperimentBuilder& builder, size_t list, const std::vector<size_t>& results) {
  std::vector<NamePart>& parts = builder.names[list];
  PatternList& patterns = builder.experiment.patternLists[list];
  size_t total = 0;
  size_t bytes = 0;
  for (const NamePart& part : parts) total += part.ends.size(), bytes += part.names.size();
  patterns.names.reserve(bytes);
  patterns.ends.reserve(total);
  patterns.targets.reserve(total);
  patterns.lines.reserve(total);
  // Each part holds its names in the order of their first rows: merged by
  // that row, they come in the order of the file.
  std::vector<std::vector<uint32_t>> numbers(parts.size());
  std::vector<size_t> next(parts.size(), 0);
  for (size_t k = 0; k < parts.size(); ++k) numbers[k].resize(parts[k].ends.size());
  // Takes the part whose next name has the smallest first row. With first rows 0 and 3 in part 0,
  // and 1 and 2 in part 1, the names of part 0 become patterns 0 and 3 and those of part 1 become
  // 1 and 2; numbers keeps this for the outputs.
  for (size_t pattern = 0; pattern < total; ++pattern) {
    size_t from = parts.size();
    for (size_t k = 0; k < parts.size(); ++k)
      if (next[k] < parts[k].rows.size() &&
          (from == parts.size() || parts[k].rows[next[k]] < parts[from].rows[next[from]]))
        from = k;
    const NamePart& part = parts[from];
    const size_t name = next[from]++;
    numbers[from][name] = static_cast<uint32_t>(pattern);
    patterns.names += nameAt(part, name);
    patterns.ends.push_back(patterns.names.size());
    patterns.targets.push_back(part.targets[name]);
    patterns.lines.push_back(part.lines[name]);
  }
  for (size_t result : results) {
    ResultList& list = builder.experiment.resultLists[result];
    // Images without a row for this architecture stay kNotGiven, including names beyond the end of
    // a part's shorter outputs.
    list.outputs.assign(total, kNotGiven);
    for (size_t k = 0; k < parts.size(); ++k) {
      const OutputPart& part = builder.outputs[result][k];
      for (size_t name = 0; name < part.outputs.size(); ++name)
        if (part.outputs[name] != kNotGiven) list.outputs[numbers[k][name]] = part.outputs[name];
      list.given += part.given;
    }
    // The part tables are released list by list, as the joined copy now holds their contents.
    builder.outputs[result].clear();
  }
  parts.clear();
}

// Compares counts alone, which is enough because duplicates were refused when the rows were taken.
// It tells whether there is a gap, not where; checkImageSets finds the place in joined lists.
bool imageSetsComplete(const ExperimentBuilder& builder) {
  const Experiment& experiment = builder.experiment;
  const std::vector<std::vector<size_t>> results = resultListsByPatterns(experiment);
  const size_t architectureCount = architectures(experiment).size();
  for (size_t list = 0; list < results.size(); ++list) {
    // An architecture has at most one result list per kind and run, so a smaller number means one
    // lacks this kind and run.
    if (results[list].size() != architectureCount) return false;
    size_t names = 0;
    for (const NamePart& part : builder.names[list]) names += part.ends.size();
    for (size_t result : results[list]) {
      size_t given = 0;
      for (const OutputPart& part : builder.outputs[result]) given += part.given;
      if (given != names) return false;
    }
  }
  return true;
}

std::vector<std::vector<size_t>> resultListsByPatterns(const Experiment& experiment) {
  std::vector<std::vector<size_t>> results(experiment.patternLists.size());
  for (size_t r = 0; r < experiment.resultLists.size(); ++r)
    results[experiment.resultLists[r].patterns].push_back(r);
  return results;
}

Experiment finishBuilding(ExperimentBuilder& builder) {
  // The grouping must outlive the jobs, which hold references to it. Joining does not change which
  // pattern list a result list belongs to, so it can be worked out beforehand.
  const std::vector<std::vector<size_t>> results = resultListsByPatterns(builder.experiment);
  std::vector<platform::Job> jobs;
  for (size_t list = 0; list < results.size(); ++list)
    jobs.push_back({[&builder, &results, list] {
                      joinList(builder, list, results[list]);
                      return true;
                    },
                    ""});
  platform::runJobs(std::move(jobs));
  // The experiment is moved out, so the builder cannot take further rows.
  return std::move(builder.experiment);
}

}  // namespace predimport
