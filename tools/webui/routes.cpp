// The page's requests and the checks on them.
#include "tools/webui/routes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <memory>
#include <random>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "host/script/action_json.h"
#include "tools/webui/webui_assets.h"

namespace velko::webui {
namespace {

using Json = nlohmann::json;

// How long a request waits for the sheet: a color table rebuild takes a
// fraction of this.
constexpr std::chrono::milliseconds kSheetTimeout{30000};

// Asset paths are compared without their first character, so request paths relative to the page's
// folder match them.
const WebAsset* FindAsset(std::string_view path) {
  for (const WebAsset& asset : WebAssets()) {
    if (asset.path.substr(1) == path) return &asset;
  }
  return nullptr;
}

Reply AssetReply(const WebAsset& asset) {
  return Reply{200, std::string(reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size()),
               std::string(asset.content_type)};
}

// A job with no actions, which BrowserInput::Next runs at once as reading work.
std::shared_ptr<Job> ReadingJob(std::function<Reply()> work) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  return job;
}

// A missing parameter and an empty one both come back as an empty string.
std::string Param(const PageRequest& request, const std::string& name) {
  const auto it = request.query.find(name);
  return it == request.query.end() ? std::string() : it->second;
}

Reply Action(JobQueue& queue, std::string_view body) {
  // The parse has no callback and exceptions off, so malformed JSON yields a discarded value
  // instead of throwing.
  const Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded()) return ErrorAnswer(400, "the body is not JSON");
  script::JsonActions parsed = script::ActionsFromJson(json);
  // Parse errors are answered here, before any job reaches the sheet's thread; a list that parses
  // to no actions still queues and gets 400 as an empty request.
  if (!parsed.error.empty()) return ErrorAnswer(400, parsed.error);
  auto job = std::make_shared<Job>();
  job->actions = std::move(parsed.actions);
  return queue.Call(std::move(job), kSheetTimeout);
}

Reply Image(JobQueue& queue, SheetSession& session, const PageRequest& request) {
  const std::string hwnd = Param(request, "hwnd");
  HWND window = 0;
  // The whole value must be a decimal number: for "12a" the parse stops before 'a', end falls
  // short and the answer is 400.
  const auto [end, error] = std::from_chars(hwnd.data(), hwnd.data() + hwnd.size(), window);
  if (hwnd.empty() || error != std::errc() || end != hwnd.data() + hwnd.size()) {
    return ErrorAnswer(400, "hwnd must be a window handle");
  }
  const std::string version = Param(request, "v");
  // Window and version are copied into the job because Call can time out and return while the
  // sheet's thread still holds it; session is captured by reference and must outlive the queue.
  return queue.Call(ReadingJob([&session, window, version] { return session.Image(window, version); }),
                    kSheetTimeout);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Lowercased so 'A' to 'F' count like 'a' to 'f'; -1 marks any other character.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // '+' becomes a space as in form encoding; a '%' without two hex digits after it is kept as it
    // is, so "100%" stays "100%" and "C%3A" becomes "C:".
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The media type of a Content-Type value, without its parameters, in
// lower case.
std::string MediaType(std::string_view value) {
  // Drops parameters and trailing spaces, then lowercases: "Application/JSON; charset=utf-8"
  // becomes "application/json".
  value = value.substr(0, value.find(';'));
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  std::string type(value);
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

}  // namespace

Reply ErrorAnswer(int status, const std::string& message) {
  // The replace handler turns invalid UTF-8 in the message into replacement characters instead of
  // making dump throw.
  return Reply{status, Json{{"error", message}}.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

std::optional<Reply> PageFile(std::string_view path) {
  // The empty path serves index.html; both lookups here dereference their result, so these assets
  // must exist.
  if (path.empty()) return AssetReply(*FindAsset("index.html"));
  if (path == "app.js" || path == "app.css") return AssetReply(*FindAsset(path));
  return std::nullopt;
}

Reply AnswerPageRequest(JobQueue& queue, SheetSession& session, const PageRequest& request) {
  const std::string_view path = request.path;
  // Page files are answered on the server's thread; each API path goes through the queue and waits
  // for the sheet.
  if (request.method == "GET") {
    if (std::optional<Reply> file = PageFile(path)) return *file;
    if (path == "api/state") return queue.Call(ReadingJob([&session] { return session.State(); }), kSheetTimeout);
    if (path == "api/image") return Image(queue, session, request);
    if (path == "api/files") {
      std::string folder = Param(request, "folder");
      // An absent or empty folder parameter lists the root of drive C:.
      if (folder.empty()) folder = "C:\\";
      return queue.Call(ReadingJob([&session, folder] { return session.Files(folder); }), kSheetTimeout);
    }
  } else if (request.method == "POST" && path == "api/action") {
    return Action(queue, request.body);
  }
  // Unknown paths and wrong methods, such as GET api/action, both end here.
  return ErrorAnswer(404, fmt::format("nothing at {} {}", request.method, path));
}

std::string NewToken() {
  std::random_device device;
  std::string token;
  // Four draws, each printed as at least 8 zero-padded hex digits, make the 32-digit token.
  for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
  return token;
}

bool SameToken(std::string_view a, std::string_view b) {
  // After the length check every byte pair is XORed into diff, so the loop runs the full length
  // wherever the first difference lies.
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string CookieValue(std::string_view rest, std::string_view name) {
  while (!rest.empty()) {
    // With no ';' left, find gives npos and min clamps it to the size, so the last pair is taken
    // whole and the rest becomes empty.
    const std::size_t end = std::min(rest.find(';'), rest.size());
    std::string_view pair = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The name must be followed straight away by '=': for name "token", "tokenx=1" does not match,
    // and "token=" yields an empty value.
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
  }
  return {};
}

std::map<std::string, std::string> ParseQuery(std::string_view query) {
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    // Empty pairs, as in "a=1&&b=2", are skipped; a name with no '=' gets an empty value.
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string name = Decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
    values.emplace(name, value);  // the first of a repeated name counts
  }
  return values;
}

std::optional<Reply> RefusePost(std::string_view origin, std::string_view own_origin, std::string_view content_type) {
  // A present Origin must equal own_origin exactly, scheme and port included.
  if (!origin.empty() && origin != own_origin) {
    return ErrorAnswer(403, fmt::format("requests from another site are refused (Origin {})", origin));
  }
  if (MediaType(content_type) != "application/json") return ErrorAnswer(415, "the body must be application/json");
  return std::nullopt;
}

}  // namespace velko::webui
