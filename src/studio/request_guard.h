#pragma once

#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace zuv::studio {

// A fresh token of 256 random bits from the system's source, as hex.
std::string NewToken();

// Who may talk to the studio: a page of this run on the loopback address. Every request carries
// the token (in the URL once, then in the cookie); the Host header names our address and port,
// so a foreign name that resolves to us (DNS rebinding) is refused; requests that change
// something and the event stream come from our own origin.
class RequestGuard {
 public:
  RequestGuard(std::string token, int port);

  // Whether `request` may pass. A page that came with the token in its URL gets the cookie.
  bool Admit(const httplib::Request& request, httplib::Response& response) const;
  const std::string& Token() const { return token_; }

 private:
  bool HasToken(const httplib::Request& request, bool& from_url) const;
  bool FromOurOrigin(const httplib::Request& request) const;

  std::string token_;
  std::string host_;    // "127.0.0.1:PORT"
  std::string origin_;  // "http://127.0.0.1:PORT"
};

}  // namespace zuv::studio
