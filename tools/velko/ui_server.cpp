// `velko ui`'s transport: cpp-httplib in front of the page's routes.
#include "tools/velko/ui_server.h"

#include <httplib.h>

#include <string_view>

#include <fmt/core.h>

#include "tools/velko/commands.h"
#include "tools/velko/ui_connections.h"
#include "tools/webui/routes.h"

namespace velko::cli::ui {
namespace {

void Send(httplib::Response& res, const webui::Reply& reply) {
  res.status = reply.status;
  if (reply.round_trip.count() != 0) {
    const double ms = std::chrono::duration<double, std::milli>(reply.round_trip).count();
    res.set_header("Server-Timing", fmt::format("sheet;dur={:.3f}", ms));
  }
  res.set_content(reply.body, reply.content_type);
}

void SendError(httplib::Response& res, int status, const std::string& message) {
  Send(res, webui::ErrorAnswer(status, message));
}

httplib::Headers SafetyHeaders() {
  httplib::Headers headers;
  for (const auto& [name, value] : webui::kSafetyHeaders) headers.emplace(name, value);
  return headers;
}

}  // namespace

UiServer::UiServer(webui::JobQueue& queue, webui::SheetSession& session, std::string token)
    : queue_(queue), session_(session), token_(std::move(token)), server_(std::make_unique<GuardedServer>()) {
  Route();
}

UiServer::~UiServer() { Stop(); }

void UiServer::Route() {
  httplib::Server& s = *server_;
  s.set_payload_max_length(webui::kMaxRequestBody);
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
  s.set_default_headers(SafetyHeaders());
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return Admit(req, res) ? httplib::Server::HandlerResponse::Unhandled : httplib::Server::HandlerResponse::Handled;
  });

  const auto answer = [this](const httplib::Request& req, httplib::Response& res) {
    webui::PageRequest request{req.method, std::string_view(req.path).substr(1), {}, req.body};
    for (const auto& [name, value] : req.params) request.query.emplace(name, value);
    Send(res, webui::AnswerPageRequest(queue_, session_, request));
  };
  s.Get("/.*", answer);
  s.Post("/.*", answer);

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
  for (std::size_t i = 0, n = req.get_header_value_count("Cookie"); given.empty() && i < n; ++i) {
    given = webui::CookieValue(req.get_header_value("Cookie", i), cookie);
  }
  if (given.empty()) {
    SendError(res, 403, "the run's token is required: open the address velko ui printed");
    return false;
  }
  if (!webui::SameToken(given, token_)) {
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
    if (auto refusal = webui::RefusePost(req.get_header_value("Origin"), "http://" + host_,
                                         req.get_header_value("Content-Type"))) {
      Send(res, *refusal);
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
