// `velko ui`: how the web server treats connections, so that clients that
// never finish a request cannot hold it up. Every connection has a thread of
// its own (idle ones take no worker from the page); a request must arrive
// whole, headers and body, within kRequestDeadline of its first byte, however
// slowly its bytes trickle in; and each client address keeps at most
// kMaxUnprovenPerClient connections that have not yet shown the run's token,
// the oldest of them dropped for a new one. A connection that has shown the
// token is never dropped.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace velko::cli::ui {

inline constexpr std::chrono::seconds kRequestDeadline{5};
inline constexpr std::size_t kMaxUnprovenPerClient = 16;
inline constexpr std::size_t kMaxConnections = 64;

// The open connections, by socket.
class ConnectionTable {
 public:
  // Takes a new connection from `client`; false when it must be closed at
  // once (the table is closing, or full of connections that showed the
  // token). Makes room by dropping the oldest connection that has not.
  bool Open(int socket, const std::string& client, int port);
  // The connection is done; its socket is about to be closed.
  void Close(int socket);
  // A request on the connection from `client`:`port` showed the run's
  // token: the connection stays, and the request is answered even when the
  // server stops meanwhile.
  void Prove(const std::string& client, int port);
  // The connection's request is answered.
  void Done(int socket);
  // No more connections; all but those answering a request that showed the
  // token are dropped.
  void Shutdown();

 private:
  struct Connection {
    int socket;
    std::string client;
    int port;
    bool proven = false;  // a request showed the token
    bool busy = false;    // answering such a request
  };
  void Drop(std::list<Connection>::iterator it);

  std::mutex mutex_;
  std::list<Connection> connections_;  // oldest first
  bool closing_ = false;
};

// cpp-httplib's server with the connection rules above. The pre-routing
// handler calls Prove for a request that shows the token.
class GuardedServer : public httplib::Server {
 public:
  GuardedServer();
  ConnectionTable& connections() { return connections_; }

 private:
  bool process_and_close_socket(socket_t sock) override;

  ConnectionTable connections_;
};

}  // namespace velko::cli::ui
