// The browser page's requests, free of any transport: `velko ui` serves
// them over its own HTTP server, `velko server` through the printer
// application's resources under a prefix. Paths here are relative to the
// page's folder:
//   ""  (or index.html)            the page
//   app.js, app.css                its script and style
//   GET  api/state                 the screen (JSON)
//   POST api/action                actions (host/script/action_json.h); the new screen
//   GET  api/image?hwnd=H&v=V      a picture (PNG)
//   GET  api/files?folder=C:\X     a folder of drive C:
// The transport admits a request first (its token, host and origin); the
// checks both share are here too.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tools/webui/job_queue.h"
#include "tools/webui/sheet_session.h"

namespace velko::webui {

inline constexpr std::size_t kMaxRequestBody = 64 * 1024;

// On every answer: nothing kept in caches, no address handed on to other
// sites, and no page of another site may frame this one.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSafetyHeaders{{
    {"Cache-Control", "no-store"},
    {"Referrer-Policy", "no-referrer"},
    {"X-Frame-Options", "DENY"},
    {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
    {"X-Content-Type-Options", "nosniff"},
}};

struct PageRequest {
  std::string_view method;  // GET or POST
  std::string_view path;    // relative to the page's folder
  std::map<std::string, std::string> query;
  std::string_view body;
};

// Answers an admitted request: the page's files at once, the API through
// the sheet's thread.
Reply AnswerPageRequest(JobQueue& queue, SheetSession& session, const PageRequest& request);

// The page's own files ("" is the page); nothing for another path.
std::optional<Reply> PageFile(std::string_view path);

// A JSON error answer.
Reply ErrorAnswer(int status, const std::string& message);

// 128 random bits as 32 hex digits.
std::string NewToken();
// Compares in time that does not depend on where they differ.
bool SameToken(std::string_view a, std::string_view b);
// The value of cookie `name` in a Cookie header; empty when there is none.
std::string CookieValue(std::string_view header, std::string_view name);
// A query string (a=1&b=C%3A%5C) as names and decoded values.
std::map<std::string, std::string> ParseQuery(std::string_view query);

// Why a POST must be refused: its Origin is not `own_origin`
// ("http://host:port"; no Origin is a program's, and allowed), or its body
// is not application/json. Nothing when it may go on.
std::optional<Reply> RefusePost(std::string_view origin, std::string_view own_origin, std::string_view content_type);

}  // namespace velko::webui
