// The settings page over PAPPL's resources, and its editing sessions.
#include "server/settings_page.h"

#include <atomic>
#include <future>
#include <string_view>
#include <thread>

#include "host/driver.h"
#include "host/sheet/sheet_host.h"
#include "tools/webui/job_queue.h"
#include "tools/webui/routes.h"
#include "tools/webui/sheet_session.h"

namespace velko::server {

namespace {

constexpr std::string_view kCookie = "velko_settings";
// The page's files and API below the prefix; PAPPL finds a resource by its
// exact path (a request for "/x" finds "/x/" too), so each has its own.
constexpr const char* kResources[] = {"/", "/app.js", "/app.css", "/api/state", "/api/action", "/api/image",
                                      "/api/files"};

// The web password. PAPPL 1.3.1 checks a login against the stored hash
// wrongly (it takes the whole stored string, hash and all, as the salt, so
// any password passes), so the settings page checks the password itself
// and hands out PAPPL's own login cookie, which PAPPL checks right. PAPPL
// keeps the hash behind a ':' that its own check can never match: its
// login form admits nobody, and its pages open with that cookie.
constexpr char kHashMark = ':';

std::string StoredHash(pappl_system_t* system) {
  char hash[100] = "";
  papplSystemGetPassword(system, hash, sizeof hash);
  return hash;
}

// Whether PASSWORD is the web password.
bool RightPassword(pappl_system_t* system, const char* password) {
  const std::string stored = StoredHash(system);
  const std::size_t tilde = stored.find('~');
  if (stored.empty() || stored[0] != kHashMark || tilde == std::string::npos) return false;
  const std::string hash = stored.substr(1);
  // PAPPL takes the salt up to a ':' of the string it is given.
  const std::string salt = hash.substr(0, tilde - 1) + ":~";
  char again[256];
  papplSystemHashPassword(system, salt.c_str(), password, again, sizeof again);
  return webui::SameToken(again, hash);
}

// PAPPL's login cookie, as it checks it: the session key and the stored
// hash, hashed.
std::string LoginCookieValue(pappl_system_t* system) {
  char key[65] = "";
  papplSystemGetSessionKey(system, key, sizeof key);
  const std::string text = std::string(key) + ":" + StoredHash(system);
  unsigned char sum[32];
  char hex[65];
  cupsHashData("sha2-256", text.data(), text.size(), sum, sizeof sum);
  cupsHashString(sum, sizeof sum, hex, sizeof hex);
  return hex;
}

bool LoggedIn(pappl_client_t* client, pappl_system_t* system) {
  if (StoredHash(system).empty()) return true;
  char cookie[65] = "";
  return papplClientGetCookie(client, "auth", cookie, sizeof cookie) &&
         webui::SameToken(cookie, LoginCookieValue(system));
}

std::string CookieLine(std::string_view token) {
  return std::string(kCookie) + "=" + std::string(token) + "; Path=" + kSettingsPrefix + "; HttpOnly; SameSite=Strict";
}

// libcups writes no header of ours but the cookie (and X-Frame-Options and
// frame-ancestors itself), so the other safety headers follow the cookie's
// line. An answer that hands out no token still needs a cookie line: one
// that unsets a cookie nobody has.
void SetHeaders(pappl_client_t* client, const std::string& cookie) {
  std::string lines = cookie.empty() ? std::string(kCookie) + "_none=; Path=" + kSettingsPrefix + "; Max-Age=0"
                                     : cookie;
  for (const auto& [name, value] : webui::kSafetyHeaders) {
    if (name != "X-Frame-Options") lines += "\r\n" + std::string(name) + ": " + std::string(value);
  }
  httpSetCookie(papplClientGetHTTP(client), lines.c_str());
}

void Send(pappl_client_t* client, const webui::Reply& reply, const std::string& cookie = {}) {
  http_t* http = papplClientGetHTTP(client);
  SetHeaders(client, cookie);
  papplClientRespond(client, static_cast<http_status_t>(reply.status), nullptr, reply.content_type.c_str(), 0,
                     reply.body.size());
  httpWrite2(http, reply.body.data(), reply.body.size());
  httpFlushWrite(http);
}

// The request's body, at most kMaxRequestBody bytes; nothing when longer.
std::optional<std::string> ReadBody(http_t* http) {
  const off_t length = httpGetLength2(http);
  if (length > static_cast<off_t>(webui::kMaxRequestBody)) return std::nullopt;
  std::string body;
  char buffer[8192];
  ssize_t got;
  while ((got = httpRead2(http, buffer, sizeof buffer)) > 0) {
    body.append(buffer, static_cast<std::size_t>(got));
    if (body.size() > webui::kMaxRequestBody) return std::nullopt;
  }
  return body;
}

}  // namespace

void SetWebPassword(pappl_system_t* system, const std::string& password) {
  char hash[100];
  papplSystemHashPassword(system, nullptr, password.c_str(), hash, sizeof hash);
  papplSystemSetPassword(system, (kHashMark + std::string(hash)).c_str());
}

// One editing session: the sheet on a thread of its own over a copy of the
// printer's defaults; requests reach it through the job queue.
class EditingSession {
 public:
  EditingSession(SettingsRecord current, webui::RecordSink sink)
      : token_(webui::NewToken()), sink_(std::move(sink)), opened_(opening_.get_future().share()) {
    thread_ = std::thread([this, current] { Run(current); });
  }
  // Closes the queue: open dialogs are cancelled and nothing is saved.
  ~EditingSession() {
    queue_.Close();
    thread_.join();
  }
  EditingSession(const EditingSession&) = delete;
  EditingSession& operator=(const EditingSession&) = delete;

  const std::string& token() const { return token_; }
  bool ended() const { return ended_; }
  webui::JobQueue& queue() { return queue_; }
  // Waits until the sheet is open; why it could not open, empty when it did.
  std::string Opened() const { return opened_.get(); }
  webui::SheetSession& sheet() { return *sheet_; }

 private:
  void Run(const SettingsRecord& current) {
    bool told = false;
    std::unique_lock platform(host::PlatformMutex());
    try {
      const std::unique_ptr<host::Driver> driver = host::Driver::Load();
      driver->Current() = current;  // the defaults stay the host's own
      webui::SheetSession sheet(*driver, queue_, sink_);
      sheet_ = &sheet;
      opening_.set_value({});
      told = true;
      sheet.Run(&platform);
    } catch (const std::exception& e) {
      if (!told) opening_.set_value(std::string("the sheet cannot be opened: ") + e.what());
      queue_.Close();
      for (const auto& job : queue_.Drain()) job->reply.set_value(webui::ErrorAnswer(500, e.what()));
    }
    ended_ = true;
  }

  const std::string token_;
  webui::RecordSink sink_;
  webui::JobQueue queue_;
  std::promise<std::string> opening_;
  std::shared_future<std::string> opened_;
  webui::SheetSession* sheet_ = nullptr;
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

SettingsPage::SettingsPage(pappl_system_t* system, pappl_printer_t* printer, PrinterRecord defaults)
    : system_(system), defaults_(std::move(defaults)) {
  for (const char* resource : kResources) {
    const std::string path = std::string(kSettingsPrefix) + resource;
    papplSystemAddResourceCallback(system, path.c_str(), "application/octet-stream", Serve, this);
  }
  const std::string link = std::string(kSettingsPrefix) + "/";
  papplPrinterAddLink(printer, "Driver settings", link.c_str(),
                      static_cast<pappl_loptions_t>(PAPPL_LOPTIONS_STATUS | PAPPL_LOPTIONS_NAVIGATION));
}

SettingsPage::~SettingsPage() {
  std::shared_ptr<EditingSession> session;
  {
    const std::lock_guard lock(mutex_);
    session = std::move(session_);
  }
}

std::shared_ptr<EditingSession> SettingsPage::Join() {
  std::shared_ptr<EditingSession> ended;  // joined outside the lock
  const std::lock_guard lock(mutex_);
  if (session_ && !session_->ended()) return session_;
  ended = std::move(session_);
  webui::RecordSink sink{defaults_.save, defaults_.where, true};
  session_ = std::make_shared<EditingSession>(defaults_.current(), std::move(sink));
  return session_;
}

std::shared_ptr<EditingSession> SettingsPage::Find(const std::string& token) {
  const std::lock_guard lock(mutex_);
  if (!session_ || session_->ended() || token.empty() || !webui::SameToken(token, session_->token())) return nullptr;
  return session_;
}

bool SettingsPage::Serve(pappl_client_t* client, void* data) {
  auto* page = static_cast<SettingsPage*>(data);
  const std::string_view uri = papplClientGetURI(client);
  const std::string_view below = uri.substr(std::string_view(kSettingsPrefix).size());
  // The page's addresses are relative to its folder.
  if (below.empty()) return papplClientRespondRedirect(client, HTTP_STATUS_MOVED_PERMANENTLY, (std::string(uri) + "/").c_str());
  const std::string path(below.substr(1));
  if (path.empty()) return page->ServePage(client);
  if (path.starts_with("api/")) return page->ServeApi(client, path);
  const std::optional<webui::Reply> file = webui::PageFile(path);
  Send(client, file ? *file : webui::ErrorAnswer(404, "nothing at " + std::string(uri)));
  return true;
}

bool SettingsPage::ServePage(pappl_client_t* client) {
  std::string login_cookie;
  if (papplClientGetMethod(client) == HTTP_STATE_POST) {
    // Only the login form posts here.
    if (StoredHash(system_).empty()) {
      Send(client, webui::ErrorAnswer(405, "the settings page is opened with GET"));
      return true;
    }
    cups_option_t* form = nullptr;
    const int count = papplClientGetForm(client, &form);
    const char* password = cupsGetOption("password", count, form);
    const char* status = count == 0                                     ? "Invalid form data."
                         : !papplClientIsValidForm(client, count, form) ? "Invalid form submission."
                         : !password || !RightPassword(system_, password) ? "Password incorrect."
                                                                          : nullptr;
    cupsFreeOptions(count, form);
    if (status) {
      ShowLogin(client, status);
      return true;
    }
    login_cookie = "\r\nSet-Cookie: auth=" + LoginCookieValue(system_) + "; Path=/; HttpOnly; SameSite=Strict";
  } else if (!LoggedIn(client, system_)) {
    ShowLogin(client, nullptr);
    return true;
  }
  const std::shared_ptr<EditingSession> session = Join();
  if (const std::string error = session->Opened(); !error.empty()) {
    Send(client, webui::ErrorAnswer(500, error));
    return true;
  }
  Send(client, *webui::PageFile(""), CookieLine(session->token()) + login_cookie);
  return true;
}

// PAPPL's login page, posting to the settings page.
void SettingsPage::ShowLogin(pappl_client_t* client, const char* status) {
  SetHeaders(client, {});
  papplClientRespond(client, HTTP_STATUS_OK, nullptr, "text/html", 0, 0);
  papplClientHTMLHeader(client, "Login", 0);
  papplClientHTMLPuts(client,
                      "    <div class=\"content\">\n      <div class=\"row\">\n        <div class=\"col-12\">\n"
                      "          <h1 class=\"title\">Login</h1>\n");
  if (status) papplClientHTMLPrintf(client, "          <div class=\"banner\">%s</div>\n", status);
  papplClientHTMLStartForm(client, (std::string(kSettingsPrefix) + "/").c_str(), false);
  papplClientHTMLPuts(client,
                      "          <p><label>Password: <input type=\"password\" name=\"password\"></label> "
                      "<input type=\"submit\" value=\"Login\"></p>\n          </form>\n        </div>\n      </div>\n");
  papplClientHTMLFooter(client);
}

bool SettingsPage::ServeApi(pappl_client_t* client, const std::string& path) {
  http_t* http = papplClientGetHTTP(client);
  const char* cookies = httpGetCookie(http);
  const std::shared_ptr<EditingSession> session = Find(webui::CookieValue(cookies ? cookies : "", kCookie));
  if (!session) {
    Send(client, webui::ErrorAnswer(403, "no open settings session for this request: open the settings page again"));
    return false;  // a body not read closes the connection
  }
  const bool post = papplClientGetMethod(client) == HTTP_STATE_POST;
  std::string body;
  if (post) {
    const std::string own = std::string("http://") + httpGetField(http, HTTP_FIELD_HOST);
    if (auto refusal =
            webui::RefusePost(httpGetField(http, HTTP_FIELD_ORIGIN), own, httpGetField(http, HTTP_FIELD_CONTENT_TYPE))) {
      Send(client, *refusal);
      return false;
    }
    std::optional<std::string> read = ReadBody(http);
    if (!read) {
      Send(client, webui::ErrorAnswer(413, "the request body is too large"));
      return false;
    }
    body = std::move(*read);
  }
  const char* query = papplClientGetOptions(client);
  webui::PageRequest request{post ? "POST" : "GET", path, webui::ParseQuery(query ? query : ""), body};
  Send(client, webui::AnswerPageRequest(session->queue(), session->sheet(), request));
  return true;
}

}  // namespace velko::server
