// `velko ui`: the web server. It listens on 127.0.0.1 only, refuses every
// request that lacks the run's token or names another host, limits request
// bodies, and hands the rest to the page's routes (tools/webui/routes.h):
//   GET  /?token=T                 sets the token's cookie, then sends the browser to /
//   anything else                  the page's routes
// After the first address the token travels in a cookie (HttpOnly,
// SameSite=Strict), so it stays out of the browser's history; programs may
// send it in the X-Velko-Token header instead. A POST must be JSON and come
// from the page itself (no other Origin), so that another site's page cannot
// drive the sheet.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "tools/webui/job_queue.h"
#include "tools/webui/sheet_session.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace velko::cli::ui {

class GuardedServer;

class UiServer {
 public:
  UiServer(webui::JobQueue& queue, webui::SheetSession& session, std::string token);
  ~UiServer();
  UiServer(const UiServer&) = delete;
  UiServer& operator=(const UiServer&) = delete;

  // Binds 127.0.0.1:`port` (0: a free port) and starts answering on a
  // thread of its own; the port bound. Throws WorkError.
  int Start(int port);
  // Stops listening once the requests in progress are answered.
  void Stop();

 private:
  void Route();
  // Host, token and origin: whether the request may go on.
  bool Admit(const httplib::Request& req, httplib::Response& res);

  webui::JobQueue& queue_;
  webui::SheetSession& session_;
  std::string token_;
  std::string host_;  // 127.0.0.1:PORT once bound
  std::unique_ptr<GuardedServer> server_;
  std::thread thread_;
};

}  // namespace velko::cli::ui
