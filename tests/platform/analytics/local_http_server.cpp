/*
 * Runs a small HTTP server on a thread of its own, one connection and one request at a time. Serve
 * accepts, and Answer reads a request, stores its body and replies. The script, the bodies and the
 * two flags are shared with the test's thread under one mutex, and one condition variable signals
 * both new bodies and closing.
 */
#include "platform/analytics/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace Testing {

LocalHttpServer::LocalHttpServer() {
  listening = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  listen(listening, 8);
  socklen_t length = sizeof(address);
  // The system chose the port, so it has to be read back before Url can name it.
  getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex);
    closing = true;
  }
  // Wakes a reply held back in Answer; the shutdown then makes a blocked accept return. Without
  // both, the join could wait for good.
  arrived.notify_all();
  shutdown(listening, SHUT_RDWR);
  close(listening);
  thread.join();
}

void LocalHttpServer::ScriptStatus(int status) {
  std::lock_guard lock(mutex);
  statuses.push_back(status);
}

void LocalHttpServer::HoldAnswers() {
  std::lock_guard lock(mutex);
  holding = true;
}

bool LocalHttpServer::WaitForBodies(std::size_t count) const {
  std::unique_lock lock(mutex);
  return arrived.wait_for(lock, std::chrono::seconds(30), [&] { return bodies.size() >= count; });
}

std::vector<std::string> LocalHttpServer::Bodies() const {
  std::lock_guard lock(mutex);
  return bodies;
}

void LocalHttpServer::Serve() {
  for (;;) {
    const int connection = accept(listening, nullptr, nullptr);
    if (connection < 0) return;  // closed by the destructor
    Answer(connection);
    close(connection);
  }
}

void LocalHttpServer::Answer(int connection) {
  std::string request;
  char buffer[4096];
  std::size_t bodyStart = std::string::npos, bodyLength = 0;
  for (;;) {
    const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
    if (bodyStart == std::string::npos) {
      const std::size_t headersEnd = request.find("\r\n\r\n");
      if (headersEnd == std::string::npos) continue;
      bodyStart = headersEnd + 4;
      // The searched text is 16 characters long, so the number starts right after it. Without that
      // header the length stays 0 and an empty body is stored.
      const std::size_t length = request.find("Content-Length: ");
      if (length != std::string::npos && length < headersEnd)
        bodyLength = std::strtoul(request.c_str() + length + 16, nullptr, 10);
    }
    // With headers ending at 150 the body starts at 154, and a length of 40 ends the reading at
    // 194 bytes, however they were split.
    if (request.size() >= bodyStart + bodyLength) break;
  }
  int status = 200;
  {
    std::unique_lock lock(mutex);
    // Stored before the reply goes out, so WaitForBodies can return while the client still waits
    // for its status.
    bodies.push_back(request.substr(bodyStart, bodyLength));
    arrived.notify_all();
    if (holding) {
      arrived.wait(lock, [this] { return closing; });
      return;
    }
    if (!statuses.empty()) {
      status = statuses.front();
      statuses.pop_front();
    }
  }
  const std::string answer = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
  send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace Testing
