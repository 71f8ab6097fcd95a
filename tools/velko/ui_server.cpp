// The routes of `velko ui` over cpp-httplib.
#include "tools/velko/ui_server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <string_view>

#include <fmt/core.h>

#include "host/script/action_json.h"
#include "tools/velko/commands.h"
#include "tools/velko/ui_connections.h"
#include "tools/webui/webui_assets.h"

namespace velko::cli::ui {
namespace {

using Json = nlohmann::json;

// How long a request waits for the sheet: a color table rebuild takes a
// fraction of this.
constexpr std::chrono::milliseconds kSheetTimeout{30000};

bool SameToken(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// On every answer: nothing kept in caches, no address handed on to other
// sites, and no page of another site may frame this one.
const httplib::Headers kSafetyHeaders = {
    {"Cache-Control", "no-store"},
    {"Referrer-Policy", "no-referrer"},
    {"X-Frame-Options", "DENY"},
    {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
    {"X-Content-Type-Options", "nosniff"},
};

void Send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  if (reply.round_trip.count() != 0) {
    const double ms = std::chrono::duration<double, std::milli>(reply.round_trip).count();
    res.set_header("Server-Timing", fmt::format("sheet;dur={:.3f}", ms));
  }
  res.set_content(reply.body, reply.content_type);
}

void SendError(httplib::Response& res, int status, const std::string& message) {
  Send(res, Reply{status, Json{{"error", message}}.dump(-1, ' ', false, Json::error_handler_t::replace)});
}

const webui::WebAsset* FindAsset(std::string_view path) {
  for (const webui::WebAsset& asset : webui::WebAssets()) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}

std::string AssetText(const webui::WebAsset& asset) {
  return std::string(reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size());
}

// The value of cookie `name` in the request's Cookie headers; empty when
// there is none.
std::string CookieValue(const httplib::Request& req, std::string_view name) {
  for (std::size_t i = 0, n = req.get_header_value_count("Cookie"); i < n; ++i) {
    const std::string header = req.get_header_value("Cookie", i);
    std::string_view rest(header);
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find(';'), rest.size());
      std::string_view pair = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
      if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
        return std::string(pair.substr(name.size() + 1));
      }
    }
  }
  return {};
}

// The media type of a Content-Type value, without its parameters, in
// lower case.
std::string MediaType(std::string_view value) {
  value = value.substr(0, value.find(';'));
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  std::string type(value);
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

std::shared_ptr<Job> ReadingJob(std::function<Reply()> work) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  return job;
}

}  // namespace

std::string NewToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
  return token;
}

UiServer::UiServer(JobQueue& queue, UiSession& session, std::string token)
    : queue_(queue), session_(session), token_(std::move(token)), server_(std::make_unique<GuardedServer>()) {
  Route();
}

UiServer::~UiServer() { Stop(); }

void UiServer::Route() {
  httplib::Server& s = *server_;
  s.set_payload_max_length(kMaxRequestBody);
  // Headers and body go out as separate writes; without this a reply waits
  // for the browser's delayed acknowledgement (about 40 ms).
  s.set_tcp_nodelay(true);
  // Stopping waits for idle kept-alive connections; keep that short so the
  // program ends soon after OK or Cancel.
  s.set_keep_alive_timeout(1);
  // The library's default also sets SO_REUSEPORT, which lets a second run
  // share a fixed port unnoticed; one sheet per port.
  s.set_socket_options([](socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  s.set_default_headers(kSafetyHeaders);
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return Admit(req, res) ? httplib::Server::HandlerResponse::Unhandled : httplib::Server::HandlerResponse::Handled;
  });

  s.Get("/", [](const httplib::Request&, httplib::Response& res) {
    const webui::WebAsset* page = FindAsset("/index.html");
    res.set_content(AssetText(*page), std::string(page->content_type));
  });
  s.Get(R"(/(app\.js|app\.css))", [](const httplib::Request& req, httplib::Response& res) {
    const webui::WebAsset* asset = FindAsset(req.path);
    res.set_content(AssetText(*asset), std::string(asset->content_type));
  });

  s.Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
    Send(res, queue_.Call(ReadingJob([this] { return session_.State(); }), kSheetTimeout));
  });

  s.Post("/api/action", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) return SendError(res, 400, "the body is not JSON");
    script::JsonActions parsed = script::ActionsFromJson(body);
    if (!parsed.error.empty()) return SendError(res, 400, parsed.error);
    auto job = std::make_shared<Job>();
    job->actions = std::move(parsed.actions);
    Send(res, queue_.Call(std::move(job), kSheetTimeout));
  });

  s.Get("/api/image", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string hwnd = req.get_param_value("hwnd");
    HWND window = 0;
    const auto [end, error] = std::from_chars(hwnd.data(), hwnd.data() + hwnd.size(), window);
    if (hwnd.empty() || error != std::errc() || end != hwnd.data() + hwnd.size()) {
      return SendError(res, 400, "hwnd must be a window handle");
    }
    const std::string version = req.get_param_value("v");
    Send(res, queue_.Call(ReadingJob([this, window, version] { return session_.Image(window, version); }),
                          kSheetTimeout));
  });

  s.Get("/api/files", [this](const httplib::Request& req, httplib::Response& res) {
    std::string folder = req.get_param_value("folder");
    if (folder.empty()) folder = "C:\\";
    Send(res, queue_.Call(ReadingJob([this, folder] { return session_.Files(folder); }), kSheetTimeout));
  });

  s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 413) return SendError(res, 413, "the request body is too large");
    SendError(res, res.status, "nothing at " + req.path);
  });
}

// Runs before the body is read. A page of another site may send requests
// here (a rebound DNS name, a form, a fetch); the Host it must name, the
// token only this run's page has, and the Origin a browser adds to its POSTs
// keep it out.
bool UiServer::Admit(const httplib::Request& req, httplib::Response& res) {
  if (req.get_header_value("Host") != host_) {
    SendError(res, 421, "this server answers only to the host " + host_);
    return false;
  }
  const std::string cookie = "velko_" + host_.substr(host_.find(':') + 1);
  const bool first_load = req.method == "GET" && req.path == "/" && req.has_param("token");
  std::string given = first_load ? req.get_param_value("token") : req.get_header_value("X-Velko-Token");
  if (given.empty()) given = CookieValue(req, cookie);
  if (given.empty()) {
    SendError(res, 403, "the run's token is required: open the address velko ui printed");
    return false;
  }
  if (!SameToken(given, token_)) {
    SendError(res, 403, "wrong token");
    return false;
  }
  server_->connections().Prove(req.remote_addr, req.remote_port);
  if (first_load) {
    // The token moves into a cookie and out of the address bar.
    res.set_header("Set-Cookie", cookie + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict");
    res.set_redirect("/", 303);
    return false;
  }
  if (req.method == "POST") {
    const std::string origin = req.get_header_value("Origin");
    if (!origin.empty() && origin != "http://" + host_) {
      SendError(res, 403, "requests from another site are refused (Origin " + origin + ")");
      return false;
    }
    if (MediaType(req.get_header_value("Content-Type")) != "application/json") {
      SendError(res, 415, "the body must be application/json");
      return false;
    }
  }
  return true;
}

int UiServer::Start(int port) {
  const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1") : server_->bind_to_port("127.0.0.1", port)
                                                                            ? port
                                                                            : -1;
  if (bound <= 0) throw WorkError(fmt::format("ui: cannot listen on 127.0.0.1:{}", port));
  host_ = fmt::format("127.0.0.1:{}", bound);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return bound;
}

void UiServer::Stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  server_->connections().Shutdown();
  thread_.join();
}

}  // namespace velko::cli::ui
