// The connection rules of `velko ui` over cpp-httplib: a thread per
// connection, a deadline per request, a cap per client.
#include "tools/velko/ui_connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace velko::cli::ui {
namespace {

using Clock = std::chrono::steady_clock;

// How long one write may wait for the client to take the bytes.
constexpr std::chrono::seconds kWriteTimeout{5};

// Waits until `socket` is ready for `events` or `deadline` passes.
bool WaitFor(int socket, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{socket, events, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 60'000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// The address and port of either end of a connection.
void Endpoint(int socket, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? ::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ip.clear();
  port = -1;
  if (got != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    if (::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) ip = text;
    port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& in = reinterpret_cast<const sockaddr_in6&>(address);
    if (::inet_ntop(AF_INET6, &in.sin6_addr, text, sizeof text)) ip = text;
    port = ntohs(in.sin6_port);
  }
}

// A connection's bytes for cpp-httplib, read through a buffer; reading a
// request stops at its deadline, however often a byte arrives before it.
class DeadlineStream final : public httplib::Stream {
 public:
  explicit DeadlineStream(int socket) : socket_(socket) {}

  // Waits up to `idle` for the next request's first byte; true when it came.
  bool WaitForRequest(std::chrono::seconds idle) {
    if (begin_ < end_ || !WaitFor(socket_, POLLIN, Clock::now() + idle)) return begin_ < end_;
    deadline_ = Clock::now() + kRequestDeadline;
    return true;
  }

  bool is_readable() const override {
    if (begin_ < end_) return true;
    if (WaitFor(socket_, POLLIN, deadline_)) return true;
    expired_ = true;
    return false;
  }
  // The last request did not arrive in time: the connection goes, even
  // when the library answered it with an error.
  bool expired() const { return expired_; }
  bool is_writable() const override { return WaitFor(socket_, POLLOUT, Clock::now() + kWriteTimeout); }

  ssize_t read(char* ptr, size_t size) override {
    if (begin_ == end_) {
      if (!is_readable()) return -1;
      const ssize_t got = ::recv(socket_, buffer_, sizeof buffer_, 0);
      if (got <= 0) return got < 0 ? -1 : 0;
      begin_ = 0;
      end_ = static_cast<size_t>(got);
    }
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(socket_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Endpoint(socket_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Endpoint(socket_, false, ip, port); }
  socket_t socket() const override { return socket_; }

 private:
  int socket_;
  Clock::time_point deadline_ = Clock::now() + kRequestDeadline;
  mutable bool expired_ = false;
  char buffer_[4096];
  size_t begin_ = 0, end_ = 0;
};

// A thread for each connection, joined once it ends, so that a slow client
// never holds a worker another connection waits for. ConnectionTable bounds
// how many stay open.
class ThreadPerConnection final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override {
    const std::lock_guard lock(mutex_);
    JoinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    threads_.push_back({std::thread([fn = std::move(fn), done] {
                          fn();
                          *done = true;
                        }),
                        done});
  }

  void shutdown() override {
    const std::lock_guard lock(mutex_);
    for (Worker& worker : threads_) worker.thread.join();
    threads_.clear();
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void JoinFinished() {
    std::erase_if(threads_, [](Worker& worker) {
      if (!*worker.done) return false;
      worker.thread.join();
      return true;
    });
  }

  std::mutex mutex_;
  std::list<Worker> threads_;
};

}  // namespace

bool ConnectionTable::Open(int socket, const std::string& client, int port) {
  const std::lock_guard lock(mutex_);
  if (closing_) return false;
  const auto unproven_of = [&](const Connection& c) { return !c.proven && c.client == client; };
  if (static_cast<std::size_t>(std::ranges::count_if(connections_, unproven_of)) >= kMaxUnprovenPerClient) {
    Drop(std::ranges::find_if(connections_, unproven_of));
  }
  if (connections_.size() >= kMaxConnections) {
    const auto oldest = std::ranges::find_if(connections_, [](const Connection& c) { return !c.proven; });
    if (oldest == connections_.end()) return false;
    Drop(oldest);
  }
  connections_.push_back({socket, client, port});
  return true;
}

void ConnectionTable::Close(int socket) {
  const std::lock_guard lock(mutex_);
  std::erase_if(connections_, [&](const Connection& c) { return c.socket == socket; });
}

void ConnectionTable::Prove(const std::string& client, int port) {
  const std::lock_guard lock(mutex_);
  for (Connection& c : connections_) {
    if (c.client == client && c.port == port) c.proven = c.busy = true;
  }
}

void ConnectionTable::Done(int socket) {
  const std::lock_guard lock(mutex_);
  for (Connection& c : connections_) {
    if (c.socket == socket) c.busy = false;
  }
}

void ConnectionTable::Shutdown() {
  const std::lock_guard lock(mutex_);
  closing_ = true;
  for (auto it = connections_.begin(); it != connections_.end();) {
    const auto next = std::next(it);
    if (!it->busy) Drop(it);
    it = next;
  }
}

// The connection's thread sees its socket end and closes it; the entry
// goes now, so the connection no longer counts.
void ConnectionTable::Drop(std::list<Connection>::iterator it) {
  ::shutdown(it->socket, SHUT_RDWR);
  connections_.erase(it);
}

GuardedServer::GuardedServer() {
  new_task_queue = [] { return new ThreadPerConnection; };
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  // Headers and body go out as separate writes; without this a reply waits
  // for the client's delayed acknowledgement.
  const int yes = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  DeadlineStream stream(sock);
  std::string client;
  int port = -1;
  stream.get_remote_ip_and_port(client, port);
  bool ok = false;
  if (connections_.Open(sock, client, port)) {
    const std::chrono::seconds idle{keep_alive_timeout_sec_};
    for (std::size_t left = keep_alive_max_count_;
         svr_sock_ != INVALID_SOCKET && left > 0 && stream.WaitForRequest(idle); --left) {
      bool closed = false;
      ok = process_request(stream, left == 1, closed, nullptr);
      connections_.Done(sock);
      if (!ok || closed || stream.expired()) break;
    }
    connections_.Close(sock);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace velko::cli::ui
