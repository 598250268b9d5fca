/*
 * Gathers wrong classifications into sorted lists that can be merged and then condensed per image.
 * collectWrongOutputs builds such a list from outcomes, addWrongOutputs merges one into a running
 * total, and imageFactsOf reads a list once to find the leading wrong output. All three rely on
 * the order by link, target and output, with each triple occurring once.
 */
#include "reportgen/tally/image_facts.h"

#include <algorithm>
#include <tuple>

namespace reportgen {

namespace {

// Must compare the same fields as sameKey, with output last: imageFactsOf needs the outputs of one
// link and target side by side.
bool keyBefore(const WrongOutput& a, const WrongOutput& b) {
  return std::tie(a.link, a.target, a.output) < std::tie(b.link, b.target, b.output);
}

bool sameKey(const WrongOutput& a, const WrongOutput& b) {
  return a.link == b.link && a.target == b.target && a.output == b.output;
}

void add(WrongOutput& total, const WrongOutput& more) {
  total.count += more.count;
  total.valueSum += more.valueSum;
  total.valueMax = std::max(total.valueMax, more.valueMax);
}

}  // namespace

WrongOutputs collectWrongOutputs(const PatternOutcomes& outcomes, const ImageCatalog& catalog) {
  WrongOutputs single;
  for (const PatternOutcome& o : outcomes) {
    if (o.output < 0 || o.output == o.target) continue;
    single.push_back({linkOf(catalog, o.image), o.target, o.output, 1, o.value, o.value});
  }
  // Stable, so that each group's values are summed in reading order.
  std::stable_sort(single.begin(), single.end(), keyBefore);
  WrongOutputs grouped;
  for (const WrongOutput& one : single) {
    // After the sort equal keys are adjacent, so comparing with the last group is enough.
    if (!grouped.empty() && sameKey(grouped.back(), one))
      add(grouped.back(), one);
    else
      grouped.push_back(one);
  }
  return grouped;
}

// Walks both lists once, which works only if each is already in keyBefore order; the result is in
// that order again.
void addWrongOutputs(WrongOutputs& total, const WrongOutputs& more) {
  WrongOutputs merged;
  merged.reserve(total.size() + more.size());
  size_t i = 0, j = 0;
  while (i < total.size() || j < more.size()) {
    if (j == more.size() || (i < total.size() && keyBefore(total[i], more[j]))) {
      merged.push_back(total[i++]);
    } else if (i == total.size() || keyBefore(more[j], total[i])) {
      merged.push_back(more[j++]);
    } else {
      // Neither key comes before the other, so they are equal: both positions advance and one
      // entry remains.
      merged.push_back(total[i++]);
      add(merged.back(), more[j++]);
    }
  }
  total = std::move(merged);
}

// Starts a new entry whenever link or target changes, so an unsorted list would yield several
// entries for one image and target.
ImageFactsList imageFactsOf(const WrongOutputs& wrong) {
  ImageFactsList facts;
  for (const WrongOutput& w : wrong) {
    if (facts.empty() || facts.back().link != w.link || facts.back().target != w.target) {
      ImageFacts fresh;
      fresh.link = w.link;
      fresh.target = w.target;
      facts.push_back(fresh);
    }
    ImageFacts& f = facts.back();
    // Outputs come in ascending order: a later one takes over only with
    // strictly more.
    if (w.count > f.mistakenForCount) {
      // Outputs 3, 5 and 7 with counts 2, 2 and 4 give 7; without the last one, 3 stays.
      f.mistakenFor = w.output;
      f.mistakenForCount = w.count;
    }
    // Must run before wrongWithValue is raised, since 0 there marks the first entry, whose maximum
    // is taken as it is.
    f.valueMax = f.wrongWithValue == 0 ? w.valueMax : std::max(f.valueMax, w.valueMax);
    f.wrongWithValue += w.count;
    f.valueSum += w.valueSum;
  }
  return facts;
}

}  // namespace reportgen
