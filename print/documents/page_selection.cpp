// Page ranges as the command line writes them: "1-3,7", "5-", "-2". Ranges
// are kept sorted and merged, so a document's pages are always passed on in
// their own order, each once.
#include <algorithm>
#include <charconv>

#include "print/documents/document.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

// Throws a PrintError that quotes the whole selection and the accepted forms; it never returns, so
// callers use it to end a failed branch.
[[noreturn]] void Refuse(std::string_view text, const std::string& what) {
  throw PrintError("page selection \"" + std::string(text) + "\": " + what +
                   " (expected page numbers from 1 and ranges such as 1-3,7 or 5- or -2)");
}

// Only spaces are stripped; a tab or other whitespace stays and makes the number unreadable.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// NUMBER as a page number; TEXT is the whole selection, for the message.
uint32_t PageNumber(std::string_view number, std::string_view text) {
  number = Trim(number);
  uint32_t value = 0;
  // from_chars into an unsigned accepts no sign, so "+3" or "-1" fail as invalid_argument, and
  // trailing text such as "3a" leaves END short of the end.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || error == std::errc::invalid_argument || end != number.data() + number.size()) {
    std::string what = "\"";  // built up in steps: GCC 12 warns wrongly on "..." + string
    what.append(number).append("\" is not a page number");
    Refuse(text, what);
  }
  // For "4294967296" END does reach the end, so only this check catches the overflow.
  if (error == std::errc::result_out_of_range) Refuse(text, std::string(number).append(" is too large a page number"));
  // Zero is refused because a range's LAST uses 0 to mean open to the end.
  if (value == 0) Refuse(text, "pages are counted from 1");
  return value;
}

}  // namespace

PageSelection PageSelection::Parse(std::string_view text) {
  PageSelection selection;
  std::string_view rest = text;
  while (true) {
    // With no comma left, substr takes the whole rest, and the loop stops after this part.
    const std::size_t comma = rest.find(',');
    const std::string_view part = Trim(rest.substr(0, comma));
    if (part.empty()) Refuse(text, "an empty part");
    const std::size_t dash = part.find('-');
    Range range{};
    if (dash == std::string_view::npos) {
      range.first = range.last = PageNumber(part, text);
    } else {
      const std::string_view from = Trim(part.substr(0, dash)), to = Trim(part.substr(dash + 1));
      if (from.empty() && to.empty()) Refuse(text, "a range without pages");
      range.first = from.empty() ? 1 : PageNumber(from, text);
      // "5-" gives {5, 0}, open to the end; "-2" gives {1, 2}.
      range.last = to.empty() ? 0 : PageNumber(to, text);
      // Open ranges skip this check, since their LAST of 0 would always look smaller.
      if (range.last != 0 && range.last < range.first) {
        Refuse(text, std::string(part).append(" runs backwards"));
      }
    }
    selection.ranges_.push_back(range);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Sorted by first page, then overlapping or touching ranges merged.
  auto& ranges = selection.ranges_;
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
  std::vector<Range> merged;
  for (const Range& r : ranges) {
    if (!merged.empty()) {
      Range& back = merged.back();
      // Ranges are sorted by first page, so an open range takes in every range after it.
      if (back.last == 0) continue;  // the open range takes in everything after it
      // Widened to 64 bits so that a LAST of 4294967295 plus 1 cannot wrap; {1,3} and {4,6} merge
      // into {1,6} because 4 <= 3 + 1.
      if (uint64_t{r.first} <= uint64_t{back.last} + 1) {
        back.last = r.last == 0 ? 0 : std::max(back.last, r.last);
        continue;
      }
    }
    merged.push_back(r);
  }
  ranges = std::move(merged);
  return selection;
}

bool PageSelection::Contains(uint32_t page) const {
  if (All()) return true;
  return std::any_of(ranges_.begin(), ranges_.end(),
                     [page](const Range& r) { return page >= r.first && (r.last == 0 || page <= r.last); });
}

uint32_t PageSelection::LastNamed() const {
  // After merging, the back range holds the highest pages; 0 here means no last page is named.
  if (All() || ranges_.back().last == 0) return 0;
  return ranges_.back().last;
}

uint32_t PageSelection::MustExist() const {
  if (All()) return 0;
  const Range& back = ranges_.back();
  // For "2,5-" this is 5, the first page of the open range.
  return back.last == 0 ? back.first : back.last;
}

std::string PageSelection::ToString() const {
  std::string text;
  for (const Range& r : ranges_) {
    if (!text.empty()) text += ',';
    text += std::to_string(r.first);
    // {5,0} prints "5-", {7,7} prints "7", and a parsed "-2" comes back as "1-2".
    if (r.last != r.first) text += '-';
    if (r.last != 0 && r.last != r.first) text += std::to_string(r.last);
  }
  return text;
}

}  // namespace velko::print
